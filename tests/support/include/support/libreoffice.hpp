#pragma once
// LibreOffice as the tests run it: headless, with a profile of its own in the
// folder it works in, so that tests running at once never share one.

#include <filesystem>
#include <string>

namespace support {

// Whether `program` is on the PATH.
bool have_program(const std::string& program);

// Converts `file` with LibreOffice into `format` ("pdf", "docx:MS Word 2007 XML") in `folder`;
// returns the shell's status, 0 when it worked.
int convert_with_libreoffice(const std::filesystem::path& folder, const std::filesystem::path& file,
                             const std::string& format);

}  // namespace support
