// The shipped resources as the build made them: the report template and the sample list.

#include <toolkit/excel/workbook_rows.hpp>

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>

namespace {

// The empty u8 literal joins the macro's literal and makes the whole of it char8_t, so the path is
// read as UTF-8 and not in the platform's narrow encoding. The two paths below are built from this
// one, so it must stay above them.
const std::filesystem::path resource_dir(u8"" PARVENDO_RESOURCE_DIR);
const std::filesystem::path template_file = resource_dir / u8"檢索報告 範本 001.docx";
const std::filesystem::path sample_list_file = resource_dir / u8"檢索專利公開號.xlsx";

// A twip is 1/1440 inch, so 4.45 cm is 2522.8 twips, rounded to 2523, and four cells make 10092.
constexpr int table_width_twips = 10092;  // 4 cells of 4.45 cm
// A4 is 210 by 297 mm: 11905.5 and 16837.8 twips, rounded.
constexpr int a4_width_twips = 11906;
constexpr int a4_height_twips = 16838;

// Discarding closes the archive without writing, which suits one opened only to be read.
struct ArchiveDiscarder {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The parts of a package file, read with libzip.
class PackageFile {
public:
    // Loads the whole file into memory and opens the archive on those bytes. The constructor
    // throws if libzip refuses them, so an object that exists has an open archive.
    explicit PackageFile(const std::filesystem::path& file)
    {
        std::ifstream stream(file, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        zip_error_t error;
        zip_error_init(&error);
        // The 0 tells libzip not to free the buffer. It makes no copy either, so bytes_ must
        // neither change nor go away while the archive is open.
        zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
        archive_.reset(source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr);
        if (!archive_) {
            // An archive that opened owns its source; after a failure the source is still ours to
            // free.
            zip_source_free(source);
            // The text belongs to the error object, so it is copied before zip_error_fini.
            const std::string reason = zip_error_strerror(&error);
            zip_error_fini(&error);
            throw std::runtime_error("libzip cannot open the package: " + reason);
        }
        zip_error_fini(&error);
    }

    // Returns the unpacked bytes of one part, and throws if the part is absent or cannot be read
    // in full.
    std::string part(const char* name) const
    {
        zip_stat_t stat;
        if (zip_stat(archive_.get(), name, 0, &stat) < 0)
            throw std::runtime_error(std::string("no part ") + name);
        std::string bytes(stat.size, '\0');
        const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen(archive_.get(), name, 0));
        // zip_fread gives the count read, or -1 on failure, so this one comparison catches both an
        // error and a short read.
        if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size()))
            throw std::runtime_error(std::string("cannot read part ") + name);
        return bytes;
    }

    void parse(const char* name, pugi::xml_document& document) const
    {
        const std::string text = part(name);
        // load_buffer works on its own copy, so the document stays valid after `text` is gone.
        if (!document.load_buffer(text.data(), text.size()))
            throw std::runtime_error(std::string("part is not XML: ") + name);
    }

private:
    // Declared before archive_ so that it is destroyed after it: the archive reads from these
    // bytes.
    std::string bytes_;
    std::unique_ptr<zip_t, ArchiveDiscarder> archive_;
};

// Joins the text of all runs, since one visible line may be split over several. The leading dot
// keeps the search inside this paragraph; without it the query would start at the document's root.
std::string paragraph_text(pugi::xml_node paragraph)
{
    std::string text;
    for (const auto& t : paragraph.select_nodes(".//w:t"))
        text += t.node().text().get();
    return text;
}

TEST(ResourcesTest, TemplateHoldsEachPlaceholderWholeInOneRun)
{
    const PackageFile package(template_file);
    pugi::xml_document document;
    package.parse("word/document.xml", document);

    // The query compares the whole text of a w:t. A placeholder split into "$$$" and "A1$$$" gives
    // no match, and one used twice gives two.
    for (const char* placeholder : {"$$$A1$$$", "$$$D1$$$", "$$$D2$$$", "$$$D3$$$"}) {
        SCOPED_TRACE(placeholder);
        const std::string query = std::string("//w:r/w:t[text()='") + placeholder + "']";
        EXPECT_EQ(document.select_nodes(query.c_str()).size(), 1u);
    }
    const auto heading = document.select_node("//w:body/w:p[.//w:t[text()='$$$A1$$$']]").node();
    EXPECT_EQ(paragraph_text(heading), "$$$A1$$$");
    const auto date_line = document.select_node("//w:body/w:p[.//w:t[text()='$$$D1$$$']]").node();
    EXPECT_EQ(paragraph_text(date_line), "報告日期：$$$D1$$$ 年 $$$D2$$$ 月 $$$D3$$$ 日");
}

