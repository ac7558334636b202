// Writing the report: names that never overwrite, failures that leave
// nothing behind, and every part of the template kept.

#include "docx_fixture.hpp"

#include <support/files.hpp>
#include <support/read_only_folder.hpp>

#include <toolkit/platform/utf8_path.hpp>
#include <toolkit/word/document.hpp>

#include <gtest/gtest.h>

#include <zip.h>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using support::TempDir;

// Keeps input and output apart: the template and pictures go into `source`, reports into `root`,
// so an empty `root` shows that a failed save left nothing. `document` is declared last because
// its initializer writes the template into `source`, which must exist by then. GoogleTest builds a
// new fixture for each test.
class Output : public testing::Test {
protected:
    // Expects saving into `folder` to fail with a text holding every one of `parts`, and nothing left in the root.
    void expect_failed_save(std::initializer_list<std::string> parts, const std::filesystem::path& folder)
    {
        try {
            document.save_new(folder, "檢索報告");
            // ADD_FAILURE lets the function go on, so the folder is checked even when no error
            // came.
            ADD_FAILURE() << "no error";
        } catch (const tessivar::DocxError& error) {
            const std::string text = error.what();
            for (const std::string& part : parts)
                EXPECT_NE(text.find(part), std::string::npos) << text;
        }
        // Looks at the root even if `folder` is another path. For a missing folder below the root,
        // this also shows that the save did not create it.
        EXPECT_TRUE(word_test::listing(root.path()).empty());
    }
    void expect_failed_save(std::initializer_list<std::string> parts) { expect_failed_save(parts, root.path()); }

    TempDir source;
    TempDir root;
    tessivar::docx::WordDocument document = tessivar::docx::WordDocument::open(
        word_test::write_template(source, R"(<w:p><w:r><w:t>$$$A1$$$</w:t></w:r></w:p>)"));
};

TEST_F(Output, NumbersTheNameInsteadOfOverwriting)
{
    EXPECT_EQ(document.save_new(root.path(), "檢索報告"), root / u8"檢索報告.docx");
    // The user edited the first report; it must survive the next runs.
    support::write_file(root / u8"檢索報告.docx", "edited by the user");
    // Numbering starts at 2 for the first clash, and the next save finds both names taken and
    // moves on to 3.
    EXPECT_EQ(document.save_new(root.path(), "檢索報告"), root / u8"檢索報告 (2).docx");
    EXPECT_EQ(document.save_new(root.path(), "檢索報告"), root / u8"檢索報告 (3).docx");
    EXPECT_EQ(support::read_file(root / u8"檢索報告.docx"), "edited by the user");
    // The names sort by bytes, and a space comes before a full stop, so the numbered reports
    // precede the plain one.
    EXPECT_EQ(word_test::listing(root.path()),
              (std::vector<std::string>{"檢索報告 (2).docx", "檢索報告 (3).docx", "檢索報告.docx"}));
    EXPECT_NO_THROW(word_test::read_zip(root / u8"檢索報告 (3).docx"));
}

TEST_F(Output, MissingFolderIsAnErrorNamingThePath)
{
    const std::filesystem::path missing = root / u8"沒有這個資料夾";
    expect_failed_save({"無法寫入報告", tessivar::utf8_of(missing / u8"檢索報告.docx"), "No such file or directory"},
                       missing);
}

TEST_F(Output, FolderThatIsAFileIsAnError)
{
    support::write_file(root / "a file", "x");
    // expect_failed_save does not fit here, because it wants an empty root and this one holds the
    // file that stands in the folder's place.
    EXPECT_THROW(document.save_new(root / "a file", "檢索報告"), tessivar::DocxError);
    EXPECT_EQ(word_test::listing(root.path()), std::vector<std::string>{"a file"});
}

TEST_F(Output, ReadOnlyFolderIsAnErrorAndLeavesNoTemporaryFile)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps access rights in ACLs; the read-only attribute, all that "
                    "std::filesystem::permissions sets there, does not keep files out of a folder";
#else
    if (!support::make_read_only(root.path()))
        GTEST_SKIP() << "this user can write into a read-only folder (root)";
    // Checking for leftovers still works in this folder, since listing names needs no right to
    // write.
    expect_failed_save({root.path().string() + "/檢索報告.docx", "Permission denied"});
#endif
}

TEST_F(Output, VanishedPictureFailsTheOutputAndWritesNothing)
{
    const std::filesystem::path picture = source / "drawing.png";
    support::write_file(picture, word_test::png_bytes());
    document.paragraphs().front().add_run().add_picture(picture, tessivar::docx::Length::from_cm(2),
                                                              tessivar::docx::Length::from_cm(1));
    // The file exists when the picture is added and is gone when the report is saved, so the error
    // has to come from save_new. It must name both the report and the picture.
    std::filesystem::remove(picture);
    expect_failed_save({"檢索報告.docx", "drawing.png"});
}

TEST_F(Output, UnreadablePictureAtSaveTimeLeavesNothing)
{
    const std::filesystem::path picture = source / "drawing.png";
    support::write_file(picture, word_test::png_bytes());
    document.paragraphs().front().add_run().add_picture(picture, tessivar::docx::Length::from_cm(2),
                                                              tessivar::docx::Length::from_cm(1));
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps access rights in ACLs; the read-only attribute, all that "
                    "std::filesystem::permissions sets there, does not keep a file from being read";
#else
    // Replaces all permission bits, so the file is still there but can no longer be opened by an
    // ordinary user.
    std::filesystem::permissions(picture, std::filesystem::perms::none);
    // Root gets past permission bits; the save would then succeed and the test would fail for no
    // good reason.
    if (access(picture.c_str(), R_OK) == 0)
        GTEST_SKIP() << "this user can read an unreadable file (root)";
    expect_failed_save({"檢索報告.docx", "Permission denied"});
#endif
}

TEST_F(Output, KeepsEveryPartAndRewritesOnlyTheChangedOnes)
{
    // Rebuilds the parts the fixture packed. Its document.xml serves only for its name, as the
    // content of that part is not compared.
    const word_test::Parts original = word_test::template_parts(R"(<w:p><w:r><w:t>$$$A1$$$</w:t></w:r></w:p>)");
    // The style is already in the template's styles.xml, so adding the table should change nothing
    // but the main document.
    document.add_table(2, 2).set_style("Table Grid");
    const std::filesystem::path written = document.save_new(root.path(), "檢索報告");

    const auto entries = word_test::read_zip(written);
    for (const auto& [name, content] : original) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(entries.contains(name));
        if (name != "word/document.xml") {
            EXPECT_EQ(entries.at(name).data, content);
        }
    }
    // With every original name found above, an equal count proves that no part was added.
    EXPECT_EQ(entries.size(), original.size());
    for (const auto& [name, entry] : entries) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(word_test::parse(entry.data));
    }
    // The declaration of the rewritten part is kept.
    EXPECT_TRUE(entries.at("word/document.xml").data.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
}

TEST_F(Output, WrittenReportIsReadableByUser)
{
    const std::filesystem::path written = document.save_new(root.path(), "檢索報告");
    const auto permissions = std::filesystem::status(written).permissions();
    // perms is a scoped enum that does not convert to bool, hence the comparison with none. Only
    // the owner's bits are tested, as those for others may depend on the umask.
    EXPECT_NE(permissions & std::filesystem::perms::owner_read, std::filesystem::perms::none);
    EXPECT_NE(permissions & std::filesystem::perms::owner_write, std::filesystem::perms::none);
}

}  // namespace
