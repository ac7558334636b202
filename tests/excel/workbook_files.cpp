/*
 * Makes the workbooks that tests read, by two routes. XlsxFile drives libxlsxwriter: sheets are
 * added and filled, then close() writes the file and reports whether that worked. For shapes built
 * by hand, plain_workbook turns sheet XML into the parts of a small package, which a test may
 * alter before write_zip packs them. Failures on both routes are thrown as std::runtime_error with
 * the library's own reason.
 */
#include "workbook_files.hpp"

#include <zip.h>

#include <toolkit/platform/utf8_path.hpp>

#include <memory>
#include <stdexcept>

namespace excel_test {

namespace {

// Lets write_zip throw at any point: the archive is dropped and its pending changes are not
// written.
struct ArchiveDiscarder {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

// The space that ends the first literal keeps the two attributes apart.
constexpr const char* spreadsheet_namespaces =
    R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
// Ends in a slash, so that a type such as worksheet or sharedStrings can be added directly.
constexpr const char* relationship_types = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

}  // namespace

void check(lxw_error result, const char* what)
{
    if (result != LXW_NO_ERROR)
        throw std::runtime_error(std::string(what) + ": " + lxw_strerror(result));
}

XlsxFile::XlsxFile(const std::filesystem::path& file, bool constant_memory)
{
    // The braces zero the options not set here. In constant memory mode libxlsxwriter lets go of
    // each row once a later one is begun, so cells must be written in row order.
    lxw_workbook_options options{};
    options.constant_memory = constant_memory ? LXW_TRUE : LXW_FALSE;
    workbook_ = workbook_new_opt(tessivar::utf8_of(file).c_str(), &options);
    if (!workbook_)
        throw std::runtime_error("libxlsxwriter cannot create " + tessivar::utf8_of(file));
}

// Closes a workbook that close() never reached, for instance after an exception. The result is
// dropped, since a destructor should not throw, so only close() tells of a failed write.
XlsxFile::~XlsxFile()
{
    if (workbook_)
        workbook_close(workbook_);
}

// The worksheet belongs to the workbook, so the pointer must not be used after close().
lxw_worksheet* XlsxFile::add_sheet(const char* name)
{
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook_, name);
    if (!worksheet)
        throw std::runtime_error("libxlsxwriter cannot add a worksheet");
    return worksheet;
}

void XlsxFile::close()
{
    const lxw_error result = workbook_close(workbook_);
    // workbook_close frees the workbook even when it fails. The pointer is cleared before check
    // can throw, or the destructor would close it a second time.
    workbook_ = nullptr;
    check(result, "libxlsxwriter cannot write the workbook");
}

void write_zip(const std::filesystem::path& file, const std::vector<Entry>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
#ifdef _WIN32
    // Takes the wide path as it is, so names outside the code page work. The 0 and -1 stand for
    // the whole file.
    zip_source_t* target = zip_source_win32w_create(file.c_str(), 0, -1, &error);
#else
    zip_source_t* target = zip_source_file_create(file.c_str(), 0, -1, &error);
#endif
    std::unique_ptr<zip_t, ArchiveDiscarder> archive(target ? zip_open_from_source(target, ZIP_CREATE | ZIP_TRUNCATE, &error)
                                                            : nullptr);
    if (!archive) {
        // No archive took the source over, so it is freed here; a null one is ignored.
        zip_source_free(target);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw std::runtime_error("libzip cannot create " + tessivar::utf8_of(file) + ": " + reason);
    }
    zip_error_fini(&error);
    for (const auto& entry : entries) {
        // The bytes are not copied, so `entries` must stay unchanged until zip_close has read
        // them.
        zip_source_t* source = zip_source_buffer(archive.get(), entry.bytes.data(), entry.bytes.size(), 0);
        // The archive owns the source only if the add succeeds. A name already present is an
        // error, so two entries with one name make this throw.
        if (!source || zip_file_add(archive.get(), entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            throw std::runtime_error("libzip cannot add " + entry.name + ": " + zip_strerror(archive.get()));
        }
    }
    // The file is written here, not in the loop. A failed close leaves the archive open, and the
    // deleter then discards it.
    if (zip_close(archive.get()) < 0)
        throw std::runtime_error("libzip cannot write " + tessivar::utf8_of(file) + ": " + zip_strerror(archive.get()));
    // A successful zip_close has already freed the archive, so the deleter must not run on it.
    archive.release();
}

// Each text in `sheet_data` is the inside of one sheetData and goes in unchecked, so malformed XML
// can be packed on purpose.
std::vector<Entry> plain_workbook(const std::vector<std::string>& sheet_data, const std::string& shared_strings)
{
    std::string sheets;
    std::string relationships;
    std::vector<Entry> entries;
    // Counts from 1 to match the names: the second text becomes sheet2.xml, shown as Sheet2 and
    // joined to it by rId2.
    for (std::size_t i = 1; i <= sheet_data.size(); ++i) {
        const std::string n = std::to_string(i);
        sheets += R"(<sheet name="Sheet)" + n + R"(" sheetId=")" + n + R"(" r:id="rId)" + n + R"("/>)";
        relationships += R"(<Relationship Id="rId)" + n + R"(" Type=")" + relationship_types
                         + R"(worksheet" Target="worksheets/sheet)" + n + R"(.xml"/>)";
        entries.push_back({"xl/worksheets/sheet" + n + ".xml", std::string("<worksheet ") + spreadsheet_namespaces
                                                                   + "><sheetData>" + sheet_data[i - 1]
                                                                   + "</sheetData></worksheet>"});
    }
    // With no shared strings, both the part and its relationship are left out. The id rIdS cannot
    // clash with the numbered ones.
    if (!shared_strings.empty()) {
        relationships += R"(<Relationship Id="rIdS" Type=")" + std::string(relationship_types)
                         + R"(sharedStrings" Target="sharedStrings.xml"/>)";
        entries.push_back({"xl/sharedStrings.xml", std::string("<sst ") + spreadsheet_namespaces + ">" + shared_strings
                                                       + "</sst>"});
    }
    entries.push_back({"_rels/.rels", R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                                      R"(<Relationship Id="rId1" Type=")"
                                          + std::string(relationship_types)
                                          + R"(officeDocument" Target="xl/workbook.xml"/></Relationships>)"});
    entries.push_back({"xl/workbook.xml", std::string("<workbook ") + spreadsheet_namespaces + "><sheets>" + sheets
                                              + "</sheets></workbook>"});
    entries.push_back({"xl/_rels/workbook.xml.rels",
                       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                           + relationships + "</Relationships>"});
    return entries;
}

}  // namespace excel_test
