#pragma once
// Reading a written report's parts as a word processor finds them: the core
// properties through the package's relationships, cell widths against the grid.

#include <support/zip_part.hpp>

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace engine_test {

// The part the package's relationship of kind `kind` ("core-properties") names, or "".
inline std::string package_part_of_kind(const std::filesystem::path& report, const std::string& kind)
{
    const pugi::xml_document relationships = support::read_xml_part(report, "_rels/.rels");
    for (pugi::xml_node relationship : relationships.child("Relationships").children("Relationship")) {
        const std::string type = relationship.attribute("Type").value();
        if (type.ends_with("/" + kind)) {
            const std::string target = relationship.attribute("Target").value();
            return target.starts_with('/') ? target.substr(1) : target;
        }
    }
    return {};
}

// The text of the core property `name` ("dcterms:created") and, for a date, its xsi:type.
struct CoreProperty {
    std::string text;
    std::string type;
};
inline CoreProperty core_property(const std::filesystem::path& report, const char* name)
{
    const pugi::xml_document core = support::read_xml_part(report, package_part_of_kind(report, "core-properties"));
    const pugi::xml_node property = core.document_element().child(name);
    return {property.text().get(), property.attribute("xsi:type").value()};
}

// Every cell whose w:tcW is not the width of the grid columns it spans, as "table t row r cell c: w ≠ sum".
inline std::vector<std::string> cells_off_their_grid(const pugi::xml_document& document)
{
    std::vector<std::string> faults;
    std::size_t table_index = 0;
    for (const pugi::xpath_node& table : document.select_nodes("//w:tbl")) {
        std::vector<long long> grid;
        for (pugi::xml_node column : table.node().child("w:tblGrid").children("w:gridCol"))
            grid.push_back(column.attribute("w:w").as_llong());
        std::size_t row_index = 0;
        for (pugi::xml_node row : table.node().children("w:tr")) {
            std::size_t column = row.child("w:trPr").child("w:gridBefore").attribute("w:val").as_uint();
            std::size_t cell_index = 0;
            for (pugi::xml_node cell : row.children("w:tc")) {
                const std::size_t span = std::max(1u, cell.child("w:tcPr").child("w:gridSpan").attribute("w:val").as_uint());
                long long sum = 0;
                for (std::size_t k = column; k < column + span && k < grid.size(); ++k)
                    sum += grid[k];
                const pugi::xml_node width = cell.child("w:tcPr").child("w:tcW");
                if (std::string_view(width.attribute("w:type").value()) != "dxa" || width.attribute("w:w").as_llong() != sum)
                    faults.push_back("table " + std::to_string(table_index) + " row " + std::to_string(row_index) +
                                     " cell " + std::to_string(cell_index) + ": " + width.attribute("w:w").value() +
                                     " " + width.attribute("w:type").value() + " for " + std::to_string(sum));
                column += span;
                ++cell_index;
            }
            ++row_index;
        }
        ++table_index;
    }
    return faults;
}

}  // namespace engine_test
