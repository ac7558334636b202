// The list reader on a workbook made from the input: input starting as a zip ("PK\3\4") is
// the .xlsx file itself, so the package layer is fuzzed too; any other input is the shared
// string table (the content of sst) up to the first "\n=\n", then the first sheet's sheetData,
// packed into an otherwise well-formed workbook so the cells are reached.

#include <toolkit/excel/workbook_rows.hpp>

#include <workbook_files.hpp>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace {

constexpr std::string_view zip_signature = "PK\3\4";
constexpr std::string_view part_separator = "\n=\n";

void write_raw(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void write_workbook(const std::filesystem::path& file, std::string_view input)
{
    const std::size_t separator = input.find(part_separator);
    const std::string_view shared_strings = separator == std::string_view::npos ? "" : input.substr(0, separator);
    const std::string_view sheet_data =
        separator == std::string_view::npos ? input : input.substr(separator + part_separator.size());
    excel_test::write_zip(file, excel_test::plain_workbook({std::string(sheet_data)}, std::string(shared_strings)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const excel_test::TemporaryFolder folder;
    static const std::filesystem::path file = folder.file(u8"清單.xlsx");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.starts_with(zip_signature))
        write_raw(file, input);
    else
        write_workbook(file, input);
    try {
        tessivar::excel::read_first_worksheet(file);
    } catch (const tessivar::ExcelError&) {
    }
    return 0;
}
