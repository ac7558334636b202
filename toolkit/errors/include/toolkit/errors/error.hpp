#pragma once
// The error every part of Parvendo throws, or derives its own error from: what went wrong as a
// kind, and what the throw site knows of it (the HTTP status, the attempts, the file, the reason)
// beside its whole text. A catcher tells failures apart by their kind, never by their type or
// their text; the words a user reads for a kind are made by whoever shows them.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessivar {

// What went wrong.
enum class ErrorKind {
    // A request that brought no usable answer.
    no_connection,     // refused, reset, name not resolved, nothing answered
    timed_out,         // the connection or the answer took too long
    request_failed,    // anything else kept the answer away: a refused option, a failed set-up
    headers_too_large, // the answer's headers, or one of their lines, passed their cap
    body_too_large,    // a body read whole passed its cap
    stream_too_large,  // a streamed body passed its cap
    protocol_fault,    // the answer broke the rules of HTTP: no HTTP reply, endless or unsupported redirects
    tls_failed,        // the secure connection could not be made or its certificate not trusted
    http_status,       // the answer's status is 400 to 599
    page_status,       // a page answered with another status than 200
    body_cut_off,      // the body broke off after the headers had come
    too_slow,          // the body came slower than the low-speed rule or the total time allow
    // What cannot be taken as it is.
    unsafe_page,       // a page nests deeper than a real page does: parsing it is not safe
    oversized_page,    // a page holds more elements than a real page does: parsing it would take too much memory
    not_patent_page,   // a page holds none of the labels of a patent's fields
    unsafe_name,       // a name could lead a write out of its folder or cannot name a file
    // Files.
    file_failed,       // a file could not be created, written, put into place or removed
    names_taken,       // every name a new file could have is taken
    package_failed,    // a package, or a part of it, could not be read or written
    document_failed,   // a Word document could not be opened, changed or written
    workbook_failed,   // a workbook could not be read or written
    // What a job or the program was given.
    bad_start_data,    // a start-data record that cannot start a job
    bad_command_line,  // a malformed command line
};

// The kind's name, e.g. "unsafe_name"; "" for a value that is no kind.
std::string_view error_kind_name(ErrorKind kind);

// What the throw site knows of the failure beside its kind and text; what it does not know
// stays as it is here.
struct ErrorFacts {
    long http_status = 0;          // the status answered; 0 when no answer had one
    int attempts = 1;              // how many times the failing request was made
    std::filesystem::path path{};  // the file the failure is about; empty when none
    std::string detail{};          // why, without the file's name; "" when the text says no more
};

class Error : public std::runtime_error {
public:
    // An error of `kind` whose whole text, as what() gives it, is `text`.
    Error(ErrorKind kind, const std::string& text, ErrorFacts facts = {});
    ~Error() override;

    ErrorKind kind() const noexcept { return kind_; }
    long http_status() const noexcept { return facts_.http_status; }
    int attempts() const noexcept { return facts_.attempts; }
    const std::filesystem::path& path() const noexcept { return facts_.path; }
    // Why it failed, without the file's name: the detail given apart, else the whole text.
    std::string detail() const;

private:
    ErrorKind kind_;
    ErrorFacts facts_;
};

}  // namespace tessivar
