#include <morlain/staged_file.hpp>

#include <support/files.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>


namespace {

using support::read_file;
using support::names_in;
using support::write_file;
using morlain::copy_into_place;
using morlain::FileError;
using morlain::StagedFile;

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
        file.write(std::string("\0bytes", 6));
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
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("missing/x.pdf.part"), std::string::npos) << error.what();
    }
}

TEST_F(StagedFileTest, ATargetThatIsAFolderFailsTheCommitAndStays)
{
    std::filesystem::create_directory(target);
    StagedFile file(target);
    file.write("pdf");
    EXPECT_THROW(file.commit(), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

TEST_F(StagedFileTest, CopyIntoPlaceReplacesOrLeavesTheTargetAsItWas)
{
    const std::filesystem::path source = temp / "source.pdf";
    write_file(source, "pdf bytes");
    write_file(target, "old");

    EXPECT_TRUE(copy_into_place(source, target));
    EXPECT_EQ(read_file(target), "pdf bytes");

    EXPECT_FALSE(copy_into_place(temp / "gone.pdf", target));
    EXPECT_FALSE(copy_into_place(source, temp / "missing" / "x.pdf"));
    EXPECT_EQ(read_file(target), "pdf bytes");
    EXPECT_EQ(names_in(temp.path()), (std::set<std::string>{"source.pdf", "說明書.pdf"}));
}

}  // namespace
