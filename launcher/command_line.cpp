/*
 * Turns the words after the program name into a CommandLine and writes the usage and help texts.
 * parse_command_line settles help, version and the window itself and hands a `run` line to
 * parse_run, which looks each word up in the options table and lets the matching row write into
 * the StartData. run_synopsis and help print that same table, so a new row reaches the parser and
 * both texts at once. Malformed words leave as the exception usage_error builds, never as a
 * half-filled CommandLine.
 */
#include "command_line.hpp"

#include "exit_status.hpp"

#include <channel/settings.hpp>
#include <toolkit/errors/error.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <map>
#include <string_view>

namespace launcher {
namespace {

// A malformed command line, `text` its one-line error.
tessivar::Error usage_error(const std::string& text)
{
    return tessivar::Error(tessivar::ErrorKind::bad_command_line, text);
}

// One row of the options table. An empty value_name makes parse_run refuse a value, a filled one
// makes it demand one. The two function pointers take only lambdas that capture nothing, so a row
// works solely on what it is passed.
struct Option {
    std::string_view name;        // as typed, "--list"
    std::string_view value_name;  // "PATH"; empty for a switch
    std::string_view setting;     // options that change one setting exclude each other
    std::string_view meaning;
    std::string (*shown_default)();  // "" when the option's line shows none
    void (*apply)(channel::StartData& start, const std::string& value);
};

// from_chars stops at the first character it cannot use and still reports success, so the end
// check is what refuses "1.5x". Empty text and a leading space or plus sign fail in from_chars
// itself.
double parse_ratio(const std::string& text)
{
    double ratio = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ratio);
    if (error != std::errc() || end != text.data() + text.size() || !channel::usable_size_ratio(ratio))
        throw usage_error("--ratio needs a number from " + channel::number_text(channel::min_size_ratio) + " to " +
                          channel::number_text(channel::max_size_ratio) + ", not \"" + text + "\"");
    return ratio;
}

// Only whole decimal numbers pass: "2.0" reads as 2 but stops at the dot, so the end check refuses
// it. A number too large for 64 bits comes back as an error code, not as a wrapped count.
std::int64_t parse_parallel(const std::string& text)
{
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || !channel::usable_parallel(count))
        throw usage_error("--parallel needs a whole number from 1 to " + std::to_string(channel::max_parallel) +
                          ", not \"" + text + "\"");
    return count;
}

// The folder `text` names, made absolute against the current folder, so the engine writes where the user meant.
std::string absolute_folder(const std::string& text)
{
    // An empty value, as from `--report-folder=`, stays empty instead of being resolved against
    // the current folder.
    if (text.empty())
        return text;
    return tessivar::utf8_of(std::filesystem::absolute(tessivar::path_from_utf8(text)));
}

std::string no_default() { return {}; }
// This and no_pdf_default are opposites, so help marks just one of the pair: with
// default_output_pdf true, --pdf shows "(default: on)" and --no-pdf shows no default.
std::string pdf_default() { return channel::default_output_pdf ? "on" : ""; }
std::string no_pdf_default() { return channel::default_output_pdf ? "" : "on"; }

// Row order matters: help prints it as it stands, and run_synopsis joins only neighbouring rows of
// one setting, so --pdf and --no-pdf must stay adjacent. The --help row is there for the help text
// and to refuse `--help=x`; parse_run returns on a plain --help before the lookup, so that row's
// apply is not reached.
const Option options[] = {
    {"--template", "PATH", "template", "the report template (.docx)",
     [] { return std::string("檢索報告 範本 001.docx in 格式範本 beside the program"); },
     [](channel::StartData& start, const std::string& value) { start.template_path = value; }},
    {"--list", "PATH", "list", "the spreadsheet (.xlsx) of publication numbers and relevance values",
     [] { return std::string("檢索專利公開號.xlsx in the install root"); },
     [](channel::StartData& start, const std::string& value) { start.list_path = value; }},
    {"--report-folder", "DIR", "report-folder", "the folder the report, its failure list and its log are written in",
     [] { return std::string("the install root"); },
     [](channel::StartData& start, const std::string& value) { start.report_folder = absolute_folder(value); }},
    {"--pdf", "", "pdf", "also fetch every patent's specification PDF", pdf_default,
     [](channel::StartData& start, const std::string&) { start.output_pdf = true; }},
    {"--no-pdf", "", "pdf", "fetch no specification PDF", no_pdf_default,
     [](channel::StartData& start, const std::string&) { start.output_pdf = false; }},
    {"--ratio", "R", "ratio", "size ratio of the report's heading and date, 0.25 to 10",
     [] { return channel::number_text(channel::default_size_ratio); },
     [](channel::StartData& start, const std::string& value) { start.size_ratio = parse_ratio(value); }},
    {"--font-latin", "NAME", "font-latin", "font of the report's Latin text",
     [] { return std::string(channel::default_latin_font); },
     [](channel::StartData& start, const std::string& value) { start.latin_font = value; }},
    {"--font-cjk", "NAME", "font-cjk", "font of the report's Chinese text",
     [] { return std::string(channel::default_cjk_font); },
     [](channel::StartData& start, const std::string& value) { start.cjk_font = value; }},
    {"--parallel", "N", "parallel", "patents fetched from GPSS at once, 1 to 4; more puts more load on GPSS",
     [] { return std::to_string(channel::default_parallel); },
     [](channel::StartData& start, const std::string& value) { start.parallel = parse_parallel(value); }},
    {"--reuse", "", "reuse",
     "build a patent from its data folder when an earlier run left a complete set there, without asking GPSS",
     no_default, [](channel::StartData& start, const std::string&) { start.reuse = true; }},
    {"--help", "", "help", "show this help and exit (also -h)", no_default,
     [](channel::StartData&, const std::string&) {}},
};

