#include "worksheet.hpp"

#include "cell_reference.hpp"
#include "limits.hpp"
#include "number_text.hpp"
#include "string_items.hpp"

#include <toolkit/package/package_error.hpp>
#include <toolkit/package/xml_part.hpp>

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
constexpr std::string_view cell_text_too_long = "儲存格 %1 的文字超過上限 %2 個字元";
constexpr std::string_view too_much_text = "試算表的文字超過上限 %1 位元組";
}  // namespace texts

// How a boolean cell reads, as a spreadsheet program shows it.
constexpr std::string_view boolean_true = "TRUE";
constexpr std::string_view boolean_false = "FALSE";

// Whether `text` holds more than `limit` characters; reads no further than it must.
bool exceeds_characters(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return false;
    std::size_t characters = 0;
    for (const char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80 && ++characters > limit)
            return true;
    return false;
}

class SheetReader {
public:
    SheetReader(std::string_view name, const std::vector<std::string>& shared_strings, ReadBudget& budget)
        : name_(name), shared_strings_(shared_strings), budget_(budget)
    {
    }

    void read_row(pugi::xml_node row)
    {
        const auto number = package::attribute_named(row, "r");
        if (number) {
            const std::string text = package::attribute_text(number);
            const auto index = parse_row_number(text);
            if (!index)
                throw fault(texts::bad_row, {text});
            current_row_ = *index;
        } else {
            current_row_ = next_row_;
        }
        next_row_ = current_row_ + 1;
        next_column_ = 0;
        package::for_each_child_named(row, "c", [&](pugi::xml_node cell) { read_cell(cell); });
    }

    // The grid read and the formulas without a value; the grid's cells are taken from the budget.
    WorksheetContents take_contents()
    {
        budget_.cells -= static_cast<std::uint64_t>(rows_.size()) * columns_;
        return {.rows = std::move(rows_), .formulas_without_value = std::move(formulas_without_value_)};
    }

private:
    // A cell without a reference follows the previous cell of its row.
    CellPosition position_of(pugi::xml_node cell) const
    {
        const auto reference = package::attribute_named(cell, "r");
        if (!reference)
            return CellPosition{current_row_, next_column_};
        const std::string text = package::attribute_text(reference);
        const auto position = parse_cell_reference(text);
        if (!position)
            throw fault(texts::bad_cell_reference, {text});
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
            place(position, std::move(text));
    }

    std::string text_of(pugi::xml_node cell, CellPosition position)
    {
        const std::string type = package::attribute_text(package::attribute_named(cell, "t"));
        const std::string value = package::element_text(package::child_named(cell, "v"));
        if (value.empty() && package::child_named(cell, "f")) {
            note_formula_without_value(position);
            return {};
        }
        if (type == "s") {
            // One shared string may be shown by every cell: each copy is paid for before it is made.
            const std::string& shared = shared_string(value, position);
            charge(shared, position);
            return shared;
        }
        // Made from the cell's own bytes, so never much longer than what the part already holds.
        std::string text = own_text(cell, type, value);
        charge(text, position);
        return text;
    }

    static std::string own_text(pugi::xml_node cell, std::string_view type, std::string_view value)
    {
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

    const std::string& shared_string(std::string_view value, CellPosition position) const
    {
        std::size_t index = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
        if (error != std::errc{} || end != value.data() + value.size() || index >= shared_strings_.size())
            throw fault(texts::bad_shared_string, {reference_text(position), value});
        return shared_strings_[index];
    }

    // A formula whose result its producer never computed reads as "", and is noted; each note is
    // a cell taken from the budget.
    void note_formula_without_value(CellPosition position)
    {
        if (budget_.cells == 0)
            throw package::PackageError(package::fill_pattern(texts::too_many_cells, {std::to_string(max_cells)}));
        --budget_.cells;
        formulas_without_value_.push_back(position);
    }

    // Takes the cell's text from the budget, or refuses it.
    void charge(std::string_view text, CellPosition position)
    {
        if (exceeds_characters(text, max_cell_characters))
            throw fault(texts::cell_text_too_long, {reference_text(position), std::to_string(max_cell_characters)});
        if (text.size() > budget_.text_bytes)
            throw package::PackageError(package::fill_pattern(texts::too_much_text, {std::to_string(max_text_bytes)}));
        budget_.text_bytes -= text.size();
    }

    // Puts the text into the grid, grown first to hold it if the budget allows; a cell given twice keeps its last text.
    void place(CellPosition position, std::string text)
    {
        const std::size_t rows = std::max(rows_.size(), position.row + 1);
        const std::size_t columns = std::max(columns_, position.column + 1);
        if (static_cast<std::uint64_t>(rows) * columns > budget_.cells)
            throw package::PackageError(package::fill_pattern(texts::too_many_cells, {std::to_string(max_cells)}));
        if (columns > columns_) {
            for (CellRow& row : rows_)
                row.resize(columns);
            columns_ = columns;
        }
        rows_.resize(rows, CellRow(columns_));
        rows_[position.row][position.column] = std::move(text);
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
    ReadBudget& budget_;
    std::size_t current_row_ = 0;
    std::size_t next_row_ = 0;
    std::size_t next_column_ = 0;
    std::vector<CellRow> rows_;
    std::vector<CellPosition> formulas_without_value_;
    std::size_t columns_ = 2;   // A and B always exist, so a list without relevance values still has its second column
};

}  // namespace

WorksheetContents read_worksheet(const pugi::xml_document& document, std::string_view name,
                                 const std::vector<std::string>& shared_strings, ReadBudget& budget)
{
    SheetReader reader(name, shared_strings, budget);
    package::for_each_child_named(package::child_named(document.document_element(), "sheetData"), "row",
                         [&](pugi::xml_node row) { reader.read_row(row); });
    return reader.take_contents();
}

}  // namespace tessivar::excel
