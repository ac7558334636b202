#include "worksheet.hpp"

#include "cell_reference.hpp"
#include "limits.hpp"
#include "number_text.hpp"
#include "string_items.hpp"

#include <tessivar/package/package_error.hpp>
#include <tessivar/package/xml_part.hpp>

#include <algorithm>
#include <charconv>

namespace tessivar::excel {

namespace {

// Why a sheet's cells cannot be read; raised naming the sheet's part.
namespace texts {
constexpr std::string_view bad_row = "列號 %1 無效";
constexpr std::string_view bad_cell_reference = "儲存格位置 %1 無效";
constexpr std::string_view bad_shared_string = "儲存格 %1 引用了不存在的共用字串 %2";
constexpr std::string_view too_many_cells = "試算表的儲存格超過上限 %1 個";
}  // namespace texts

// How a boolean cell reads, as a spreadsheet program shows it.
constexpr std::string_view boolean_true = "TRUE";
constexpr std::string_view boolean_false = "FALSE";

struct PlacedText {
    CellPosition position;
    std::string text;
};

class SheetReader {
public:
    SheetReader(std::string_view name, const std::vector<std::string>& shared_strings)
        : name_(name), shared_strings_(shared_strings)
    {
    }

    void read_row(pugi::xml_node row)
    {
        const auto number = package::attribute_named(row, "r");
        if (number) {
            const auto index = parse_row_number(number.value());
            if (!index)
                throw fault(texts::bad_row, {number.value()});
            row_ = *index;
        } else {
            row_ = next_row_;
        }
        next_row_ = row_ + 1;
        next_column_ = 0;
        package::for_each_child_named(row, "c", [&](pugi::xml_node cell) { read_cell(cell); });
    }

    std::vector<PlacedText> take_texts() { return std::move(texts_); }

private:
    // A cell without a reference follows the previous cell of its row.
    CellPosition position_of(pugi::xml_node cell) const
    {
        const auto reference = package::attribute_named(cell, "r");
        if (!reference)
            return CellPosition{row_, next_column_};
        const auto position = parse_cell_reference(reference.value());
        if (!position)
            throw fault(texts::bad_cell_reference, {reference.value()});
        return *position;
    }

    void read_cell(pugi::xml_node cell)
    {
        const CellPosition position = position_of(cell);
        if (position.column >= max_columns)
            throw fault(texts::bad_cell_reference, {std::to_string(position.column + 1)});
        next_column_ = position.column + 1;
        std::string text = text_of(cell, position);
        if (!text.empty())
            texts_.push_back(PlacedText{position, std::move(text)});
    }

    std::string text_of(pugi::xml_node cell, CellPosition position) const
    {
        const std::string_view type = package::attribute_named(cell, "t").value();
        const std::string_view value = package::child_named(cell, "v").text().get();
        if (type == "s")
            return shared_string(value, position);
        if (type == "inlineStr")
            return string_item_text(package::child_named(cell, "is"));
        if (type == "str")
            return decode_escapes(value);
        if (type == "b")
            return std::string(value == "1" ? boolean_true : value == "0" ? boolean_false : value);
        if (type == "e" || type == "d")
            return std::string(value);
        return general_number_text(value);
    }

    std::string shared_string(std::string_view value, CellPosition position) const
    {
        std::size_t index = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
        if (error != std::errc{} || end != value.data() + value.size() || index >= shared_strings_.size())
            throw fault(texts::bad_shared_string, {reference_text(position), value});
        return shared_strings_[index];
    }

    // A fault of this sheet's part: `pattern` filled with `values`.
    package::PackageError fault(std::string_view pattern, std::initializer_list<std::string_view> values) const
    {
        return package::PackageError(name_, package::fill_pattern(pattern, values));
    }

    static std::string reference_text(CellPosition position)
    {
        std::string letters;
        for (std::size_t column = position.column + 1; column > 0; column = (column - 1) / 26)
            letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
        return letters + std::to_string(position.row + 1);
    }

    std::string_view name_;
    const std::vector<std::string>& shared_strings_;
    std::size_t row_ = 0;
    std::size_t next_row_ = 0;
    std::size_t next_column_ = 0;
    std::vector<PlacedText> texts_;
};

}  // namespace

Sheet read_worksheet(const pugi::xml_document& document, std::string_view name,
                     const std::vector<std::string>& shared_strings, std::uint64_t& cell_budget)
{
    SheetReader reader(name, shared_strings);
    package::for_each_child_named(package::child_named(document.document_element(), "sheetData"), "row",
                         [&](pugi::xml_node row) { reader.read_row(row); });
    std::vector<PlacedText> placed_texts = reader.take_texts();

    std::size_t rows = 0;
    std::size_t columns = 2;  // A and B always exist, so a list without relevance values still has its second column
    for (const auto& placed : placed_texts) {
        rows = std::max(rows, placed.position.row + 1);
        columns = std::max(columns, placed.position.column + 1);
    }
    const std::uint64_t cells = static_cast<std::uint64_t>(rows) * columns;
    if (cells > cell_budget)
        throw package::PackageError(package::fill_pattern(texts::too_many_cells, {std::to_string(max_cells)}));
    cell_budget -= cells;

    Sheet sheet(columns, Column(rows));
    for (auto& placed : placed_texts)
        sheet[placed.position.column][placed.position.row] = std::move(placed.text);
    return sheet;
}

}  // namespace tessivar::excel
