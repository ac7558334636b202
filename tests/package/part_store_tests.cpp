// The part store: what it refuses to read and why, and parts found as part names compare.

#include <support/files.hpp>
#include <support/list_file.hpp>
#include <support/temp_dir.hpp>
#include <support/zip_part.hpp>

#include <toolkit/package/limits.hpp>
#include <toolkit/package/package_error.hpp>
#include <toolkit/package/part_store.hpp>

#include <toolkit/platform/utf8_path.hpp>

#include <gtest/gtest.h>
#include <zip.h>

#include <functional>
#include <memory>
#include <random>
#include <stdexcept>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

using tessivar::package::Limits;
using tessivar::package::PackageError;
using tessivar::package::PartStore;

// A real workbook of one row, as libxlsxwriter writes it.
std::filesystem::path write_real_list(const support::TempDir& folder)
{
    const std::filesystem::path list = folder / u8"清單.xlsx";
    support::write_list(list, {{"TWI123456B", "X"}});
    return list;
}

std::string read_error(const std::filesystem::path& file, const Limits& limits)
{
    try {
        PartStore::read(file, limits);
    } catch (const PackageError& error) {
        return error.what();
    }
    ADD_FAILURE() << "read without a PackageError";
    return {};
}

TEST(PartStore, RefusesWhatIsNoPackageOrBreaksALimit)
{
    const support::TempDir folder;
    const std::filesystem::path list = write_real_list(folder);
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        Limits limits;
        const char* expected;  // in the text
    } cases[] = {
        {"missing file", [](const auto&) {}, {}, "檔案不存在"},
        {"a folder", [](const auto& file) { std::filesystem::create_directory(file); }, {}, "不是一般檔案"},
        {"empty file", [](const auto& file) { support::write_file(file, ""); }, {}, "不是 ZIP 檔案"},
        {"text file", [](const auto& file) { support::write_file(file, "TWI123456B\tX\n"); }, {}, "不是 ZIP 檔案"},
        {"OLE compound file",
         [](const auto& file) { support::write_file(file, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(504, '\0')); },
         {}, "已加密"},
        {"file past its cap", [&](const auto& file) { std::filesystem::copy_file(list, file); },
         {.max_file_size = 100}, "檔案大於上限 100 位元組"},
        {"more entries than allowed", [&](const auto& file) { std::filesystem::copy_file(list, file); },
         {.max_parts = 3}, "ZIP 項目超過 3 個"},
        {"part past its cap", [&](const auto& file) { std::filesystem::copy_file(list, file); },
         {.max_part_size = 100}, "：解壓後大於上限 100 位元組"},
        {"parts together past the total cap", [&](const auto& file) { std::filesystem::copy_file(list, file); },
         {.max_total_size = 1000}, "解壓後的總大小大於上限 1000 位元組"},
        {"a part twice but for case",
         [&](const auto& file) { support::copy_zip_with_part(list, file, "XL/Workbook.xml", "<workbook/>"); }, {},
         "組件 XL/Workbook.xml：在 ZIP 中重複出現"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::filesystem::path file = folder / (std::string(row.name) + ".xlsx");
        row.make(file);
        const std::string text = read_error(file, row.limits);
        EXPECT_NE(text.find(row.expected), std::string::npos) << text;
    }
}