struct Setting {
    const char* name;
    const char* meaning;
    std::string shown_default;
};

// These rows only feed the help text; adding or changing one does not alter how a variable is
// read.
const Setting settings[] = {
    {channel::home_variable, "the install root: the report, the default list, 專利數據/", channel::default_install_root_text},
    {channel::origin_variable, "scheme, host and port of GPSS", channel::default_gpss_origin},
    {channel::retries_variable, "times a failed GPSS request is made again; 0 turns retrying off",
     std::to_string(channel::default_retries)},
    {channel::retry_delay_variable, "milliseconds before the first retry, doubled before the next",
     std::to_string(channel::default_retry_delay.count())},
    {channel::proxy_variable, "the proxy of every GPSS request, whatever else names one; none for no proxy",
     "HTTPS_PROXY, HTTP_PROXY and NO_PROXY, and on Windows the system's proxy settings"},
};

bool is_help(std::string_view word) { return word == "--help" || word == "-h"; }

// A word that reads as an option rather than as a value; "-" alone is a value.
bool looks_like_option(std::string_view word) { return word.size() > 1 && word.front() == '-'; }

// Matches the whole name, so a shortened "--rat" is unknown. The pointer leads into the static
// table and stays valid; nullptr means no such option.
const Option* find_option(std::string_view name)
{
    const auto* found = std::find_if(std::begin(options), std::end(options),
                                     [&](const Option& option) { return option.name == name; });
    return found == std::end(options) ? nullptr : found;
}

std::string option_label(const Option& option)
{
    return option.value_name.empty() ? std::string(option.name) : std::string(option.name) + " " + std::string(option.value_name);
}

// "[--template PATH] [--list PATH] [--pdf | --no-pdf] …": options of one setting share a bracket.
std::string run_synopsis()
{
    std::string synopsis;
    // Empty at first, which equals no row's setting, so the first row opens a bracket of its own.
    std::string_view open_setting;
    for (const Option& option : options) {
        // usage gives help its own line, so it is left out of the brackets of `run`.
        if (option.setting == "help")
            continue;
        if (option.setting == open_setting) {
            // Inserts just before the closing bracket: "[--pdf]" becomes "[--pdf | --no-pdf]".
            synopsis.insert(synopsis.size() - 1, " | " + option_label(option));
            continue;
        }
        synopsis += (synopsis.empty() ? "[" : " [") + option_label(option) + "]";
        open_setting = option.setting;
    }
    return synopsis;
}

