/*
 * Checks that a file is written under a staged name, the target's name with ".part" added, and
 * reaches the target only on commit. Until then the target keeps its earlier content, and a
 * StagedFile destroyed without a commit leaves neither a change nor a staged file. StagedFile
 * reports trouble by throwing file_failed, while copy_into_place returns false. The later tests
 * put a link or a folder at the staged name beforehand, to show that nothing is written through
 * the one or deleted from the other.
 */
#include <engine/store/staged_file.hpp>

#include <support/error_kind.hpp>
#include <support/files.hpp>
#include <support/planted_link.hpp>
#include <support/temp_dir.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

using support::read_file;
using support::names_in;
using support::write_file;
using morlain::copy_into_place;
using support::kind_thrown;
using tessivar::ErrorKind;
using morlain::StagedFile;

// The target is only a path here, and each test decides what stands there. Its Chinese name also
// takes the staged name through non-ASCII text.
class StagedFileTest : public testing::Test {
protected:
    support::TempDir temp;
    std::filesystem::path target = temp / u8"說明書.pdf";
};

TEST_F(StagedFileTest, CommitPutsTheBytesInPlaceOfTheEarlierFile)
{
    write_file(target, "earlier, longer content");
    {
        StagedFile file(target);
        file.write("new ");
        // The length is given because the literal starts with a NUL: 6 bytes here and 4 from the
        // first write make the 10 compared below.
        file.write(std::string("\0bytes", 6));
        // Both writes are done, yet a reader still sees the old file whole. Its longer content
        // would also show if the new bytes were laid over it instead of replacing it.
        EXPECT_EQ(read_file(target), "earlier, longer content");
        file.commit();
    }
    EXPECT_EQ(read_file(target), std::string("new \0bytes", 10));
    EXPECT_EQ(names_in(temp.path()), std::set<std::string>{"說明書.pdf"});
}

TEST_F(StagedFileTest, WithoutCommitTheEarlierFileStaysAndNothingIsLeftBeside)
{
    write_file(target, "complete");
    {
        StagedFile file(target);
        file.write("half");
    }
    EXPECT_EQ(read_file(target), "complete");
    EXPECT_EQ(names_in(temp.path()), std::set<std::string>{"說明書.pdf"});
}

TEST_F(StagedFileTest, AFileInAMissingFolderCannotBeCreated)
{
    try {
        StagedFile file(temp / "missing" / "x.pdf");
        ADD_FAILURE() << "no error";
    } catch (const tessivar::Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::file_failed);
        // The error carries the staged path, since that is the file that could not be created.
        EXPECT_EQ(error.path(), temp / "missing" / "x.pdf.part");
        // Built as a path so that its separator is the platform's own, as it appears in the
        // message.
        const std::string staged = tessivar::utf8_of(std::filesystem::path("missing") / "x.pdf.part");
        EXPECT_NE(std::string(error.what()).find(staged), std::string::npos) << error.what();
    }
}

TEST_F(StagedFileTest, ATargetThatIsAFolderFailsTheCommitAndStays)
{
    // A folder cannot be replaced by a file, so creation and writing succeed and only the commit
    // fails.
    std::filesystem::create_directory(target);
    StagedFile file(target);
    file.write("pdf");
    EXPECT_EQ(kind_thrown([&] { file.commit(); }), ErrorKind::file_failed);
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

TEST_F(StagedFileTest, CopyIntoPlaceReplacesOrLeavesTheTargetAsItWas)
{
    const std::filesystem::path source = temp / "source.pdf";
    write_file(source, "pdf bytes");
    write_file(target, "old");

    EXPECT_TRUE(copy_into_place(source, target));
    EXPECT_EQ(read_file(target), "pdf bytes");

    // Neither a missing source nor a missing target folder throws, and the first must not cost the
    // target the content it has.
    EXPECT_FALSE(copy_into_place(temp / "gone.pdf", target));
    EXPECT_FALSE(copy_into_place(source, temp / "missing" / "x.pdf"));
    EXPECT_EQ(read_file(target), "pdf bytes");
    // The failed copies have left no staged file behind.
    EXPECT_EQ(names_in(temp.path()), (std::set<std::string>{"source.pdf", "說明書.pdf"}));
}

// One way of writing to the target while a link waits at its staged name.
struct PlantedLink {
    const char* row;
    std::function<void(const std::filesystem::path& target)> write;
    std::string placed;  // what the target holds afterwards; "" when nothing was put into place
};

TEST_F(StagedFileTest, ALinkPlantedAtTheStagedNameIsRemovedAndWhatItPointsToStaysUntouched)
{
    const std::filesystem::path outside = temp / "outside" / "victim.pdf";
    const std::filesystem::path source = temp / "source.pdf";
    write_file(source, "copied bytes");
    const PlantedLink rows[] = {
        {"committed",
         [](const std::filesystem::path& path) {
             StagedFile file(path);
             file.write("new bytes");
             file.commit();
         },
         "new bytes"},
        {"abandoned",
         [](const std::filesystem::path& path) {
             StagedFile file(path);
             file.write("half");
         },
         ""},
        {"copied into place", [&](const std::filesystem::path& path) { EXPECT_TRUE(copy_into_place(source, path)); },
         "copied bytes"},
    };
    for (const PlantedLink& row : rows) {
        SCOPED_TRACE(row.row);
        // Each row starts without a target. Otherwise the file placed by the first row would still
        // be there when the abandoned write is checked to have placed none.
        std::filesystem::remove_all(temp / "outside");
        std::filesystem::remove(target);
        std::filesystem::create_directory(temp / "outside");
        write_file(outside, "the user's own file");
        // The link bears the exact name the staged file will take, so opening that name without
        // removing the link would overwrite the file outside.
        if (const std::string why = support::plant_link(outside, temp / u8"說明書.pdf.part"); !why.empty())
            GTEST_SKIP() << why;

        row.write(target);

        EXPECT_EQ(read_file(outside), "the user's own file");
        EXPECT_EQ(names_in(temp / "outside"), std::set<std::string>{"victim.pdf"});
        // Holds for the abandoned write too: the link is gone for good, not put back.
        EXPECT_FALSE(support::is_link(temp / u8"說明書.pdf.part"));
        if (row.placed.empty())
            EXPECT_FALSE(std::filesystem::exists(target));
        else
            EXPECT_EQ(read_file(target), row.placed);
    }
}

TEST_F(StagedFileTest, AFolderAtTheStagedNameCannotBeRemovedAndFailsTheCreation)
{
    // The folder is given content so that a plain remove fails on it. That the inner folder
    // survives shows that no recursive delete was tried.
    std::filesystem::create_directories(temp / u8"說明書.pdf.part" / "inside");
    EXPECT_EQ(kind_thrown([&] { StagedFile file(target); }), ErrorKind::file_failed);
    EXPECT_TRUE(std::filesystem::is_directory(temp / u8"說明書.pdf.part" / "inside"));
}

}  // namespace