TEST(PartStore, RefusesOnRequestANameThatWouldUnzipElsewhereOrAsAnotherPart)
{
    const support::TempDir folder;
    const std::filesystem::path list = write_real_list(folder);
    const struct {
        const char* entry;
        const char* expected;  // the whole text, "" when the name is sound
    } cases[] = {
        {"xl/media/", ""},
        {"xl/a..b/c.xml", ""},
        {"xl/.hidden.xml", ""},
        {"../../x", "組件 ../../x：名稱不安全（不可含 . 或 .. 路徑段落）"},
        {"xl/../../x", "組件 xl/../../x：名稱不安全（不可含 . 或 .. 路徑段落）"},
        {"xl/./x.xml", "組件 xl/./x.xml：名稱不安全（不可含 . 或 .. 路徑段落）"},
        {"xl/..", "組件 xl/..：名稱不安全（不可含 . 或 .. 路徑段落）"},
        {"..\\..\\x", "組件 ..\\..\\x：名稱不安全（不可含 \\）"},
        {"/tmp/x", "組件 /tmp/x：名稱不安全（不可以 / 開頭）"},
        {"C:x", "組件 C:x：名稱不安全（不可以磁碟機代號開頭）"},
        {"c:/x", "組件 c:/x：名稱不安全（不可以磁碟機代號開頭）"},
        {"xl//workbook.xml", "組件 xl//workbook.xml：名稱不安全（不可含空的路徑段落）"},
        {"xl/media//", "組件 xl/media//：名稱不安全（不可含空的路徑段落）"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.entry);
        const std::filesystem::path file = folder / "entry.xlsx";
        std::filesystem::remove(file);
        support::copy_zip_with_part(list, file, row.entry, "<x/>");
        const PartStore store = PartStore::read(file);  // read as it is: only a package to be written again asks
        try {
            store.refuse_unsafe_names();
            EXPECT_STREQ(row.expected, "") << "refused nothing";
        } catch (const PackageError& error) {
            EXPECT_EQ(std::string(error.what()), row.expected);
        }
    }
}

TEST(PartStore, FindsPartsWithoutCaseOrLeadingSlash)
{
    const support::TempDir folder;
    const std::filesystem::path list = write_real_list(folder);
    PartStore store = PartStore::read(list);

    EXPECT_TRUE(store.contains("/XL/Workbook.xml"));
    EXPECT_EQ(store.bytes("/XL/Workbook.xml"), support::read_zip_part(list, "xl/workbook.xml"));
    EXPECT_STREQ(store.xml("xl/WORKBOOK.xml").document_element().name(), "workbook");
    EXPECT_FALSE(store.contains("xl/workbook"));
    try {
        store.bytes("xl/missing.xml");
        ADD_FAILURE() << "a missing part was found";
    } catch (const PackageError& error) {
        EXPECT_STREQ(error.what(), "組件 xl/missing.xml：不存在");
    }
}

TEST(PartStore, NamesThePartThatIsNotXml)
{
    const support::TempDir folder;
    const std::filesystem::path broken = folder / "broken.xlsx";
    support::copy_zip_with_part(write_real_list(folder), broken, "xl/styles.xml", "<styleSheet><fonts>");
    PartStore store = PartStore::read(broken);
    try {
        store.xml("xl/styles.xml");
        ADD_FAILURE() << "a broken part parsed";
    } catch (const PackageError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("組件 xl/styles.xml：XML 格式錯誤（位置 ")) << error.what();
    }
}

// `levels` elements, each inside the one before.
std::string nested_elements(std::size_t levels)
{
    std::string xml;
    for (std::size_t i = 0; i < levels; ++i)
        xml += "<a>";
    for (std::size_t i = 0; i < levels; ++i)
        xml += "</a>";
    return xml;
}

