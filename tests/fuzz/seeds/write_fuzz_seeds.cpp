// Writes the real .xlsx and .docx seeds of the list and template fuzz targets, made the way
// Parvendo's users and Parvendo itself make them, so that the fuzzers start inside the package
// layer rather than at its door: write_fuzz_seeds <corpus folder>. Into list_reader/ go the
// shipped sample list, a failure list by the engine's own writer, and two lists by libxlsxwriter
// (shared strings with a hidden first sheet, formulas with and without a value, a number, a
// boolean, a rich string; and inline strings); into template_replace/ the shipped template and
// a report in the making, its placeholders still there, with two patent tables and a drawing.
// scripts/fuzz-seeds.sh runs it and adds the copies LibreOffice saves.

#include <engine/job/job.hpp>
#include <engine/report/report.hpp>

#include <support/images.hpp>
#include <support/temp_dir.hpp>

#include <toolkit/excel/workbook_rows.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <xlsxwriter.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

void check(lxw_error result, const char* what)
{
    if (result != LXW_NO_ERROR)
        throw std::runtime_error(std::string(what) + ": " + lxw_strerror(result));
}

lxw_workbook* new_workbook(const std::filesystem::path& file, bool inline_strings)
{
    lxw_workbook_options options{};
    options.constant_memory = inline_strings ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* workbook = workbook_new_opt(tessivar::utf8_of(file).c_str(), &options);
    if (!workbook)
        throw std::runtime_error("libxlsxwriter cannot create " + tessivar::utf8_of(file));
    return workbook;
}

// A hidden sheet first, then the list: a header, numbers as texts, a number, formulas with and
// without a computed value, a boolean and a rich string, relevance beside most of them.
void write_list_with_hidden_sheet(const std::filesystem::path& file)
{
    lxw_workbook* workbook = new_workbook(file, false);
    lxw_worksheet* hidden = workbook_add_worksheet(workbook, "舊清單");
    lxw_worksheet* list = workbook_add_worksheet(workbook, "清單");
    check(worksheet_write_string(hidden, 0, 0, "TWI000000B", nullptr), "hidden number");
    worksheet_activate(list);
    worksheet_hide(hidden);
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    check(worksheet_write_string(list, 0, 0, "公開號", bold), "header");
    check(worksheet_write_string(list, 0, 1, "相關性", bold), "header");
    check(worksheet_write_string(list, 1, 0, "TW I123456B", nullptr), "number");
    check(worksheet_write_string(list, 1, 1, "X", nullptr), "relevance");
    check(worksheet_write_number(list, 2, 0, 12345678901.0, nullptr), "number");
    check(worksheet_write_formula_str(list, 3, 0, "=\"TWM\"&\"612345U\"", nullptr, "TWM612345U"), "formula");
    check(worksheet_write_string(list, 3, 1, "Y", nullptr), "relevance");
    check(worksheet_write_formula_str(list, 4, 0, "=A9", nullptr, ""), "formula without a value");
    check(worksheet_write_boolean(list, 5, 1, 1, nullptr), "boolean");
    lxw_rich_string_tuple plain{nullptr, const_cast<char*>("CN")};
    lxw_rich_string_tuple strong{bold, const_cast<char*>("112345678A")};
    lxw_rich_string_tuple* runs[] = {&plain, &strong, nullptr};
    check(worksheet_write_rich_string(list, 6, 0, runs, nullptr), "rich string");
    check(worksheet_write_string(list, 6, 1, "A", nullptr), "relevance");
    check(workbook_close(workbook), "libxlsxwriter cannot write the list");
}

// Numbers and relevance in inline strings, as libxlsxwriter writes them in its constant-memory mode.
void write_list_with_inline_strings(const std::filesystem::path& file)
{
    lxw_workbook* workbook = new_workbook(file, true);
    lxw_worksheet* list = workbook_add_worksheet(workbook, nullptr);
    check(worksheet_write_string(list, 0, 0, "US2020123456A1", nullptr), "number");
    check(worksheet_write_string(list, 0, 1, "X", nullptr), "relevance");
    check(worksheet_write_string(list, 2, 0, "JP2020123456A", nullptr), "number");
    check(workbook_close(workbook), "libxlsxwriter cannot write the list");
}

morlain::PatentTable patent(const char* number, const std::filesystem::path& drawing)
{
    return {.number = number,
            .title = "電子裝置",
            .relevance = "X",
            .applicant = "華星電子股份有限公司；星光科技有限公司",
            .application_day = "2021年03月15日",
            .publication_day = "2022年01月01日",
            .abstract = "一種電子裝置，包括殼體與顯示模組。",
            .drawing_path = drawing};
}

// The shipped template with an ordinary and a design patent's table, saved before the job's end
// fills the heading and the date in, so the placeholders are still there for the fuzzer to replace.
void write_report_in_the_making(const std::filesystem::path& folder, const std::filesystem::path& template_file)
{
    const support::TempDir scratch;
    const std::filesystem::path drawing = scratch / "drawing.png";
    support::write_image(drawing, 4, 3);
    morlain::Report report = morlain::Report::open(template_file);
    report.append_patent(patent("TWI123456B", drawing));
    report.append_patent(patent("TWD212345S", drawing));
    std::filesystem::rename(report.save(scratch.path(), "report"), folder / "real_report_in_the_making.docx");
}

void write_seeds(const std::filesystem::path& corpus)
{
    const std::filesystem::path lists = corpus / "list_reader";
    const std::filesystem::path templates = corpus / "template_replace";
    const std::filesystem::path shipped_template = morlain::current_environment().default_template;
    const auto replace = std::filesystem::copy_options::overwrite_existing;

    std::filesystem::copy_file(shipped_template.parent_path() / u8"檢索專利公開號.xlsx", lists / "real_sample_list.xlsx",
                               replace);
    const support::TempDir scratch;
    const std::filesystem::path failure_list = tessivar::excel::save_new_workbook(
        scratch.path(), "failures", {{"TWI123456B", "X", "查無此專利（HTTP 404）"}, {"TW M612345U", "", "已停止"}});
    std::filesystem::copy_file(failure_list, lists / "real_failure_list.xlsx", replace);
    write_list_with_hidden_sheet(lists / "real_list_hidden_sheet_and_formulas.xlsx");
    write_list_with_inline_strings(lists / "real_list_inline_strings.xlsx");

    std::filesystem::copy_file(shipped_template, templates / "real_shipped_template.docx", replace);
    std::filesystem::remove(templates / "real_report_in_the_making.docx");
    write_report_in_the_making(templates, shipped_template);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: write_fuzz_seeds <corpus folder>\n";
        return 2;
    }
    try {
        write_seeds(tessivar::path_from_utf8(argv[1]));
    } catch (const std::exception& error) {
        std::cerr << "write_fuzz_seeds: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
