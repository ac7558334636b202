/*
 * Checks that write_text_files stores a patent as eight text files and a marker, and that
 * read_text_files gives the same values back. The marker holds the saved PDF's name, or nothing,
 * and vouches for the set: without it, or without one of the texts, nothing is read back. Line
 * feeds become Windows line ends on the way out and are turned back on the way in. Further tests
 * cover the order of writing, a write that fails halfway, links planted at staged names and the
 * number of write calls.
 */
#include <engine/store/text_files.hpp>

#include <support/error_kind.hpp>
#include <support/files.hpp>
#include <support/planted_link.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

using support::read_file;
using support::names_in;
using morlain::PatentRecord;
using morlain::read_text_files;
using morlain::write_text_files;
using support::kind_thrown;
using tessivar::ErrorKind;

const std::string number = "TWI123456B";
// Mixes a bare line feed with a full Windows line end, since the two must stay apart in the file.
const std::string full_text = "a\nb\r\nc";

// The empty day must still give a file, and the line feed that ends the abstract shows whether
// anything is added or trimmed. The drawing path names no real file: writing and reading the set
// treat it as text.
PatentRecord record_with_lines()
{
    return PatentRecord{
        .title = "一種散熱裝置",
        .application_day = "2021年03月04日",
        .publication_day = "",
        .abstract = "第一行\n第二行\n",
        .applicant = "某某股份有限公司",
        .drawing_path = "/x/專利數據/TWI123456B/1.png",
        .claim = "1. 一種裝置。\n2. 如請求項1。",
    };
}

// The patent's folder exists before each test, as write_text_files is used here on a folder
// already made.
class TextFiles : public testing::Test {
protected:
    support::TempDir temp;
    std::filesystem::path root = temp / "Parvendo";
    std::filesystem::path folder = root / u8"專利數據" / number;

    void SetUp() override { std::filesystem::create_directories(folder); }
    std::string file(const char8_t* name) const { return read_file(folder / name); }
};

TEST_F(TextFiles, EachValueIsWrittenAsUtf8WithWindowsLineEndsAndNothingAdded)
{
    write_text_files(root, number, record_with_lines(), full_text, std::nullopt);

    EXPECT_EQ(file(u8"標題.txt"), "一種散熱裝置");
    EXPECT_EQ(file(u8"申請日.txt"), "2021年03月04日");
    EXPECT_EQ(file(u8"公開日.txt"), "");
    EXPECT_EQ(file(u8"摘要.txt"), "第一行\r\n第二行\r\n");
    EXPECT_EQ(file(u8"申請人.txt"), "某某股份有限公司");
    // Each line feed gains a carriage return, even one that already has its own: "b\r\n" becomes
    // "b\r\r\n". Taking one away again on reading then restores the text exactly.
    EXPECT_EQ(file(u8"說明書全文.txt"), "a\r\nb\r\r\nc");
    EXPECT_EQ(file(u8"代表圖路徑.txt"), "/x/專利數據/TWI123456B/1.png");
    EXPECT_EQ(file(u8"請求項.txt"), "1. 一種裝置。\r\n2. 如請求項1。");
    EXPECT_EQ(file(u8"下載完成.txt"), "") << "no PDF saved with the set";
    // Comparing the full set of names also shows that no staged file is left over.
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"標題.txt", "申請日.txt", "公開日.txt", "摘要.txt", "申請人.txt",
                                                       "說明書全文.txt", "代表圖路徑.txt", "請求項.txt", "下載完成.txt"}));
}

// The write system calls this thread has made, as Linux counts them; nullopt elsewhere (Wine
// shows Linux's count too, but of its own calls as well as the program's).
std::optional<unsigned long long> write_calls_of_this_thread()
{
#ifdef _WIN32
    return std::nullopt;
#else
    // Each line is a key with its colon, then a number, so reading by words gives "syscw:" and its
    // count in turn. If the file cannot be opened the loop does not run and the result is nullopt.
    std::ifstream io("/proc/thread-self/io");
    for (std::string key; io >> key;) {
        unsigned long long value = 0;
        io >> value;
        if (key == "syscw:")
            return value;
    }
    return std::nullopt;
#endif
}

