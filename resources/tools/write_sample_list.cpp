// Writes the sample list of publication numbers that ships beside the program:
// write_sample_list <out.xlsx>. No header row: column A the numbers, column B their relevance.

#include <toolkit/platform/utf8_path.hpp>

#include "tool_arguments.hpp"

#include <xlsxwriter.h>

#include <array>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

struct Example {
    const char* publication_number;
    const char* relevance;
};

// Examples of several offices' number forms, for the user to overwrite with a real list.
constexpr std::array examples{
    Example{"TWI123456B", "X"},     Example{"TWM612345U", "Y"},    Example{"CN112345678A", "A"},
    Example{"US2020123456A1", "X"}, Example{"JP2020123456A", "Y"}, Example{"EP3123456B1", "A"},
};
constexpr double number_column_width = 22;

lxw_error write_examples(lxw_workbook* workbook)
{
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, nullptr);
    if (!worksheet)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    lxw_error result = worksheet_set_column(worksheet, 0, 0, number_column_width, nullptr);
    for (lxw_row_t row = 0; row < examples.size() && result == LXW_NO_ERROR; ++row) {
        result = worksheet_write_string(worksheet, row, 0, examples[row].publication_number, nullptr);
        if (result == LXW_NO_ERROR)
            result = worksheet_write_string(worksheet, row, 1, examples[row].relevance, nullptr);
    }
    return result;
}

void write_list(const std::filesystem::path& output)
{
    // Written beside the target and renamed, so a failed run leaves no partial list.
    std::filesystem::path partial = output;
    partial += u8".partial";
    lxw_workbook* workbook = workbook_new(tessivar::utf8_of(partial).c_str());
    if (!workbook)
        throw std::runtime_error("cannot create " + tessivar::utf8_of(partial));
    const lxw_error written = write_examples(workbook);
    const lxw_error closed = workbook_close(workbook);
    if (written != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw std::runtime_error("cannot write " + tessivar::utf8_of(partial) + ": "
                                 + lxw_strerror(written != LXW_NO_ERROR ? written : closed));
    }
    std::filesystem::rename(partial, output);
}

}  // namespace

int main(int argc, char** argv)
{
    const auto arguments = tool_arguments(argc, argv);
    if (arguments.size() != 1) {
        std::cerr << "usage: write_sample_list <out.xlsx>\n";
        return 2;
    }
    try {
        write_list(arguments[0]);
    } catch (const std::exception& error) {
        std::cerr << "write_sample_list: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
