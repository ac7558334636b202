// A patent's folder taken instead of a fetch only when it holds all a fetch would give.

#include <engine/store/reuse_patent_folder.hpp>
#include <engine/store/text_files.hpp>

#include <support/error_kind.hpp>
#include <support/files.hpp>
#include <support/planted_link.hpp>
#include <support/temp_dir.hpp>

#include <toolkit/platform/links.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace {

using morlain::PatentRecord;
using morlain::reuse_patent_folder;
using support::names_in;
using support::read_file;

// Used both as the folder's name and as the number asked for, so the two match in the tests below
// that expect a reused set.
const std::string number = "TWI123456B";

// Lays out one patent's folder under a temporary root. SetUp plants the drawing and the PDF, and
// write_set adds the texts and the marker. Nothing here creates the collection folder, so its mere
// existence later shows that a PDF was copied into it.
class ReusePatentFolder : public testing::Test {
protected:
    support::TempDir temp;
    std::filesystem::path root = temp / "Parvendo";
    std::filesystem::path folder = root / u8"專利數據" / number;
    std::filesystem::path drawing = folder / "TWI123456B_0001.png";
    std::filesystem::path pdf = folder / "TWBN-I123456.pdf";
    std::filesystem::path collection = root / u8"專利檢索公開說明書";

    // Also called by hand for each row of the damage table. It can run again on a folder that is
    // there: create_directories accepts it, and both files are written anew if a row removed them.
    void SetUp() override
    {
        std::filesystem::create_directories(folder);
        support::write_file(drawing, "png");
        support::write_file(pdf, "%PDF-1.4");
    }

    // The drawing path names the planted file, so deleting that file leaves a record that points
    // at nothing.
    PatentRecord record() const
    {
        return {.title = "標題", .application_day = "2021/03/04", .publication_day = "2022/05/06",
                .abstract = "第一行\n第二行", .applicant = "申請人", .drawing_path = tessivar::generic_utf8_of(drawing),
                .claim = "1. 一種裝置。"};
    }

    // The name of saved_pdf ends up in the marker. With nullopt the marker is empty, even though
    // SetUp has put a PDF in the folder.
    void write_set(const PatentRecord& written, const std::optional<std::filesystem::path>& saved_pdf)
    {
        morlain::write_text_files(root, number, written, "全文\n", saved_pdf);
    }
};

TEST_F(ReusePatentFolder, ACompleteSetGivesTheRecordAndItsPdfGoesIntoTheCollection)
{
    write_set(record(), pdf);

    const auto reused = reuse_patent_folder(root, number, true);

    ASSERT_TRUE(reused);
    EXPECT_EQ(reused->record, record());
    EXPECT_EQ(reused->full_text, "全文\n");
    EXPECT_EQ(reused->pdf, pdf);
    EXPECT_EQ(names_in(collection), std::set<std::string>{"TWBN-I123456.pdf"});
    EXPECT_EQ(read_file(collection / "TWBN-I123456.pdf"), "%PDF-1.4");
}

TEST_F(ReusePatentFolder, WithoutPdfsNeitherThePdfNorItsAbsenceMatters)
{
    PatentRecord no_drawing = record();
    // A record without a drawing path is complete: only a path whose file is gone counts as a
    // lack.
    no_drawing.drawing_path.reset();
    write_set(no_drawing, std::nullopt);

    const auto reused = reuse_patent_folder(root, number, false);

    ASSERT_TRUE(reused);
    EXPECT_EQ(reused->record, no_drawing);
    // The PDF from SetUp is still in the folder. The result is empty because the caller asked for
    // no PDFs.
    EXPECT_FALSE(reused->pdf);
    EXPECT_FALSE(std::filesystem::exists(collection));
}

TEST_F(ReusePatentFolder, AFolderLackingWhatAFetchWouldGiveIsFetchedAndLeftAsItIs)
{
    // Each row breaks one thing in a set that is otherwise whole. In the last row the marker's
    // name climbs out of the patent's folder, so it must be refused as a name, not merely looked
    // up.
    const struct {
        const char* name;
        std::optional<std::filesystem::path> saved_pdf;
        std::function<void()> damage;
    } cases[] = {
        {"no marker: cut short, or from before markers", pdf,
         [this] { std::filesystem::remove(folder / u8"下載完成.txt"); }},
        {"a text file gone", pdf,
         [this] { std::filesystem::remove(folder / u8"摘要.txt"); }},
        {"its drawing gone", pdf, [this] { std::filesystem::remove(drawing); }},
        {"its PDF gone", pdf, [this] { std::filesystem::remove(pdf); }},
        {"no PDF saved with the set", std::nullopt, [] {}},
        {"a marker naming a file outside the folder", pdf,
         [this] { support::write_file(folder / u8"下載完成.txt", "../TWBN-I123456.pdf"); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Puts back what the row before removed, so that damage does not add up from row to row.
        SetUp();
        write_set(record(), row.saved_pdf);
        row.damage();
        // Taken after the damage, so the comparison below shows that the refusal itself neither
        // removed nor added a file.
        const auto before = names_in(folder);

        EXPECT_FALSE(reuse_patent_folder(root, number, true));

        EXPECT_EQ(names_in(folder), before);
        EXPECT_FALSE(std::filesystem::exists(collection));
    }
}

// A complete set behind a link at the patent's folder or the data folder is no earlier job's:
// what lies outside the root is never taken, nor copied into the collection.
TEST_F(ReusePatentFolder, ASetBehindALinkIsNotReused)
{
    write_set(record(), pdf);
    const struct {
        const char* name;
        std::filesystem::path linked;
    } cases[] = {
        {"the patent's folder", folder},
        {"the data folder", folder.parent_path()},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::filesystem::path elsewhere = temp / "elsewhere";
        // The real folder moves out of the root and a link takes its name. Read through the link
        // the set is still complete, so only the link can be the reason for the refusal.
        std::filesystem::rename(row.linked, elsewhere);
        if (const std::string why = support::plant_link(elsewhere, row.linked); !why.empty()) {
            // Where links cannot be made, the folder goes back to its place before the test is
            // skipped.
            std::filesystem::rename(elsewhere, row.linked);
            GTEST_SKIP() << why;
        }

        EXPECT_FALSE(reuse_patent_folder(root, number, true));
        EXPECT_FALSE(std::filesystem::exists(collection));

        // The link has to go first, as it holds the name the folder returns to. The second row
        // needs the whole tree back in place.
        tessivar::remove_link(row.linked);
        std::filesystem::rename(elsewhere, row.linked);
    }
}

TEST_F(ReusePatentFolder, ANumberThatCannotNameAFolderIsRefused)
{
    // Joined to the data folder, ".." would mean the root itself. The number is refused with an
    // error, not with the empty result that stands for a folder to be fetched.
    EXPECT_EQ(support::kind_thrown([&] { reuse_patent_folder(root, "..", false); }), tessivar::ErrorKind::unsafe_name);
}

}  // namespace
