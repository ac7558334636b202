// Opening a template: what is not a usable .docx is refused with a clear
// error naming the file, within caps on what a zip may inflate to.

#include "docx_fixture.hpp"

#include <support/files.hpp>

#include <toolkit/word/document.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using tessivar::docx::OpenLimits;
using tessivar::docx::WordDocument;
using support::TempDir;

// Sets the uncompressed size of entry `name` in its local and central headers to `size`.
std::string lie_about_size(std::string zip, std::string_view name, std::uint32_t size)
{
    // Overwrites four bytes in place, so the length of the zip and the offsets stored in it stay
    // valid.
    const auto put = [&](std::size_t at) { std::memcpy(zip.data() + at, &size, 4); };   // little-endian host
    // Joins two bytes, low one first. The casts to unsigned char keep a byte of 0x80 or more from
    // turning negative. For "word/media/bomb.bin" the length bytes 19 and 0 give 19.
    const auto read16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(zip[at])) |
               static_cast<std::size_t>(static_cast<unsigned char>(zip[at + 1])) << 8;
    };
    // In a local header the uncompressed size is at offset 22, the name length at 26 and the name
    // itself at 30. Comparing over the stored length means that the whole name must match, not
    // just its beginning.
    for (std::size_t at = 0; (at = zip.find("PK\x03\x04", at)) != std::string::npos; at += 4)
        if (zip.compare(at + 30, read16(at + 26), name) == 0)
            put(at + 22);
    // The central directory holds the size a second time, with the fields at 24, 28 and 46.
    // Changing one copy alone would leave two headers that contradict each other, and the file
    // could be refused for that reason instead.
    for (std::size_t at = 0; (at = zip.find("PK\x01\x02", at)) != std::string::npos; at += 4)
        if (zip.compare(at + 46, read16(at + 28), name) == 0)
            put(at + 24);
    return zip;
}

// One kind of bad template. `make` receives the path and creates the file there, or does nothing
// for the row about a missing file.
struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    OpenLimits limits;
    const char* expected;   // in the error text, besides the file's path
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.name;
}

class Refusing : public testing::TestWithParam<Case> {};

TEST_P(Refusing, RaisesDocxErrorNamingTheFile)
{
    const Case& row = GetParam();
    TempDir folder;
    const std::filesystem::path file = folder / u8"範本.docx";
    row.make(file);
    // Listed after `make`, so the bad file itself belongs to the expected state and only something
    // added or removed by opening shows up as a difference.
    const std::vector<std::string> before = word_test::listing(folder.path());
    try {
        WordDocument::open(file, row.limits);
        // FAIL returns from the test at once, and it does not throw, so the handler below sees
        // only errors from opening.
        FAIL() << "opened";
    } catch (const tessivar::DocxError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("無法開啟範本 " + tessivar::utf8_of(file)), std::string::npos) << text;
        EXPECT_NE(text.find(row.expected), std::string::npos) << text;
    }
    EXPECT_EQ(word_test::listing(folder.path()), before);
}

// Starts from a fresh valid template each time, so a row differs from a good file only by what
// `change` does to the map.
word_test::Parts with(std::function<void(word_test::Parts&)> change)
{
    word_test::Parts parts = word_test::template_parts("<w:p/>");
    change(parts);
    return parts;
}

// A template also holding the entry `name`, whose bytes a naive unzip would write to where the name points.
std::function<void(const std::filesystem::path&)> holding_entry(std::string name)
{
    // The name is captured by value because the returned function is stored in the table and
    // outlives this call. The inner lambda may capture by reference, since `with` runs it before
    // returning.
    return [name](const std::filesystem::path& file) {
        word_test::write_zip(file, with([&](auto& parts) { parts[name] = "<x/>"; }));
    };
}

