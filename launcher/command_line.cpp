#include "command_line.hpp"

#include <charconv>
#include <cmath>
#include <optional>

namespace launcher {
namespace {

double parse_ratio(const std::string& text)
{
    double ratio = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ratio);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(ratio) || ratio <= 0)
        throw UsageError("--ratio needs a positive number, not \"" + text + "\"");
    return ratio;
}

}  // namespace

morlain::StartData default_start_data()
{
    return morlain::StartData{
        .template_path = "",
        .list_path = "",
        .size_ratio = 1,
        .font_chinese = "標楷體",
        .font_english = "Calibri",
        .output_pdf = true,
    };
}

CommandLine parse_command_line(const std::vector<std::string>& arguments)
{
    CommandLine command;
    if (arguments.empty())
        return command;
    const std::string& first = arguments[0];
    if (first == "--help" || first == "-h") {
        command.mode = Mode::help;
        return command;
    }
    if (first == "--version") {
        command.mode = Mode::version;
        return command;
    }
    if (first != "run")
        throw UsageError("unknown command \"" + first + "\"");

    command.mode = Mode::run;
    command.start = default_start_data();
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::optional<std::string> value;
        if (const auto equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        }
        const auto take_value = [&]() -> std::string {
            if (value)
                return *value;
            if (i + 1 >= arguments.size())
                throw UsageError(option + " needs a value");
            return arguments[++i];
        };
        if (option == "--pdf" && !value)
            command.start.output_pdf = true;
        else if (option == "--no-pdf" && !value)
            command.start.output_pdf = false;
        else if (option == "--template")
            command.start.template_path = take_value();
        else if (option == "--list")
            command.start.list_path = take_value();
        else if (option == "--ratio")
            command.start.size_ratio = parse_ratio(take_value());
        else if (option == "--font-latin")
            command.start.font_english = take_value();
        else if (option == "--font-cjk")
            command.start.font_chinese = take_value();
        else
            throw UsageError("unknown option \"" + arguments[i] + "\"");
    }
    return command;
}

std::string usage()
{
    return "usage:\n"
           "  parvendo                      open the window\n"
           "  parvendo run [--template PATH] [--list PATH] [--pdf | --no-pdf]\n"
           "               [--ratio R] [--font-latin NAME] [--font-cjk NAME]\n"
           "                                write one report without a window\n"
           "  parvendo --help | --version\n";
}

}  // namespace launcher
