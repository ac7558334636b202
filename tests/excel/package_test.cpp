// Hand-made packages for the shapes libxlsxwriter never writes, and workbooks that cannot be read.

#include "workbook_files.hpp"

#include <toolkit/excel/workbook_rows.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using excel_test::Entry;
using excel_test::plain_workbook;
using excel_test::TemporaryFolder;
using excel_test::Rows;
using excel_test::write_zip;

// The cell carries its own text, so a sheet built from it needs no shared string table. Both
// arguments go into the XML unescaped, so neither may hold a character such as & or <.
std::string inline_text(const std::string& reference, const std::string& text)
{
    return R"(<c r=")" + reference + R"(" t="inlineStr"><is><t>)" + text + "</t></is></c>";
}

// `entries` with the workbook part replaced by `workbook`.
std::vector<Entry> with_workbook_part(std::vector<Entry> entries, const std::string& workbook)
{
    // The list is a copy, so the caller's stays as it was. The relationship part is kept, so the
    // new workbook XML must use the ids plain_workbook gave out: rId1 for sheet1.xml, rId2 for
    // sheet2.xml.
    for (auto& entry : entries)
        if (entry.name == "xl/workbook.xml")
            entry.bytes = workbook;
    return entries;
}

// `times` counts copies of the whole text, not bytes. "專" takes three bytes in UTF-8, so 32,767
// copies make 98,301 bytes but 32,767 characters, which is how the length tests tell a limit in
// characters from one in bytes.
std::string repeated(std::string_view text, std::size_t times)
{
    std::string result;
    result.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        result += text;
    return result;
}

// A sheet of `cells` cells down column A, each showing shared string 0.
std::string cells_showing_shared_string(std::size_t cells)
{
    // Neither rows nor cells carry a reference, so their place follows from their order: the first
    // is A1, the second A2. The result is only the inside of sheetData; the string it points to
    // must be passed to plain_workbook beside it.
    std::string rows;
    for (std::size_t row = 1; row <= cells; ++row)
        rows += R"(<row><c t="s"><v>0</v></c></row>)";
    return rows;
}

// `expected` is the whole grid, empty cells included, and its rows are all of one width. A sheet
// with nothing but A1 is expected as a row of two, the second text empty.
struct PackageCase {
    const char* name;
    std::vector<Entry> entries;
    Rows expected;
};

