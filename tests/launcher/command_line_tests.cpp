/*
 * Checks how command-line arguments become a mode and the start data of a run, and how bad ones
 * are refused. parse_command_line takes the arguments without the program's name and returns a
 * command, whose `start` begins with the defaults and is changed by the options given. Malformed
 * input throws a tessivar::Error of kind bad_command_line. The help text is searched for the
 * option names and limits, so the two cannot drift apart unnoticed.
 */
#include "command_line.hpp"

#include <support/error_kind.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using launcher::Mode;
using launcher::parse_command_line;

TEST(CommandLine, RunStartsFromTheDefaultsOfAFreshWindow)
{
    const auto command = parse_command_line({"run"});
    EXPECT_EQ(command.mode, Mode::run);
    EXPECT_EQ(command.start.template_path, "");
    EXPECT_EQ(command.start.list_path, "");
    EXPECT_EQ(command.start.size_ratio, 1);
    EXPECT_EQ(command.start.cjk_font, "標楷體");
    EXPECT_EQ(command.start.latin_font, "Calibri");
    EXPECT_TRUE(command.start.output_pdf);
    EXPECT_FALSE(command.start.reuse);
    // Compares the complete structure, which also covers fields not listed above, and shows that
    // --pdf only spells out the default.
    EXPECT_EQ(parse_command_line({"run", "--pdf"}).start, channel::StartData{});
}

// Mixes the two ways to give a value, as the next argument and after an equals sign. 1.5 has an
// exact binary form, so comparing it with == is sound.
TEST(CommandLine, OptionsChangeTheStartData)
{
    const auto command = parse_command_line({"run", "--template", "t.docx", "--list=l.xlsx", "--no-pdf", "--ratio",
                                             "1.5", "--font-latin", "Arial", "--font-cjk=新細明體", "--parallel", "4",
                                             "--reuse", "--report-folder", "/reports/this year"});
    EXPECT_EQ(command.start.template_path, "t.docx");
    EXPECT_EQ(command.start.list_path, "l.xlsx");
    EXPECT_FALSE(command.start.output_pdf);
    EXPECT_EQ(command.start.size_ratio, 1.5);
    EXPECT_EQ(command.start.latin_font, "Arial");
    EXPECT_EQ(command.start.cjk_font, "新細明體");
    EXPECT_EQ(command.start.parallel, 4);
    EXPECT_TRUE(command.start.reuse);
    EXPECT_EQ(command.start.report_folder, "/reports/this year");
}

// The folder is made absolute while parsing, so a later change of the current folder cannot move
// the report. Left out, it stays empty and is not turned into the current folder.
TEST(CommandLine, ARelativeReportFolderIsTakenFromTheCurrentFolder)
{
    EXPECT_EQ(parse_command_line({"run", "--report-folder=報告"}).start.report_folder,
              tessivar::utf8_of(std::filesystem::current_path() / u8"報告"));
    EXPECT_EQ(parse_command_line({"run"}).start.report_folder, "") << "the install root";
}

// No arguments at all mean the window. Help wins wherever it stands after `run`, even behind
// another option.
TEST(CommandLine, ModesWithoutAJob)
{
    EXPECT_EQ(parse_command_line({}).mode, Mode::window);
    EXPECT_EQ(parse_command_line({"--version"}).mode, Mode::version);
    // The first element names its type so that the compiler can work out the type of the whole
    // list; the bare braces after it then convert.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"-h"}, {"run", "--help"}, {"run", "-h"}, {"run", "--no-pdf", "-h"}})
        EXPECT_EQ(parse_command_line(arguments).mode, Mode::help);
}

TEST(CommandLine, HelpNamesEveryOptionWithItsDefaultTheSettingsAndTheExitStatuses)
{
    const std::string text = launcher::help();
    // The entries for the exit statuses include the line break and the indentation, so a digit
    // elsewhere in the text cannot satisfy them. Changing the layout of that table breaks this
    // test.
    for (const char* part : {"--template PATH", "--list PATH", "--pdf", "--no-pdf", "--ratio R", "(default: 1)",
                             "--font-latin NAME", "(default: Calibri)", "--font-cjk NAME", "(default: 標楷體)", "--parallel N",
                             "--reuse", "--report-folder DIR", "(default: the install root)", "--help", "PARVENDO_HOME", "PARVENDO_GPSS_ORIGIN", "https://tiponet.tipo.gov.tw",
                             "PARVENDO_RETRIES", "PARVENDO_RETRY_DELAY_MS", "PARVENDO_PROXY", "\n  0  ",
                             "\n  1  ", "\n  2  "}) {
        SCOPED_TRACE(part);
        EXPECT_NE(text.find(part), std::string::npos) << text;
    }
    EXPECT_NE(launcher::usage().find("[--pdf | --no-pdf]"), std::string::npos) << launcher::usage();
}