TEST(ResourcesTest, TemplateIsA4WithRoomForTheTable)
{
    const PackageFile package(template_file);
    pugi::xml_document document;
    package.parse("word/document.xml", document);

    const auto body = document.select_node("/w:document/w:body").node();
    // The section properties that close the body apply to its last section, so they are expected
    // as the last child.
    const auto section = body.last_child();
    ASSERT_STREQ(section.name(), "w:sectPr");
    EXPECT_EQ(section.child("w:pgSz").attribute("w:w").as_int(), a4_width_twips);
    EXPECT_EQ(section.child("w:pgSz").attribute("w:h").as_int(), a4_height_twips);
    // The attribute may be left out, and portrait is then the default. The std::string makes this
    // compare text, not pointers.
    EXPECT_EQ(section.child("w:pgSz").attribute("w:orient").as_string("portrait"), std::string("portrait"));
    const auto margins = section.child("w:pgMar");
    // 11906 - 10092 leaves 1814 twips, about 3.2 cm, for the left and right margins together.
    EXPECT_GE(a4_width_twips - margins.attribute("w:left").as_int() - margins.attribute("w:right").as_int(), table_width_twips);
}

TEST(ResourcesTest, TemplateDefinesTableGridAndDefaultFonts)
{
    const PackageFile package(template_file);
    pugi::xml_document styles;
    package.parse("word/styles.xml", styles);

    // Found by its display name; the id, by which a document refers to a style, is checked
    // separately below.
    const auto grid = styles.select_node("/w:styles/w:style[w:name/@w:val='Table Grid']").node();
    ASSERT_TRUE(grid);
    EXPECT_STREQ(grid.attribute("w:type").value(), "table");
    EXPECT_STREQ(grid.attribute("w:styleId").value(), "TableGrid");
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        SCOPED_TRACE(side);
        // pugixml returns a null node for a missing child and an empty value from it, so an absent
        // border fails the comparison without a crash.
        EXPECT_STREQ(grid.child("w:tblPr").child("w:tblBorders").child(side).attribute("w:val").value(), "single");
    }
    EXPECT_TRUE(styles.select_node("/w:styles/w:style[@w:type='table' and @w:default='1']"));
    EXPECT_TRUE(styles.select_node("/w:styles/w:style[@w:type='paragraph' and @w:default='1']"));

    const auto run_defaults = styles.select_node("/w:styles/w:docDefaults/w:rPrDefault/w:rPr").node();
    EXPECT_STREQ(run_defaults.child("w:rFonts").attribute("w:eastAsia").value(), "標楷體");
    EXPECT_STREQ(run_defaults.child("w:rFonts").attribute("w:ascii").value(), "Calibri");
    EXPECT_STREQ(run_defaults.child("w:rFonts").attribute("w:hAnsi").value(), "Calibri");
    EXPECT_EQ(run_defaults.child("w:sz").attribute("w:val").as_int(), 24);  // half-points
}

TEST(ResourcesTest, SampleListReadsBackWithNumbersInColumnA)
{
    const auto rows = tessivar::excel::read_first_worksheet(sample_list_file);

    // Without this, an empty list would pass, as the loop would check nothing.
    ASSERT_FALSE(rows.empty());
    // regex_match needs the whole cell to fit. TWI123456B does: TW, the optional third letter I,
    // six digits, then B with no digit after it.
    const std::regex publication_number("[A-Z]{2}[A-Z]?[0-9]{6,}[A-Z][0-9]?");
    for (const auto& row : rows) {
        // Stops the test before row[0] and row[1] are read from a row of another width.
        ASSERT_EQ(row.size(), 2u);
        SCOPED_TRACE(row[0]);
        EXPECT_TRUE(std::regex_match(row[0], publication_number));  // the first row too: no header
        EXPECT_TRUE(row[1] == "X" || row[1] == "Y" || row[1] == "A");
    }
}

}  // namespace
