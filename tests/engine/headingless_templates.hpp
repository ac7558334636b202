#pragma once
// Copies of the shipped template whose heading placeholder "$$$A1$$$" stands in no paragraph of the
// body: deleted, moved into a text box, or moved into a table cell. A report from one of them would
// have nowhere to put the patents' tables.

#include <engine/job/job.hpp>

#include <support/zip_part.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace engine_test {

struct HeadinglessTemplate {
    const char* name;
    std::string document_xml;  // the template's main part
};

inline std::vector<HeadinglessTemplate> headingless_templates()
{
    const std::string shipped =
        support::read_zip_part(morlain::current_environment().default_template, "word/document.xml");
    const std::string placeholder_text = "<w:t>$$$A1$$$</w:t>";
    const auto with = [&](const std::string& in_its_place, const std::string& before_section = "") {
        std::string xml = shipped;
        xml.replace(xml.find(placeholder_text), placeholder_text.size(), in_its_place);
        xml.insert(xml.find("<w:sectPr"), before_section);
        return xml;
    };
    const std::string text_box =
        R"(<w:pict><v:shape xmlns:v="urn:schemas-microsoft-com:vml" style="width:200pt;height:40pt"><v:textbox>)"
        R"(<w:txbxContent><w:p><w:r><w:t>$$$A1$$$</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict>)";
    const std::string table =
        R"(<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w="5000"/></w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w="5000" w:type="dxa"/></w:tcPr>)"
        R"(<w:p><w:r><w:t>$$$A1$$$</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)";
    return {
        {"deleted", with("<w:t>檢索前案</w:t>")},
        {"in a text box", with(text_box)},
        {"in a table cell", with("<w:t/>", table)},
    };
}

// Writes the shipped template with `document_xml` as its main part to `target`.
inline void write_template_with(const std::filesystem::path& target, const std::string& document_xml)
{
    support::copy_zip_with_part(morlain::current_environment().default_template, target, "word/document.xml",
                                document_xml);
}

}  // namespace engine_test