// The rows hold functions, so no file is written until a test runs. The template has eight parts,
// which is why a limit of 5 refuses it.
const Case cases[] = {
    {"not_a_zip", [](const auto& file) { support::write_file(file, "just some text, not a zip"); }, {},
     "不是 ZIP 檔案"},
    {"missing_file", [](const auto&) {}, {}, "檔案不存在"},
    {"no_main_document",
     [](const auto& file) { word_test::write_zip(file, with([](auto& parts) { parts.erase("word/document.xml"); })); }, {},
     "組件 word/document.xml：不存在"},
    {"main_document_not_xml",
     [](const auto& file) {
         word_test::write_zip(file, with([](auto& parts) { parts["word/document.xml"] = "<w:document><w:body>"; }));
     },
     {}, "組件 word/document.xml：XML 格式錯誤"},
    {"main_document_not_wordml",
     [](const auto& file) {
         // Well-formed XML, so it gets past the parser and has to be refused for its root element.
         word_test::write_zip(file, with([](auto& parts) { parts["word/document.xml"] = "<html><body/></html>"; }));
     },
     {}, "不是 Word 文件的內容"},
    {"part_declared_past_the_cap",
     [](const auto& file) {
         // 65 MiB, or 68157440 bytes, has to lie above the default cap for one part. Zeros deflate
         // to very little, so the file on disk stays small.
         word_test::write_zip(file, with([](auto& parts) { parts["word/media/bomb.bin"] = std::string(65u << 20, '\0'); }));
     },
     {}, "組件 word/media/bomb.bin：解壓後大於上限"},
    {"part_lying_about_its_size",
     [](const auto& file) {
         // The part really holds 4 MiB, but its headers are then changed to say 100 bytes, which
         // is under the row's cap of 1 MiB. A check of the stated size alone would let it through.
         // The expected text is just the part name, so the test does not fix which check refuses
         // it.
         word_test::write_zip(file, with([](auto& parts) { parts["word/media/bomb.bin"] = std::string(4u << 20, '\0'); }));
         support::write_file(file, lie_about_size(support::read_file(file), "word/media/bomb.bin", 100));
     },
     {.max_part_size = 1u << 20}, "word/media/bomb.bin"},
    {"total_past_the_cap", [](const auto& file) { word_test::write_zip(file, with([](auto&) {})); },
     {.max_total_size = 1000}, "總大小大於上限 1000 位元組"},
    {"too_many_entries", [](const auto& file) { word_test::write_zip(file, with([](auto&) {})); },
     {.max_parts = 5}, "ZIP 項目超過 5 個"},
    {"entry_climbing_out", holding_entry("../../x"), {}, "組件 ../../x：名稱不安全（不可含 . 或 .. 路徑段落）"},
    {"entry_climbing_out_of_its_folder", holding_entry("word/../../x"), {},
     "組件 word/../../x：名稱不安全（不可含 . 或 .. 路徑段落）"},
    {"entry_in_the_current_folder", holding_entry("word/./x.xml"), {},
     "組件 word/./x.xml：名稱不安全（不可含 . 或 .. 路徑段落）"},
    {"entry_climbing_out_with_backslashes", holding_entry("..\\..\\x"), {},
     "組件 ..\\..\\x：名稱不安全（不可含 \\）"},
    {"entry_absolute", holding_entry("/tmp/x"), {}, "組件 /tmp/x：名稱不安全（不可以 / 開頭）"},
    {"entry_on_a_drive", holding_entry("C:x"), {}, "組件 C:x：名稱不安全（不可以磁碟機代號開頭）"},
    {"entry_absolute_on_a_drive", holding_entry("C:/x"), {}, "組件 C:/x：名稱不安全（不可以磁碟機代號開頭）"},
    {"entry_with_an_empty_segment", holding_entry("word//document.xml"), {},
     "組件 word//document.xml：名稱不安全（不可含空的路徑段落）"},
};

// The row names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(BadTemplates, Refusing, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& case_info) { return std::string(case_info.param.name); });

TEST(Opening, FindsTheMainDocumentThroughThePackageRelationships)
{
    TempDir folder;
    word_test::Parts parts = word_test::template_parts(R"(<w:p><w:r><w:t>main</w:t></w:r></w:p>)");
    // A part's relationships sit in a _rels folder beside it under its own name, so they move
    // together with it. The content types still name word/document.xml, so looking the main part
    // up there would lead to a part that is gone.
    parts["word/main.xml"] = parts["word/document.xml"];
    parts.erase("word/document.xml");
    parts["word/_rels/main.xml.rels"] = parts["word/_rels/document.xml.rels"];
    parts.erase("word/_rels/document.xml.rels");
    parts["_rels/.rels"] =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/word/main.xml"/>)"
        R"(</Relationships>)";
    word_test::write_zip(folder / "t.docx", parts);

    WordDocument document = WordDocument::open(folder / "t.docx");
    ASSERT_EQ(document.paragraphs().size(), 1u);
    EXPECT_EQ(document.paragraphs().front().text(), "main");
    document.add_table(1, 1).set_style("Table Grid");   // styles found through word/_rels/main.xml.rels
}

TEST(Opening, KeepsWhitespaceOnlyText)
{
    TempDir folder;
    // The middle run holds only a space. A parser that drops whitespace-only text would make this
    // "ab".
    WordDocument document = WordDocument::open(
        word_test::write_template(folder, R"(<w:p><w:r><w:t>a</w:t></w:r><w:r><w:t xml:space="preserve"> </w:t></w:r><w:r><w:t>b</w:t></w:r></w:p>)"));
    EXPECT_EQ(document.paragraphs().front().text(), "a b");
}

}  // namespace