// Only lengthens: without the max, resize would cut a text longer than `width`. The width counts
// bytes, which equal columns for the ASCII option labels.
std::string padded(std::string text, std::size_t width)
{
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// The next word as the value of `option`, refusing a missing one and one that is itself an option.
std::string value_after(const std::vector<std::string>& arguments, std::size_t& i, std::string_view option)
{
    // `--ratio -1` is refused here, before parse_ratio sees it, while `--ratio=-1` skips this
    // function and is judged by its range.
    if (i + 1 >= arguments.size() || looks_like_option(arguments[i + 1]))
        throw usage_error(std::string(option) + " needs a value (write " + std::string(option) +
                          "=VALUE for a value that begins with \"-\")");
    // Moves the caller's index too, so the loop in parse_run does not read the value again as an
    // option.
    return arguments[++i];
}

// Starts at index 1 because arguments[0] is the word "run". Each word is split, looked up, checked
// against the settings already made and only then applied, so the first bad word from the left
// decides the error.
CommandLine parse_run(const std::vector<std::string>& arguments)
{
    CommandLine command{.mode = Mode::run, .start = {}};
    std::map<std::string_view, std::string_view> option_of_setting;  // the option that set each setting so far
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string> value;
        // Splits at the first equals sign, so `--list=a=b` gives the value "a=b". `--list=` gives
        // an empty value that still counts as given. The value must be copied before `name` is
        // cut, as the cut view no longer reaches past the sign.
        if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string_view::npos) {
            value = std::string(name.substr(equals + 1));
            name = name.substr(0, equals);
        }
        // Drops the options read so far and leaves later words unchecked, but an error in an
        // earlier word has already been thrown.
        if (is_help(name) && !value)
            return CommandLine{.mode = Mode::help, .start = {}};
        const Option* option = find_option(name);
        if (!option)
            throw usage_error("unknown option \"" + arguments[i] + "\"");
        // Looks up the setting, not the option: `--pdf --no-pdf` finds "pdf" already set by --pdf
        // and reports a contradiction, `--pdf --pdf` a repeat. This comes before the value is
        // fetched, so a repeated option is reported as such even when its value is missing.
        if (const auto earlier = option_of_setting.find(option->setting); earlier != option_of_setting.end()) {
            if (earlier->second == option->name)
                throw usage_error(std::string(option->name) + " is given twice");
            throw usage_error(std::string(option->name) + " contradicts " + std::string(earlier->second));
        }
        // Refuses `--pdf=off`, which would otherwise turn the PDFs on, since a switch's apply
        // ignores its value.
        if (option->value_name.empty() && value)
            throw usage_error(std::string(option->name) + " takes no value");
        if (!option->value_name.empty() && !value)
            value = value_after(arguments, i, option->name);
        // A switch passes "" here. The range errors of --ratio and --parallel are thrown from
        // inside this call.
        option->apply(command.start, value.value_or(""));
        option_of_setting.emplace(option->setting, option->name);
    }
    return command;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments)
{
    // A default CommandLine has Mode::window, so the bare program name opens the window.
    if (arguments.empty())
        return CommandLine{};
    const std::string& first = arguments[0];
    // Only the first word counts here and for --version; words after it are ignored.
    if (is_help(first))
        return CommandLine{.mode = Mode::help, .start = {}};
    if (first == "--version")
        return CommandLine{.mode = Mode::version, .start = {}};
    if (first != "run")
        throw usage_error("unknown command \"" + first + "\"");
    return parse_run(arguments);
}

// Printed after a command-line error and also used as the opening of help.
std::string usage()
{
    return "usage:\n"
           "  parvendo                 open the window\n"
           "  parvendo run [OPTION…]   write one report without a window\n"
           "      " + run_synopsis() + "\n"
           "  parvendo --help | -h     the options, settings and exit statuses\n"
           "  parvendo --version\n";
}

std::string help()
{
    // One width over both tables, so the meanings of options and settings start in the same
    // column.
    std::size_t width = 0;
    for (const Option& option : options)
        width = std::max(width, option_label(option).size());
    for (const Setting& setting : settings)
        width = std::max(width, std::string_view(setting.name).size());

    std::string text = usage();
    text += "\n`parvendo run` does what one press of 輸出檢索報告 does: each progress line goes to\n"
            "standard error (完成 at the end), the report's path and the diagnostic lines to\n"
            "standard output; the job's log beside the report (檢索報告 紀錄.txt) holds the lines\n"
            "of both, each after its local date and time. Ctrl-C stops the job after the patent in\n"
            "hand and still writes the report of the patents done; a second Ctrl-C ends it at once.\n"
            "\noptions of `parvendo run`:\n";
    for (const Option& option : options) {
        text += "  " + padded(option_label(option), width) + "  " + std::string(option.meaning);
        // An empty default means the row shows none, as for --reuse and --help.
        if (const std::string shown = option.shown_default(); !shown.empty())
            text += " (default: " + shown + ")";
        text += "\n";
    }
    text += "  A value may also follow an equals sign: --list=PATH.\n";
    text += "\nsettings (environment variables):\n";
    for (const Setting& setting : settings)
        text += "  " + padded(setting.name, width) + "  " + setting.meaning + " (default: " + setting.shown_default + ")\n";

    text += "\nexit status:\n";
    for (const ExitStatusMeaning& status : exit_status_meanings)
        text += "  " + std::to_string(status.status) + "  " + status.meaning + "\n";
    return text;
}

}  // namespace launcher