TEST(CommandLine, ARatioOutsideItsRangeIsRefusedSayingTheRangeTheHelpShows)
{
    // Built from the same constants the channel defines, then pinned to "0.25 to 10", so a changed
    // limit fails here first and the help must show the new one.
    const std::string range =
        channel::number_text(channel::min_size_ratio) + " to " + channel::number_text(channel::max_size_ratio);
    EXPECT_EQ(range, "0.25 to 10");
    EXPECT_NE(launcher::help().find("heading and date, " + range + " (default: 1)"), std::string::npos)
        << launcher::help();
    try {
        // 1e308 still fits in a double, so reading the number succeeds and only the range check
        // can refuse it. The message quotes the argument as typed.
        parse_command_line({"run", "--ratio", "1e308"});
        ADD_FAILURE() << "accepted";
    } catch (const tessivar::Error& error) {
        EXPECT_EQ(error.kind(), tessivar::ErrorKind::bad_command_line);
        EXPECT_STREQ(error.what(), "--ratio needs a number from 0.25 to 10, not \"1e308\"");
    }
}

// The rows take wrong words, missing or unwanted values, numbers out of range, and options given
// twice or against each other; repeating a switch is refused even when both say the same. For
// --parallel, 0 and 5 lie just outside, as 4 is accepted in an earlier test.
TEST(CommandLine, MalformedArgumentsAreRefused)
{
    const struct {
        const char* name;
        std::vector<std::string> arguments;
    } cases[] = {
        {"unknown command", {"walk"}},
        {"value missing at the end", {"run", "--list"}},
        {"an option where the value belongs", {"run", "--font-cjk", "--list", "X"}},
        {"a ratio that is no number", {"run", "--ratio", "abc"}},
        {"a ratio of 0", {"run", "--ratio", "0"}},
        {"a negative ratio", {"run", "--ratio=-1"}},
        {"a ratio below the range", {"run", "--ratio", "0.2"}},
        {"a ratio past the range", {"run", "--ratio", "10.5"}},
        {"a ratio the heading cannot be laid out with", {"run", "--ratio", "1e308"}},
        {"unknown option", {"run", "--colour", "red"}},
        {"a value for a switch", {"run", "--pdf=yes"}},
        {"contradictory switches", {"run", "--pdf", "--no-pdf"}},
        {"an option twice", {"run", "--list", "a.xlsx", "--list=b.xlsx"}},
        {"a switch twice", {"run", "--no-pdf", "--no-pdf"}},
        {"no patents at once", {"run", "--parallel", "0"}},
        {"more at once than GPSS should bear", {"run", "--parallel=5"}},
        {"a parallel count that is no whole number", {"run", "--parallel", "2.5"}},
        {"a value for the reuse switch", {"run", "--reuse=no"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(support::kind_thrown([&] { parse_command_line(row.arguments); }),
                  tessivar::ErrorKind::bad_command_line);
    }
    // Both ends of the range are allowed, where the table refuses 0.2 and 10.5.
    EXPECT_EQ(parse_command_line({"run", "--ratio", "0.25"}).start.size_ratio, channel::min_size_ratio);
    EXPECT_EQ(parse_command_line({"run", "--ratio=10"}).start.size_ratio, channel::max_size_ratio);
    // After an equals sign a value may begin with a dash, since it cannot be mistaken for an
    // option. As a separate argument, a lone dash also counts as a value, unlike the "--list" that
    // the table shows refused after --font-cjk.
    EXPECT_EQ(parse_command_line({"run", "--list=-odd.xlsx"}).start.list_path, "-odd.xlsx");
    EXPECT_EQ(parse_command_line({"run", "--list", "-"}).start.list_path, "-");
}

}  // namespace