TEST_F(TextFiles, EachFileIsWrittenWholeInOneWriteHoweverManyLinesItHas)
{
    std::string many_lines;
    for (int line = 0; line < 1000; ++line)
        many_lines += "第" + std::to_string(line) + "行\n";
    // The long text goes into both the claim and the full text, so two of the files would raise
    // the count if lines were written one by one.
    PatentRecord record = record_with_lines();
    record.claim = many_lines;
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers' runtime writes to a pipe of its own to test whether memory can be read, "
                    "on this thread too";
#endif
    // The count covers the thread's whole life, so only the difference across the call says
    // anything.
    const std::optional<unsigned long long> before = write_calls_of_this_thread();
    if (!before)
        GTEST_SKIP() << "no count of write system calls here";

    write_text_files(root, number, record, many_lines, std::nullopt);

    const unsigned long long files = 9;  // the eight texts and the marker
    EXPECT_LE(*write_calls_of_this_thread() - *before, files);
    // One carriage return is added for each of the 1000 lines.
    EXPECT_EQ(file(u8"說明書全文.txt").size(), many_lines.size() + 1000);
    EXPECT_EQ(file(u8"請求項.txt"), file(u8"說明書全文.txt"));
}

TEST_F(TextFiles, LinksPlantedAtStagedNamesAreNeverWrittenThrough)
{
    const std::filesystem::path outside = temp / "outside.txt";
    support::write_file(outside, "the user's own file");
    // One link points to a file that exists, the other to a name where there is none. Writing
    // through the second would create a file outside the folder, which is damage of another kind.
    for (const auto& [target, link] : {std::pair{outside, folder / u8"標題.txt.part"},
                                       std::pair{temp / "nowhere.txt", folder / u8"下載完成.txt.part"}})
        if (const std::string why = support::plant_link(target, link); !why.empty())
            GTEST_SKIP() << why;

    write_text_files(root, number, record_with_lines(), full_text, std::nullopt);

    EXPECT_EQ(read_file(outside), "the user's own file");
    // symlink_status does not follow links, so this finds anything at all under that name, a
    // dangling link included.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp / "nowhere.txt")));
    EXPECT_EQ(file(u8"標題.txt"), "一種散熱裝置");
    EXPECT_FALSE(support::is_link(folder / u8"標題.txt"));
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"標題.txt", "申請日.txt", "公開日.txt", "摘要.txt", "申請人.txt",
                                                       "說明書全文.txt", "代表圖路徑.txt", "請求項.txt", "下載完成.txt"}));
}

TEST_F(TextFiles, ASecondWriteReplacesTheFilesAndNoDrawingGivesAnEmptyPathFile)
{
    write_text_files(root, number, record_with_lines(), full_text, std::nullopt);
    // Left at its defaults apart from the title, so the drawing path is nullopt and the other
    // texts are empty. Old content that survived the second write would show.
    PatentRecord shorter;
    shorter.title = "短";

    write_text_files(root, number, shorter, "", std::nullopt);

    EXPECT_EQ(file(u8"標題.txt"), "短");
    EXPECT_EQ(file(u8"摘要.txt"), "");
    EXPECT_EQ(file(u8"代表圖路徑.txt"), "");
    EXPECT_EQ(names_in(folder).size(), 9u);
}

TEST_F(TextFiles, TheFirstFileThatCannotBeWrittenEndsTheStage)
{
    // A folder under the abstract's file name lets the files before it be written and makes this
    // one fail.
    std::filesystem::create_directory(folder / u8"摘要.txt");

    EXPECT_EQ(kind_thrown([&] { write_text_files(root, number, record_with_lines(), full_text, std::nullopt); }),
              ErrorKind::file_failed);

    // The three files that come before the abstract are there, and nothing after it was tried. The
    // marker is missing too, so the set cannot be taken for a complete one.
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"標題.txt", "申請日.txt", "公開日.txt", "摘要.txt"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder / u8"摘要.txt"));
}

