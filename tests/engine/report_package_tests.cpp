// Reports as a strict word processor reads them: made from the shipped
// template, from that template as LibreOffice saves it, and from small
// packages such as minimal writers make, then checked part by part.

#include "report_parts.hpp"
#include "sample_patent_table.hpp"

#include <engine/job/job.hpp>
#include <engine/report/report.hpp>

#include <support/files.hpp>
#include <support/images.hpp>
#include <support/libreoffice.hpp>
#include <support/package_check.hpp>
#include <support/temp_dir.hpp>
#include <support/zip_part.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>

namespace {

using namespace std::chrono_literals;

// Makes reports from several kinds of template and puts each through the same checks of package,
// tables, cell widths and properties. Templates come from three places: the shipped file, that
// file converted by LibreOffice, and packages put together here as a map from part name to
// content. The path is the same for all: a template file goes to expect_sound_report, which has
// report_from fill, stamp and save it, and then compares the result with the template and with the
// fixed job time. A last test looks at drawing ids across the header and the body.
const std::filesystem::path shipped_template = morlain::current_environment().default_template;
const std::chrono::system_clock::time_point job_time = std::chrono::sys_days{2026y / std::chrono::March / 5} + 8h + 30min;
// This is job_time as the properties spell it, in UTC and to the second, so the two constants have
// to be changed together.
constexpr const char* job_time_text = "2026-03-05T08:30:00Z";

const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
const std::string w_namespace = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";
// Each piece begins with a space because the whole is appended directly after w_namespace inside a
// start tag.
const std::string drawing_namespaces =
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture")";
const std::string relationship_type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The kind is put after the officeDocument base address, so this serves just the relationship
// types under that base. Nothing is escaped, so the arguments must be free of quotes, ampersands
// and angle brackets.
std::string relationship(const std::string& id, const std::string& kind, const std::string& target)
{
    return R"(<Relationship Id=")" + id + R"(" Type=")" + relationship_type + kind + R"(" Target=")" + target + R"("/>)";
}

struct MinimalTemplate {
    bool header_picture = false;
    std::optional<std::string> creator{};   // a core properties part naming this creator; none without one
};

// A package as small as a minimal writer makes it: the main part with the placeholders, the
// styles with "Table Grid", and on request a header holding a picture (drawing id 1, as a word
// processor numbers its first) and core properties.
std::map<std::string, std::string> minimal_template(const MinimalTemplate& kind, const std::filesystem::path& picture)
{
    // The strings for content types, relationships and the section are gathered first and closed
    // further down, so the optional blocks can add to them. Ids need to be unique within one .rels
    // part only, which is why rId1 can occur in several.
    std::map<std::string, std::string> parts;
    std::string types = declaration + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                        R"(<Default Extension="xml" ContentType="application/xml"/>)"
                        R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
                        R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)";
    std::string package_relationships = relationship("rId1", "officeDocument", "word/document.xml");
    std::string document_relationships = relationship("rId1", "styles", "styles.xml");
    // An A4 page in twips with margins of one inch: 11906 less twice 1440 leaves 9026 for the
    // text.
    std::string section = R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" w:header="720" w:footer="720" w:gutter="0"/></w:sectPr>)";

