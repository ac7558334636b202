/*
 * Reads from a Word report the second cell of the second row of each table directly under the
 * body.
 */
#include <support/report_tables.hpp>

#include <support/zip_part.hpp>

namespace support {

std::vector<std::string> report_table_numbers(const std::filesystem::path& report)
{
    const pugi::xml_document xml = read_xml_part(report, "word/document.xml");
    std::vector<std::string> found;
    // A table without that cell adds an empty string, so positions still match the tables.
    for (const pugi::xpath_node& table : xml.select_nodes("//w:body/w:tbl"))
        found.push_back(word_text(table.node().select_node("w:tr[2]/w:tc[2]").node()));
    return found;
}

}  // namespace support
