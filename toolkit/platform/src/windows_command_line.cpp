#include <toolkit/platform/windows_command_line.hpp>

#include <algorithm>

namespace tessivar {
namespace {

// Explorer takes a comma, a semicolon or an equals sign for the end of an argument too.
constexpr std::string_view splitting_characters = " \t\n\v,;=\"";

bool is_drive_root(std::string_view text)
{
    return text.size() == 3 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')) &&
           text[1] == ':' && text[2] == '\\';
}

}  // namespace

std::string windows_path_text(std::string_view path)
{
    std::string text(path);
    std::replace(text.begin(), text.end(), '/', '\\');
    while (text.size() > 1 && text.back() == '\\' && !is_drive_root(text))
        text.pop_back();
    return text;
}

std::string command_line_word(std::string_view argument)
{
    if (!argument.empty() && argument.find_first_of(splitting_characters) == std::string_view::npos)
        return std::string(argument);
    std::string word = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote, where each one needs a second.
        word.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        word += c;
    }
    word.append(2 * backslashes, '\\');
    return word + '"';
}

std::string windows_command_line(std::string_view program, const std::vector<std::string>& arguments)
{
    std::string line = command_line_word(program);
    for (const std::string& argument : arguments)
        line += ' ' + command_line_word(argument);
    return line;
}

}  // namespace tessivar