    if (kind.header_picture) {
        types += R"(<Default Extension="png" ContentType="image/png"/>)"
                 R"(<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>)";
        document_relationships += relationship("rId2", "header", "header1.xml");
        // The schema wants header references before the page size inside w:sectPr, so the element
        // goes in ahead of w:pgSz and is not appended.
        section.insert(section.find("<w:pgSz"), R"(<w:headerReference w:type="default" r:id="rId2"/>)");
        // The extent of 720000 by 360000 EMU is 2 by 1 cm and has the 2:1 shape of the 20 by 10
        // pixel logo the tests write. The docPr id of 1 is what
        // HeaderPictureKeepsItsIdAndTheBodysPicturesTakeTheNextOnes counts on.
        parts["word/header1.xml"] =
            declaration + "<w:hdr " + w_namespace + drawing_namespaces + "><w:p><w:r><w:drawing>"
            R"(<wp:inline distT="0" distB="0" distL="0" distR="0"><wp:extent cx="720000" cy="360000"/>)"
            R"(<wp:effectExtent l="0" t="0" r="0" b="0"/><wp:docPr id="1" name="Logo"/><wp:cNvGraphicFramePr/>)"
            R"(<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic>)"
            R"(<pic:nvPicPr><pic:cNvPr id="1" name="Logo"/><pic:cNvPicPr/></pic:nvPicPr>)"
            R"(<pic:blipFill><a:blip r:embed="rId1"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>)"
            R"(<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="720000" cy="360000"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr>)"
            R"(</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p></w:hdr>)";
        // The header has a relationship part of its own, and r:embed="rId1" is looked up there,
        // not among the document's relationships, where rId1 is the styles. The target is relative
        // to word/, so it leads to word/media/image1.png.
        parts["word/_rels/header1.xml.rels"] =
            declaration + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
            relationship("rId1", "image", "media/image1.png") + "</Relationships>";
        // The picture is read at this point, so its file must exist before the call; without
        // header_picture the argument isn't touched.
        parts["word/media/image1.png"] = support::read_file(picture);
    }
    if (kind.creator) {
        types += R"(<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>)";
        // Written out by hand because the type of the core properties has another base address
        // than the one relationship() puts in front. It belongs to the package's relationships,
        // where rId1 is already the main part.
        package_relationships += R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>)";
        // The created date is years before job_time and there is no modified date or last editor,
        // so a report from this template has one property to overwrite and two to add. The creator
        // goes in unescaped.
        parts["docProps/core.xml"] =
            declaration +
            R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties")"
            R"( xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/")"
            R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><dc:creator>)" + *kind.creator +
            R"(</dc:creator><dcterms:created xsi:type="dcterms:W3CDTF">2013-12-23T23:15:00Z</dcterms:created></cp:coreProperties>)";
    }

    parts["[Content_Types].xml"] = types + "</Types>";
    parts["_rels/.rels"] = declaration + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
                           package_relationships + "</Relationships>";
    parts["word/_rels/document.xml.rels"] =
        declaration + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
        document_relationships + "</Relationships>";
    // The table style is based on TableNormal, whose left and right cell margins are 108 twips.
    // The borders' size is in eighths of a point, so 4 is a line of half a point.
    parts["word/styles.xml"] =
        declaration + "<w:styles " + w_namespace + ">"
        R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
        R"(<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/>)"
        R"(<w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/>)"
        R"(<w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style>)"
        R"(<w:style w:type="table" w:styleId="TableGrid"><w:name w:val="Table Grid"/><w:basedOn w:val="TableNormal"/>)"
        R"(<w:tblPr><w:tblBorders><w:top w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
        R"(<w:left w:val="single" w:sz="4" w:space="0" w:color="auto"/><w:bottom w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
        R"(<w:right w:val="single" w:sz="4" w:space="0" w:color="auto"/><w:insideH w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
        R"(<w:insideV w:val="single" w:sz="4" w:space="0" w:color="auto"/></w:tblBorders></w:tblPr></w:style></w:styles>)";
    // Without a picture anywhere, the main part binds no more than a minimal writer needs.
    parts["word/document.xml"] =
        declaration + "<w:document " + w_namespace + (kind.header_picture ? drawing_namespaces : "") + "><w:body>"
        R"(<w:p><w:r><w:t>專利檢索報告</w:t></w:r></w:p>)"
        R"(<w:p><w:r><w:t>報告日期：$$$D1$$$ 年 $$$D2$$$ 月 $$$D3$$$ 日</w:t></w:r></w:p>)"
        R"(<w:p><w:r><w:t>$$$A1$$$</w:t></w:r></w:p>)" +
        section + "</w:body></w:document>";
    return parts;
}

// The creator the template's core properties name, or none.
std::optional<std::string> creator_of(const std::filesystem::path& docx)
{
    const std::string core = engine_test::package_part_of_kind(docx, "core-properties");
    // package_part_of_kind gives "" when no relationship of that kind exists, and a template
    // without core properties is a valid case here, not a failure.
    if (core.empty())
        return std::nullopt;
    const pugi::xml_document properties = support::read_xml_part(docx, core);
    const pugi::xml_node creator = properties.document_element().child("dc:creator");
    // A creator element without text gives an empty string, which differs from nullopt, so a
    // report that adds an empty creator to a template without one is noticed.
    return creator ? std::optional<std::string>(creator.text().get()) : std::nullopt;
}

// A report with an ordinary and a design patent, each with its drawing, filled and stamped.
std::filesystem::path report_from(const std::filesystem::path& template_path, const support::TempDir& folder)
{
    // The drawing is written before the first append_patent, which gets its path. It lands in the
    // same folder as the report and, for one test, the template.
    support::write_image(folder / "drawing.png", 800, 600);
    morlain::Report report = morlain::Report::open(template_path);
    bool first = true;
    for (const char* number : {"TWI123456B", "TWD212345S"}) {
        // The last argument asks for a page break before the table, which the first patent goes
        // without.
        report.append_patent(engine_test::sample_patent_table(number, folder / "drawing.png", !first));
        first = false;
    }
    // The date fills the placeholders in the text and the time goes into the properties; they are
    // separate settings, and both name 5 March 2026.
    report.finish({.date = std::chrono::year{2026} / std::chrono::March / std::chrono::day{5}, .time = job_time});
    return report.save(folder.path(), morlain::report_name);
}

