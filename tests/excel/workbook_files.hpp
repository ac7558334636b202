#pragma once
// Making workbook files for the tests: a private folder, real .xlsx files by libxlsxwriter,
// and hand-made ZIP packages for the shapes libxlsxwriter never writes.

#include <support/temp_dir.hpp>

#include <xlsxwriter.h>

#include <filesystem>
#include <string>
#include <vector>

namespace excel_test {

// A worksheet's rows of cell texts.
using Rows = std::vector<std::vector<std::string>>;

// A new folder below the system's temporary folder, with a non-ASCII name; removed with its contents.
class TemporaryFolder {
public:
    // The path of `name` inside the folder.
    std::filesystem::path file(const std::u8string& name) const { return folder_ / name; }

private:
    support::TempDir folder_{u8"試算表測試_"};
};

// Throws std::runtime_error naming `what` unless `result` is LXW_NO_ERROR.
void check(lxw_error result, const char* what);

// A libxlsxwriter workbook being written to a file; written out by close(), or on destruction.
class XlsxFile {
public:
    explicit XlsxFile(const std::filesystem::path& file, bool constant_memory = false);
    ~XlsxFile();
    XlsxFile(const XlsxFile&) = delete;
    XlsxFile& operator=(const XlsxFile&) = delete;

    lxw_workbook* workbook() const { return workbook_; }
    // Adds a worksheet named `name` (libxlsxwriter's default name when null).
    lxw_worksheet* add_sheet(const char* name = nullptr);
    // Writes the file; throws std::runtime_error when libxlsxwriter cannot.
    void close();

private:
    lxw_workbook* workbook_;
};

// One part of a hand-made package: its entry name and its bytes.
struct Entry {
    std::string name;
    std::string bytes;
};

// Writes `entries` as a ZIP file; throws std::runtime_error when libzip cannot.
void write_zip(const std::filesystem::path& file, const std::vector<Entry>& entries);

// The parts of a plain workbook whose sheets, in order, are xl/worksheets/sheet1.xml, sheet2.xml, ...
// holding `sheet_data` (the content of each sheet's sheetData), with a shared string table of `shared_strings`
// (the content of sst) when it is not empty.
std::vector<Entry> plain_workbook(const std::vector<std::string>& sheet_data, const std::string& shared_strings = "");

}  // namespace excel_test
