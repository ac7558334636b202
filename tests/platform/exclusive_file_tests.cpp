// A file made exclusively is made new or not at all, and never through a link.

#include <tessivar/exclusive_file.hpp>

#include <support/files.hpp>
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
    const struct {
        const char* row;
        std::function<void()> plant;
    } rows[] = {
        {"a file", [&] { support::write_file(name, "the user's own file"); }},
        {"a link to a file", [&] { std::filesystem::create_symlink(outside, name); }},
        {"a link to nowhere", [&] { std::filesystem::create_symlink(folder / "nowhere.txt", name); }},
        {"a folder", [&] { std::filesystem::create_directory(name); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        std::filesystem::remove(name);
        support::write_file(outside, "the user's own file");
        row.plant();
        try {
            tessivar::ExclusiveFile file(name);
            ADD_FAILURE() << "no error";
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code(), std::errc::file_exists) << error.what();
        }
        EXPECT_EQ(support::read_file(outside), "the user's own file");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "nowhere.txt")));
    }
}

}  // namespace
