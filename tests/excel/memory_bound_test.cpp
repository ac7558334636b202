// Lists made to exhaust memory: a long shared string shown by many cells is refused
// before its copies are made, within a bounded peak of memory. Each read runs in a
// child process, whose own peak resident set is what is measured. Each list is a test
// of its own: on Windows the read runs in the test's own process, whose peak it takes.

#include "workbook_files.hpp"

#include <support/child_process.hpp>

#include <toolkit/excel/workbook_rows.hpp>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using excel_test::plain_workbook;
using excel_test::TemporaryFolder;
using excel_test::write_zip;

// Far above what refusing these lists takes (the shared string itself, parsed), far below their texts copied per cell.
constexpr long peak_bound_kib = 768 * 1024;

struct HostileList {
    const char* test_name;
    const char* name;
    std::size_t shared_string_bytes;
    std::size_t cells;          // down column A, each showing the one shared string
    const char* reason;         // in the error's reason
};

void PrintTo(const HostileList& list, std::ostream* out) { *out << list.name; }

const HostileList hostile_lists[] = {
    {"LongStringInFewCells", "a 60 MB shared string shown by 40 cells", 60u << 20, 40,
     "儲存格 A1 的文字超過上限 32767 個字元"},
    {"ShortStringInManyCells", "a 30,000-byte shared string shown by 80,000 cells", 30'000, 80'000,
     "試算表的文字超過上限 67108864 位元組"},
};

// The list written as a zip; its parts are let go before the child is made, so the child starts small.
void write_hostile_list(const std::filesystem::path& file, const HostileList& list)
{
    std::string rows;
    for (std::size_t row = 0; row < list.cells; ++row)
        rows += R"(<row><c t="s"><v>0</v></c></row>)";
    write_zip(file, plain_workbook({rows}, "<si><t>" + std::string(list.shared_string_bytes, 'x') + "</t></si>"));
}

class MemoryBound : public testing::TestWithParam<HostileList> {};

TEST_P(MemoryBound, ListWhoseCellsShareALongStringIsRefusedWithinBoundedMemory)
{
    const HostileList& list = GetParam();
    const TemporaryFolder folder;
    const auto file = folder.file(u8"惡意清單.xlsx");
    write_hostile_list(file, list);

    const support::ChildOutcome outcome = support::run_in_child([&] {
        try {
            const auto rows = tessivar::excel::read_first_worksheet(file);
            return "read " + std::to_string(rows.size()) + " rows";
        } catch (const tessivar::ExcelError& error) {
            return error.detail();
        }
    });

    ASSERT_TRUE(outcome.exited && outcome.exit_code == 0) << outcome.describe() << ": " << outcome.output;
    EXPECT_NE(outcome.output.find(list.reason), std::string::npos) << outcome.output;
    EXPECT_LT(outcome.peak_rss_kib, peak_bound_kib) << "KiB at the peak";
}

INSTANTIATE_TEST_SUITE_P(HostileLists, MemoryBound, testing::ValuesIn(hostile_lists),
                         [](const testing::TestParamInfo<HostileList>& case_info) { return case_info.param.test_name; });

}  // namespace
