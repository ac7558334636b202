#include "command_line.hpp"

#include <gtest/gtest.h>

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
    EXPECT_EQ(command.start.font_chinese, "標楷體");
    EXPECT_EQ(command.start.font_english, "Calibri");
    EXPECT_TRUE(command.start.output_pdf);
}

TEST(CommandLine, OptionsChangeTheStartData)
{
    const auto command = parse_command_line({"run", "--template", "t.docx", "--list=l.xlsx", "--no-pdf", "--ratio",
                                             "1.5", "--font-latin", "Arial", "--font-cjk=新細明體"});
    EXPECT_EQ(command.start.template_path, "t.docx");
    EXPECT_EQ(command.start.list_path, "l.xlsx");
    EXPECT_FALSE(command.start.output_pdf);
    EXPECT_EQ(command.start.size_ratio, 1.5);
    EXPECT_EQ(command.start.font_english, "Arial");
    EXPECT_EQ(command.start.font_chinese, "新細明體");
    EXPECT_TRUE(parse_command_line({"run", "--no-pdf", "--pdf"}).start.output_pdf);
}

TEST(CommandLine, ModesWithoutAJob)
{
    EXPECT_EQ(parse_command_line({}).mode, Mode::window);
    EXPECT_EQ(parse_command_line({"--help"}).mode, Mode::help);
    EXPECT_EQ(parse_command_line({"--version"}).mode, Mode::version);
}

TEST(CommandLine, MalformedArgumentsAreRefused)
{
    const std::vector<std::vector<std::string>> cases = {
        {"walk"}, {"run", "--list"}, {"run", "--ratio", "abc"}, {"run", "--ratio", "0"},
        {"run", "--ratio", "-1"}, {"run", "--colour", "red"}, {"run", "--pdf=yes"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.back());
        EXPECT_THROW(parse_command_line(arguments), launcher::UsageError);
    }
}

}  // namespace
