#pragma once
// LibreOffice as the tests run it: headless, with a profile of its own in the
// folder it works in, so that tests running at once never share one. The runs
// go through a POSIX shell, so the Windows build's suites run none of them.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

namespace support {

// Whether `program` is on the PATH; always false on Windows.
bool have_program(const std::string& program);

// Why a test that runs `programs` skips ("pdftotext is not installed"), or nothing when
// have_program finds every one of them.
std::optional<std::string> missing_programs(std::initializer_list<std::string> programs);

// Converts `file` with LibreOffice into `format` ("pdf", "docx:MS Word 2007 XML") in `folder`;
// returns the shell's status, 0 when it worked.
int convert_with_libreoffice(const std::filesystem::path& folder, const std::filesystem::path& file,
                             const std::string& format);

}  // namespace support
