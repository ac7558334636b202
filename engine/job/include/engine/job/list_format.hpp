#pragma once
// What a list file is, from its first bytes: told apart so that a user who gave a list in
// another format than an .xlsx workbook learns which it is and how to mend it.

#include <filesystem>

namespace morlain {

enum class ListFormat {
    unread,      // the file could not be read
    zip,         // a ZIP archive, as an .xlsx workbook is
    text,        // text, as a CSV file is: no control character but tab, line feed and carriage return
    old_excel,   // an OLE compound file: an Excel 97-2003 .xls workbook, or an encrypted workbook
    other,       // anything else, an empty file included
};

// The format of the file at `path`, from at most its first few kilobytes.
ListFormat list_format_of(const std::filesystem::path& path);

}  // namespace morlain