TEST(PartStore, RefusesXmlNestedPastTheDepthCap)
{
    const support::TempDir folder;
    const std::filesystem::path list = write_real_list(folder);
    const struct {
        std::size_t levels;
        bool parses;
    } cases[] = {
        {tessivar::package::max_xml_depth, true},
        {tessivar::package::max_xml_depth + 1, false},
        {200'000, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.levels);
        const std::filesystem::path nested = folder / ("nested " + std::to_string(row.levels) + ".xlsx");
        support::copy_zip_with_part(list, nested, "xl/styles.xml", nested_elements(row.levels));
        PartStore store = PartStore::read(nested);
        try {
            store.xml("xl/styles.xml");
            EXPECT_TRUE(row.parses) << "parsed";
        } catch (const PackageError& error) {
            EXPECT_FALSE(row.parses) << error.what();
            EXPECT_EQ(std::string(error.what()),
                      "組件 xl/styles.xml：XML 巢狀層數超過上限 " + std::to_string(tessivar::package::max_xml_depth));
        }
    }
}

TEST(PartStore, WritesUnchangedPartsAsTheyWereRead)
{
    const support::TempDir folder;
    const std::filesystem::path list = write_real_list(folder);
    const std::filesystem::path copy = folder / "copy.xlsx";
    PartStore::read(list).write(copy);

    const std::vector<std::string> names = support::zip_entry_names(list);
    EXPECT_EQ(support::zip_entry_names(copy), names);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(support::read_zip_part(copy, name), support::read_zip_part(list, name));
    }
}

struct DiscardArchive {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, DiscardArchive>;

Archive open_zip(const std::filesystem::path& file, int flags)
{
    int code = 0;
    Archive archive(zip_open(tessivar::utf8_of(file).c_str(), flags, &code));
    if (!archive)
        throw std::runtime_error("cannot open " + tessivar::utf8_of(file) + " as a zip");
    return archive;
}

// An entry as it lies in the zip: its compressed bytes and its compression method.
struct CompressedEntry {
    std::string bytes;
    zip_int32_t method = 0;
    bool operator==(const CompressedEntry&) const = default;
};

CompressedEntry compressed_entry(const std::filesystem::path& file, const std::string& name)
{
    const Archive archive = open_zip(file, ZIP_RDONLY);
    zip_stat_t stat;
    if (zip_stat(archive.get(), name.c_str(), 0, &stat) != 0)
        throw std::runtime_error(tessivar::utf8_of(file) + " has no entry " + name);
    zip_file_t* opened = zip_fopen(archive.get(), name.c_str(), ZIP_FL_COMPRESSED);
    if (!opened)
        throw std::runtime_error("cannot read " + name + " of " + tessivar::utf8_of(file));
    CompressedEntry entry{.bytes = std::string(stat.comp_size, '\0'), .method = stat.comp_method};
    const zip_int64_t read = zip_fread(opened, entry.bytes.data(), entry.bytes.size());
    zip_fclose(opened);
    if (read != static_cast<zip_int64_t>(entry.bytes.size()))
        throw std::runtime_error("short read of " + name + " of " + tessivar::utf8_of(file));
    return entry;
}

// A package whose parts were compressed unlike the store compresses a changed part: a large
// part deflated at the fastest level, one stored and one at the best level.
std::filesystem::path write_unusually_compressed(const support::TempDir& folder)
{
    const std::filesystem::path file = folder / "template.docx";
    std::string styles = "<?xml version=\"1.0\"?><styles>";
    for (int style = 0; style < 2000; ++style)
        styles += "<style id=\"s" + std::to_string(style) + "\" size=\"" + std::to_string(style % 37) + "\"/>";
    styles += "</styles>";
    const struct {
        const char* name;
        std::string content;
        zip_int32_t method;
        zip_uint32_t level;
    } parts[] = {
        {"word/styles.xml", styles, ZIP_CM_DEFLATE, 1},
        {"word/media/image1.png", std::string(3000, 'p'), ZIP_CM_STORE, 0},
        {"word/document.xml", "<?xml version=\"1.0\"?><document><body>template</body></document>", ZIP_CM_DEFLATE, 9},
    };
    Archive archive = open_zip(file, ZIP_CREATE | ZIP_EXCL);
    for (const auto& part : parts) {
        zip_source_t* source = zip_source_buffer(archive.get(), part.content.data(), part.content.size(), 0);
        const zip_int64_t index = zip_file_add(archive.get(), part.name, source, ZIP_FL_ENC_UTF_8);
        if (index < 0 ||
            zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), part.method, part.level) < 0)
            throw std::runtime_error("cannot add " + std::string(part.name));
    }
    if (zip_close(archive.get()) < 0)
        throw std::runtime_error("cannot write " + tessivar::utf8_of(file));
    static_cast<void>(archive.release());
    return file;
}