// Each case pairs a package with the grid it must give, so a new shape is tested by adding an
// entry here.
std::vector<PackageCase> package_cases()
{
    // These are std::string so that + can join them to the raw literals below; two bare literals
    // cannot be added.
    const std::string spreadsheet = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const std::string package_relationships = "http://schemas.openxmlformats.org/package/2006/relationships";
    // Positions are worth tracing. With rows 3, 1 and one without a number, the last follows row 1
    // and becomes row 2, so the grid comes back as 1, 2, 3 from the top. A cell after C2 without a
    // reference becomes D2, and that widens the first row to four cells too. In the case of stored
    // forms, 1.25E2 is expected as 125, a formula without a stored value as empty text, and
    // _x000D_ as a carriage return.
    return {
        {"first sheet in workbook order is sheet2.xml",
         with_workbook_part(plain_workbook({"<row>" + inline_text("A1", "sheet1.xml") + "</row>",
                                            "<row>" + inline_text("A1", "sheet2.xml") + "</row>"}),
                            R"(<workbook xmlns=")" + spreadsheet + R"(" xmlns:r=")" + relationships
                                + R"("><sheets><sheet name="前" sheetId="2" r:id="rId2"/>)"
                                  R"(<sheet name="後" sheetId="1" r:id="rId1"/></sheets></workbook>)"),
         {{"sheet2.xml", ""}}},
        {"rows and cells without references follow the previous ones",
         plain_workbook({R"(<row><c t="inlineStr"><is><t>a</t></is></c><c><v>2</v></c></row>)"
                         R"(<row><c r="C2"><v>3</v></c><c><v>4</v></c></row>)"}),
         {{"a", "2", "", ""}, {"", "", "3", "4"}}},
        {"rows out of order",
         plain_workbook({R"(<row r="3"><c r="B3"><v>3</v></c></row><row r="1"><c r="A1"><v>1</v></c></row>)"
                         R"(<row><c><v>2</v></c></row>)"}),
         {{"1", ""}, {"2", ""}, {"", "3"}}},
        {"rich runs joined, phonetic runs left out",
         plain_workbook({R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row><row r="2"><c r="A2" t="s"><v>1</v></c></row>)"
                         R"(<row r="3"><c r="A3" t="inlineStr"><is><r><t>東</t></r><r><rPr><b/></rPr><t>京</t></r>)"
                         R"(<rPh sb="0" eb="2"><t>とうきょう</t></rPh></is></c></row>)"},
                        R"(<si><r><t>專</t></r><r><rPr><i/></rPr><t>利</t></r><rPh sb="0" eb="1"><t>ㄓㄨㄢ</t></rPh>)"
                        R"(<phoneticPr fontId="1"/></si><si><t xml:space="preserve"> X </t></si>)"),
         {{"專利", ""}, {" X ", ""}, {"東京", ""}}},
        {"errors, dates, stored number forms and escapes",
         plain_workbook({R"(<row r="1"><c r="A1" t="e"><v>#N/A</v></c><c r="B1"><v>1.0</v></c></row>)"
                         R"(<row r="2"><c r="A2" t="d"><v>2024-03-05T00:00:00</v></c><c r="B2"><v>1.25E2</v></c></row>)"
                         R"(<row r="3"><c r="A3"><f>B9</f></c><c r="B3" t="str"><f>A1</f><v>a_x000D_b</v></c></row>)"}),
         {{"#N/A", "1"}, {"2024-03-05T00:00:00", "125"}, {"", "a\rb"}}},
        {"namespace prefixes and absolute targets",
         {{"_rels/.rels", R"(<Relationships xmlns=")" + package_relationships + R"("><Relationship Id="a" Type=")"
                              + relationships + R"(/officeDocument" Target="/xl/workbook.xml"/></Relationships>)"},
          {"xl/workbook.xml", R"(<x:workbook xmlns:x=")" + spreadsheet + R"(" xmlns:r=")" + relationships
                                  + R"("><x:sheets><x:sheet name="S" sheetId="1" r:id="s"/></x:sheets></x:workbook>)"},
          {"xl/_rels/workbook.xml.rels", R"(<Relationships xmlns=")" + package_relationships
                                             + R"("><Relationship Id="s" Type=")" + relationships
                                             + R"(/worksheet" Target="/xl/worksheets/list.xml"/></Relationships>)"},
          {"xl/worksheets/list.xml", R"(<x:worksheet xmlns:x=")" + spreadsheet
                                         + R"("><x:sheetData><x:row r="1"><x:c r="B1" t="inlineStr"><x:is><x:t>b</x:t>)"
                                           R"(</x:is></x:c></x:row></x:sheetData></x:worksheet>)"}},
         {{"", "b"}}},
        {"a cell as long as a spreadsheet program allows, in three-byte characters",
         plain_workbook({"<row>" + inline_text("A1", repeated("專", 32'767)) + "</row>"}),
         {{repeated("專", 32'767), ""}}},
    };
}

TEST(PackageTest, HandMadeWorkbooksRead)
{
    const TemporaryFolder folder;
    for (const auto& package : package_cases()) {
        SCOPED_TRACE(package.name);
        // The same name serves every case, as write_zip replaces the package left by the case
        // before.
        const auto file = folder.file(u8"手工.xlsx");
        write_zip(file, package.entries);
        // A wrong grid is recorded and the loop goes on, but an exception from the reader ends the
        // test with the later cases not run.
        EXPECT_EQ(tessivar::excel::read_first_worksheet(file), package.expected);
    }
}

void write_bytes(const std::filesystem::path& file, const std::string& bytes)
{
    // Binary mode keeps each \n a single byte on Windows too.
    std::ofstream stream(file, std::ios::binary);
    stream << bytes;
    // Small writes may wait in the stream's buffer, so a failure may show only once they are
    // flushed. A file that did not open is caught here as well.
    if (!stream.flush())
        throw std::runtime_error("cannot write the fixture file");
}

// `make` puts the bad file at the path it is given, or nothing at all for the missing file.
// `reason` is looked for anywhere in the message, so it need only be the telling part of it.
struct ErrorCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
};

// Several cases sit right at a limit, so changing a cap in the reader means changing their numbers
// and messages here. The second malformed sheet shows that a fault in a later sheet refuses the
// workbook even though the rows come from the first. The oversized part has 67,108,865 spaces, one
// more than 64 MiB, before its wrapping tags.
const ErrorCase error_cases[] = {
    {"missing file", [](const std::filesystem::path&) {}, "檔案不存在"},
    {"text file", [](const std::filesystem::path& f) { write_bytes(f, "TWI123456B\tX\nTWM612345U\tY\n"); }, "不是 ZIP 檔案"},
    {"OLE compound file",
     [](const std::filesystem::path& f) { write_bytes(f, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(504, '\0')); },
     "已加密"},
    {"ZIP without a workbook", [](const std::filesystem::path& f) { write_zip(f, {{"readme.txt", "hello"}}); }, "沒有活頁簿"},
    {"malformed worksheet XML", [](const std::filesystem::path& f) { write_zip(f, plain_workbook({"<row><c>"})); },
     "組件 xl/worksheets/sheet1.xml：XML 格式錯誤"},
    {"malformed second worksheet XML",
     [](const std::filesystem::path& f) { write_zip(f, plain_workbook({"<row/>", "<row><c>"})); },
     "組件 xl/worksheets/sheet2.xml：XML 格式錯誤"},
    {"shared string that does not exist",
     [](const std::filesystem::path& f) {
         // Shared strings are counted from 0, so with one string in the table index 1 is the first
         // that does not exist.
         write_zip(f, plain_workbook({R"(<row r="1"><c r="A1" t="s"><v>1</v></c></row>)"}, "<si><t>only</t></si>"));
     },
     "儲存格 A1 引用了不存在的共用字串 1"},
    {"worksheet part beyond the size cap",
     [](const std::filesystem::path& f) { write_zip(f, plain_workbook({std::string((64u << 20) + 1, ' ')})); },
     "組件 xl/worksheets/sheet1.xml：解壓後大於上限"},
    {"cell so far out that the grid passes the cell cap",
     [](const std::filesystem::path& f) {
         // One cell is stored, but a grid reaching it would have 1,048,576 rows of 16,384 columns,
         // over 17 thousand million cells. The refusal must come from the extent, not from the
         // number of cells present.
         write_zip(f, plain_workbook({R"(<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>)"}));
     },
     "儲存格超過上限"},
    {"shared string longer than a cell may hold",
     [](const std::filesystem::path& f) {
         // One character above the limit of 32,767. The message names the cell that shows the
         // string, not the shared string part.
         write_zip(f, plain_workbook({cells_showing_shared_string(1)}, "<si><t>" + std::string(32'768, 'x') + "</t></si>"));
     },
     "組件 xl/worksheets/sheet1.xml：儲存格 A1 的文字超過上限 32767 個字元"},
    {"inline string longer than a cell may hold",
     [](const std::filesystem::path& f) {
         // One character more than the longest cell that package_cases expects to be read, so the
         // two cases together fix the limit from both sides.
         write_zip(f, plain_workbook({"<row r=\"2\">" + inline_text("B2", repeated("專", 32'768)) + "</row>"}));
     },
     "組件 xl/worksheets/sheet1.xml：儲存格 B2 的文字超過上限 32767 個字元"},
    {"one shared string shown by so many cells that the texts pass their cap",
     [](const std::filesystem::path& f) {
         // 2,300 cells of 30,000 bytes come to 69,000,000, above the cap of 67,108,864; 2,236
         // cells would still fit, with 67,080,000. Each text stays below the limit for one cell,
         // so that check cannot answer first.
         write_zip(f, plain_workbook({cells_showing_shared_string(2'300)},
                                     "<si><t>" + std::string(30'000, 'x') + "</t></si>"));
     },
     "試算表的文字超過上限 67108864 位元組"},
};

// Gives the message of the expected error. Only ExcelError is caught, so an exception of another
// type leaves the function and fails the test.
std::string excel_error_text(const std::filesystem::path& file)
{
    try {
        tessivar::excel::read_first_worksheet(file);
    } catch (const tessivar::ExcelError& error) {
        return error.what();
    }
    // The failure is recorded without stopping the test. The empty text returned then fails the
    // caller's prefix check too.
    ADD_FAILURE() << "read_first_worksheet read the file without an ExcelError";
    return {};
}

TEST(PackageTest, UnreadableWorkbooksNameFileAndReason)
{
    const TemporaryFolder folder;
    for (const auto& error : error_cases) {
        SCOPED_TRACE(error.name);
        // Each case has a file name of its own, so no case finds a file made by another. The case
        // names must stay plain ASCII, which is valid UTF-8 as it stands, for the cast to hold.
        const auto file = folder.file(u8"壞檔 " + std::u8string(reinterpret_cast<const char8_t*>(error.name)) + u8".xlsx");
        error.make(file);
        // u8string gives UTF-8 on every platform, while string() on Windows would follow the code
        // page. Copying it byte by byte gives the form in which the message is expected to show
        // the path.
        const auto path_text = file.u8string();
        const std::string prefix = "無法讀取試算表 " + std::string(path_text.begin(), path_text.end()) + "：";

        const std::string text = excel_error_text(file);

        EXPECT_EQ(text.substr(0, prefix.size()), prefix);
        EXPECT_NE(text.find(error.reason), std::string::npos) << text;
    }
}

}  // namespace