TEST_F(TextFiles, ANumberThatCannotNameAFolderWritesNothing)
{
    EXPECT_EQ(kind_thrown([&] { write_text_files(root, "..", record_with_lines(), full_text, std::nullopt); }),
              ErrorKind::unsafe_name);
    // The folder SetUp made is still alone here. With ".." accepted, the files would have landed
    // one level up, in the root.
    EXPECT_EQ(names_in(root / u8"專利數據"), std::set<std::string>{number});
}

TEST_F(TextFiles, ASetReadsBackExactlyAsItWasWrittenWithItsPdfName)
{
    PatentRecord no_drawing = record_with_lines();
    no_drawing.drawing_path.reset();
    // Carriage returns and line feeds in awkward orders. The claim "\r\r\n\r" is stored as
    // "\r\r\r\n\r"; reading drops only the one carriage return before the line feed, and the lone
    // one at the end stays.
    PatentRecord line_ends = record_with_lines();
    line_ends.title = "\r\n";
    line_ends.abstract = "a\rb\r";
    line_ends.applicant = "\n\n";
    line_ends.claim = "\r\r\n\r";
    const struct {
        const char* name;
        PatentRecord record;
        std::string full_text;
        std::optional<std::filesystem::path> saved_pdf;
        std::string pdf_name;
    } cases[] = {
        {"lines and a PDF", record_with_lines(), full_text, folder / "TWBN-I123456.pdf", "TWBN-I123456.pdf"},
        {"no drawing, no PDF", no_drawing, "", std::nullopt, ""},
        {"carriage returns of its own", line_ends, "\r\n\r\n\n", std::nullopt, ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The rows share one folder, so the second also shows that the PDF name left in the marker
        // by the first is cleared.
        write_text_files(root, number, row.record, row.full_text, row.saved_pdf);
        const auto stored = read_text_files(root, number);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->record, row.record);
        EXPECT_EQ(stored->full_text, row.full_text);
        EXPECT_EQ(stored->pdf_name, row.pdf_name);
        EXPECT_EQ(file(u8"下載完成.txt"), row.pdf_name);
    }
}

TEST_F(TextFiles, OnlyASetWrittenToItsEndReadsBack)
{
    const struct {
        const char* name;
        const char8_t* removed;
    } cases[] = {
        {"the marker gone: cut short, or written before there were markers", u8"下載完成.txt"},
        {"one text file gone", u8"請求項.txt"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Written anew for each row, so that only the file removed next is missing.
        write_text_files(root, number, record_with_lines(), full_text, std::nullopt);
        std::filesystem::remove(folder / row.removed);
        EXPECT_FALSE(read_text_files(root, number));
    }
    // A missing folder gives the same empty result as an incomplete set, not an error.
    EXPECT_FALSE(read_text_files(root, "TWI000000B")) << "no folder at all";
}

TEST_F(TextFiles, ARewriteCutShortLeavesNoMarkerBesideTheNewFiles)
{
    write_text_files(root, number, record_with_lines(), full_text, folder / "old.pdf");
    ASSERT_TRUE(read_text_files(root, number));
    // A folder in place of the applicant's file makes the rewrite fail after the title has been
    // replaced.
    std::filesystem::remove(folder / u8"申請人.txt");
    std::filesystem::create_directory(folder / u8"申請人.txt");
    PatentRecord newer = record_with_lines();
    newer.title = "新標題";

    EXPECT_EQ(kind_thrown([&] { write_text_files(root, number, newer, full_text, std::nullopt); }),
              ErrorKind::file_failed);

    EXPECT_EQ(file(u8"標題.txt"), "新標題");
    // The old marker has to be gone by the time a rewrite fails. Had it stayed, it would vouch for
    // a mix of new and old texts, here the new title beside the earlier claim.
    EXPECT_FALSE(std::filesystem::exists(folder / u8"下載完成.txt"));
    EXPECT_FALSE(read_text_files(root, number));
}

}  // namespace