TEST(PartStore, CopiesUnchangedPartsStillCompressedAndDeflatesChangedOnes)
{
    const support::TempDir folder;
    const std::filesystem::path read = write_unusually_compressed(folder);
    const std::filesystem::path written = folder / "report.docx";
    PartStore store = PartStore::read(read);
    store.xml("word/document.xml").document_element().child("body").text().set("報告");
    store.mark_changed("word/document.xml");
    store.write(written);

    EXPECT_EQ(support::zip_entry_names(written),
              (std::vector<std::string>{"word/styles.xml", "word/media/image1.png", "word/document.xml"}));
    for (const char* unchanged : {"word/styles.xml", "word/media/image1.png"}) {
        SCOPED_TRACE(unchanged);
        EXPECT_EQ(compressed_entry(written, unchanged), compressed_entry(read, unchanged));
        EXPECT_EQ(support::read_zip_part(written, unchanged), support::read_zip_part(read, unchanged));
    }
    EXPECT_EQ(compressed_entry(written, "word/document.xml").method, ZIP_CM_DEFLATE);
    EXPECT_EQ(support::read_zip_part(written, "word/document.xml"),
              "<?xml version=\"1.0\"?><document><body>報告</body></document>");
}

// 400 KB of letters that deflating cannot shrink much, so that a package holding them is written
// in more than one buffer's worth, with libzip seeking back to finish each entry's header.
const std::string& incompressible_text()
{
    static const std::string text = [] {
        std::mt19937 noise(7);
        std::string letters;
        for (int letter = 0; letter < 400'000; ++letter)
            letters += static_cast<char>('a' + noise() % 26);
        return letters;
    }();
    return text;
}

PartStore store_with_a_large_changed_part(const std::filesystem::path& read)
{
    PartStore store = PartStore::read(read);
    store.xml("word/document.xml").document_element().child("body").text().set(incompressible_text().c_str());
    store.mark_changed("word/document.xml");
    return store;
}

TEST(PartStore, WritesStraightToItsFileAndNeverOverAnything)
{
    const support::TempDir folder;
    const std::filesystem::path read = write_unusually_compressed(folder);
    const PartStore store = store_with_a_large_changed_part(read);
    const std::filesystem::path written = folder / u8"報告.docx";
    store.write(written);
    EXPECT_EQ(support::names_in(folder.path()), (std::set<std::string>{"template.docx", "報告.docx"}));
    EXPECT_EQ(support::read_zip_part(written, "word/document.xml"),
              "<?xml version=\"1.0\"?><document><body>" + incompressible_text() + "</body></document>");
    EXPECT_EQ(compressed_entry(written, "word/styles.xml"), compressed_entry(read, "word/styles.xml"));

    support::write_file(folder / "taken.docx", "the user's");
    EXPECT_THROW(store.write(folder / "taken.docx"), PackageError);
    EXPECT_EQ(support::read_file(folder / "taken.docx"), "the user's");
}

#ifndef _WIN32
// The system stops the write midway (here by a file size limit, as a full disk would): the
// reason is told and the half-written file is gone.
TEST(PartStore, AWriteTheSystemStopsLeavesNothing)
{
    const support::TempDir folder;
    const std::filesystem::path read = write_unusually_compressed(folder);
    const PartStore store = store_with_a_large_changed_part(read);

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit before = limit;
    limit.rlim_cur = 100'000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::string reason;
    try {
        store.write(folder / "report.docx");
    } catch (const PackageError& error) {
        reason = error.what();
    }
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_NE(reason.find("File too large"), std::string::npos) << reason;
    EXPECT_EQ(support::names_in(folder.path()), (std::set<std::string>{"template.docx"}));
}
#endif

}  // namespace