// What every report must be, whatever its template: sound in every part, its cells as wide as
// the columns they span, and its properties the job's.
void expect_sound_report(const std::filesystem::path& template_path)
{
    support::TempDir folder;
    const std::filesystem::path report = report_from(template_path, folder);
    // Compared with an empty list instead of asking for its size, so a failure prints the faults
    // themselves.
    EXPECT_EQ(support::package_faults(report), std::vector<std::string>{});

    const pugi::xml_document body = support::read_xml_part(report, "word/document.xml");
    EXPECT_EQ(body.select_nodes("//w:tbl").size(), 2u);
    // One picture for each patent. The header's picture is in a part of its own and doesn't count
    // here.
    EXPECT_EQ(body.select_nodes("//wp:inline").size(), 2u);
    EXPECT_EQ(engine_test::cells_off_their_grid(body), std::vector<std::string>{});

    for (const char* date : {"dcterms:created", "dcterms:modified"}) {
        SCOPED_TRACE(date);
        const engine_test::CoreProperty property = engine_test::core_property(report, date);
        EXPECT_EQ(property.text, job_time_text);
        EXPECT_EQ(property.type, "dcterms:W3CDTF");
    }
    EXPECT_EQ(engine_test::core_property(report, "cp:lastModifiedBy").text, morlain::report_editor);
    // For the package without document properties both sides are nullopt: its report gains a core
    // part for the dates, yet no creator may turn up in it.
    EXPECT_EQ(creator_of(report), creator_of(template_path)) << "the creator is the template's";
    // A template may lack extended properties, as the minimal packages do, and then there is no
    // page count to look for.
    if (const std::string app = engine_test::package_part_of_kind(report, "extended-properties"); !app.empty()) {
        EXPECT_TRUE(support::read_xml_part(report, app).document_element().child("Pages").empty());
    }
}

TEST(ReportPackage, EveryKindOfTemplateGivesASoundReport)
{
    support::TempDir folder;
    support::write_image(folder / "logo.png", 20, 10);
    const struct {
        const char* name;
        std::optional<MinimalTemplate> minimal;   // none: the shipped template
    } cases[] = {
        {"the shipped template", std::nullopt},
        {"a minimal package without document properties", MinimalTemplate{}},
        {"a minimal package with a header picture and a creator",
         MinimalTemplate{.header_picture = true, .creator = "王小明"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::filesystem::path template_path = shipped_template;
        if (row.minimal) {
            // The row's name doubles as the file name, so it must stay distinct and free of
            // characters a path can't hold.
            template_path = folder / (std::string(row.name) + ".docx");
            support::write_zip(template_path, minimal_template(*row.minimal, folder / "logo.png"));
        }
        expect_sound_report(template_path);
    }
}

TEST(ReportPackage, TemplateSavedByLibreOfficeGivesASoundReport)
{
    if (const auto missing = support::missing_programs({"soffice"}))
        GTEST_SKIP() << *missing << ", so no template saved by LibreOffice can be made";
    support::TempDir folder;
    // The converted file keeps its name but goes into the temporary folder, so the shipped
    // template isn't overwritten.
    ASSERT_EQ(support::convert_with_libreoffice(folder.path(), shipped_template, "docx:MS Word 2007 XML"), 0);
    const std::filesystem::path saved = folder / shipped_template.filename();
    // An exit code of 0 doesn't prove that a file was written, and the checks below need one to
    // open.
    ASSERT_TRUE(std::filesystem::exists(saved));
    // LibreOffice's output is checked before a report is made from it, so a fault it already had
    // isn't put down to the report.
    EXPECT_EQ(support::package_faults(saved), std::vector<std::string>{}) << "LibreOffice's own package";
    expect_sound_report(saved);
}

TEST(ReportPackage, HeaderPictureKeepsItsIdAndTheBodysPicturesTakeTheNextOnes)
{
    support::TempDir folder;
    support::write_image(folder / "logo.png", 20, 10);
    support::write_zip(folder / "header.docx", minimal_template({.header_picture = true}, folder / "logo.png"));
    const std::filesystem::path report = report_from(folder / "header.docx", folder);

    const pugi::xml_document header = support::read_xml_part(report, "word/header1.xml");
    EXPECT_STREQ(header.select_node("//wp:docPr").node().attribute("id").value(), "1");
    const pugi::xml_document body = support::read_xml_part(report, "word/document.xml");
    std::vector<std::string> drawing_ids;
    for (const pugi::xpath_node& drawing : body.select_nodes("//wp:inline")) {
        drawing_ids.push_back(drawing.node().child("wp:docPr").attribute("id").value());
        // Word's picture markup carries the id twice, on wp:docPr and on pic:cNvPr, and both must
        // take the new number.
        EXPECT_EQ(std::string(drawing.node().select_node(".//pic:cNvPr").node().attribute("id").value()),
                  drawing_ids.back());
    }
    // Numbering goes on after the highest id in use, here the header's 1, so the two patents'
    // drawings get 2 and 3 in document order. Counting from the body alone would give 1 a second
    // time.
    EXPECT_EQ(drawing_ids, (std::vector<std::string>{"2", "3"}));
}

}  // namespace
