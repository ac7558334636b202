// A file made exclusively is made new or not at all, and never through a link.

#include <toolkit/platform/exclusive_file.hpp>

#include <support/files.hpp>
#include <support/planted_link.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <system_error>

namespace {

TEST(ExclusiveFile, WritesANewFile)
{
    support::TempDir folder;
    tessivar::ExclusiveFile file(folder / u8"標題.txt.part");
    file.write("new ");
    file.write(std::string("\0bytes", 6));
    file.close();
    EXPECT_EQ(support::read_file(folder / u8"標題.txt.part"), std::string("new \0bytes", 10));
}

TEST(ExclusiveFile, AnythingAtTheNameRefusesItAndStaysAsItWas)
{
    support::TempDir folder;
    const std::filesystem::path name = folder / u8"標題.txt.part";
    const std::filesystem::path outside = folder / "outside.txt";
    // Each planting says why it could not plant, "" when it did.
    const struct {
        const char* row;
        std::function<std::string()> plant;
    } rows[] = {
        {"a file", [&] { support::write_file(name, "the user's own file"); return ""; }},
        {"a link to a file", [&] { return support::plant_link(outside, name); }},
        {"a link to nowhere", [&] { return support::plant_link(folder / "nowhere.txt", name); }},
        {"a folder", [&] { std::filesystem::create_directory(name); return ""; }},
    };
    std::string not_planted;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        std::filesystem::remove(name);
        support::write_file(outside, "the user's own file");
        if (const std::string why = row.plant(); !why.empty()) {
            not_planted = why;
            continue;
        }
        try {
            tessivar::ExclusiveFile file(name);
            ADD_FAILURE() << "no error";
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code(), std::errc::file_exists) << error.what();
        }
        EXPECT_EQ(support::read_file(outside), "the user's own file");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "nowhere.txt")));
    }
    if (!not_planted.empty())
        GTEST_SKIP() << "the links' rows: " << not_planted;
}

}  // namespace
