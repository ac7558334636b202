/*
 * Writes a file under a name that is still free, so that a reader sees either no file or a
 * complete one. The content goes to a temporary file beside the target, is synced, and only then
 * renamed; when the name was taken meanwhile, the same temporary file is offered to the next free
 * copy number. Names carry the state between runs: the same patterns that build copies and
 * temporaries are later parsed to find the stem of a copy or to clear away what an interrupted
 * write left behind.
 */
#include <toolkit/platform/new_file.hpp>

#include "file_ops.hpp"

#include <toolkit/platform/disk_sync.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace tessivar {
namespace {

// The highest copy number tried, so "name (10000)" is the last candidate.
constexpr unsigned max_copies = 10000;
constexpr std::string_view text_not_folder = "不是資料夾";
constexpr const char* text_names_taken = "every name is taken";

// Why `folder` cannot take a file, or "" when it is a folder.
std::string folder_problem(const std::filesystem::path& folder)
{
    std::error_code error;
    // This follows links, so a link to a folder passes as a folder.
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (std::filesystem::is_directory(status))
        return {};
    if (status.type() == std::filesystem::file_type::not_found)
        return std::make_error_code(std::errc::no_such_file_or_directory).message();
    if (status.type() != std::filesystem::file_type::none && status.type() != std::filesystem::file_type::unknown)
        return std::make_error_code(std::errc::not_a_directory).message();
    // The fixed text serves when the type is unclear but the system gave no error.
    return error ? error.message() : std::string(text_not_folder);
}

bool all_of_class(std::string_view text, bool (*member)(char))
{
    // Empty text is refused, which lets callers look at the first character after this check.
    return !text.empty() && std::all_of(text.begin(), text.end(), member);
}

bool decimal_digit(char c) { return c >= '0' && c <= '9'; }
bool lower_letter_or_digit(char c) { return decimal_digit(c) || (c >= 'a' && c <= 'z'); }

// `name` without the ending a writer's scratch file adds to the temporary file's name: ".part<N>.xml"
// (N from 1, without leading zeros) or "." and six or eight lower-case letters and digits; none
// when it has neither.
std::optional<std::string_view> without_scratch_ending(std::string_view name)
{
    constexpr std::string_view spooled_start = ".part";
    constexpr std::string_view spooled_end = ".xml";
    if (name.ends_with(spooled_end)) {
        const std::string_view rest = name.substr(0, name.size() - spooled_end.size());
        // The last ".part" counts, since the target's own name may contain one: "x.tmp.part12.xml"
        // gives "x.tmp", while "x.tmp.part0.xml" gives none.
        const std::size_t start = rest.rfind(spooled_start);
        if (start == std::string_view::npos)
            return std::nullopt;
        const std::string_view number = rest.substr(start + spooled_start.size());
        if (!all_of_class(number, decimal_digit) || number.front() == '0')
            return std::nullopt;
        return rest.substr(0, start);
    }
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::string_view ending = name.substr(dot + 1);
    if ((ending.size() != 6 && ending.size() != 8) || !all_of_class(ending, lower_letter_or_digit))
        return std::nullopt;
    return name.substr(0, dot);
}

// The target of the temporary file `name` is, or is a scratch file of; none for any other name.
std::optional<std::string_view> target_of_abandoned(std::string_view name)
{
    if (const std::optional<std::string_view> target = detail::stem_of_temporary(name))
        return target;
    // Removing the scratch ending is not enough: what remains must itself be a temporary name, or
    // an ordinary "notes.backup" would match.
    if (const std::optional<std::string_view> temporary = without_scratch_ending(name))
        return detail::stem_of_temporary(*temporary);
    return std::nullopt;
}

bool name_free(const std::filesystem::path& path)
{
    std::error_code error;
    // The link itself is examined, so a link whose target is missing still occupies its name.
    const std::filesystem::file_type type = std::filesystem::symlink_status(path, error).type();
    // A name whose status cannot be read counts as free: writing it reports the real reason.
    return type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::none;
}

}  // namespace

NewFileError::NewFileError(std::filesystem::path target, const std::string& reason)
    : Error(ErrorKind::file_failed, reason, {.path = std::move(target), .detail = reason})
{
}

NewFileError NewFileError::names_taken(std::filesystem::path target)
{
    // The target here is the last name considered, and no system reason goes with it.
    return NewFileError(ErrorKind::names_taken, text_names_taken, {.path = std::move(target)});
}

NewFileError::NewFileError(ErrorKind kind, const std::string& text, ErrorFacts facts)
    : Error(kind, text, std::move(facts))
{
}

std::filesystem::path write_new_file(const std::filesystem::path& folder, std::string_view stem,
                                     std::string_view extension, const FileWriter& write, unsigned first_copy)
{
    const std::string name(stem);
    // Number 1 is the plain name and later ones carry the number: "a.txt", "a (2).txt", "a
    // (3).txt".
    const auto candidate = [&](unsigned number) {
        const std::string copy = number == 1 ? std::string() : " (" + std::to_string(number) + ")";
        return folder / path_from_utf8(name + copy + std::string(extension));
    };
    const auto free_from = [&](unsigned number) {
        // Gives max_copies + 1 when the names run out; a start beyond the limit comes back
        // unchanged. Callers therefore test for a number above max_copies.
        while (number <= max_copies && !name_free(candidate(number)))
            ++number;
        return number;
    };

    unsigned number = free_from(std::max(first_copy, 1u));
    // The number is capped so that an error raised below still has a real candidate to name. The
    // folder is checked before the count, so its problem is the one reported.
    std::filesystem::path target = candidate(std::min(number, max_copies));
    if (const std::string problem = folder_problem(folder); !problem.empty())
        throw NewFileError(target, problem);
    if (number > max_copies)
        throw NewFileError::names_taken(target);

    // Beside the target, so the rename stays within one folder. The name is built from the first
    // candidate and stays the same even if the file ends up under a later number.
    const std::filesystem::path temporary =
        target.parent_path() / path_from_utf8(detail::temporary_name(utf8_of(target.filename())));
    const auto discard = [&] {
        // A failed removal is ignored so that the caller gets the error that led here.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    };
    std::string problem;
    try {
        // The writer reports failure in two ways, by a non-empty text or by an exception; both
        // remove the temporary file.
        problem = write(temporary);
    } catch (...) {
        discard();
        throw;
    }
    // On the disk before the rename, so a crash never leaves a named file with its bytes missing.
    if (problem.empty())
        problem = sync_file(temporary);
    if (!problem.empty()) {
        discard();
        throw NewFileError(target, problem);
    }
    for (;;) {
        const detail::RenameOutcome outcome = detail::rename_no_replace(temporary, target);
        if (outcome.result == detail::RenameResult::done) {
            sync_folder(folder);
            return target;
        }
        if (outcome.result == detail::RenameResult::failed) {
            discard();
            throw NewFileError(target, outcome.reason);
        }
        // Someone took the name meanwhile: the next free one.
        number = free_from(number + 1);
        if (number > max_copies) {
            discard();
            throw NewFileError::names_taken(target);
        }
        target = candidate(number);
    }
}

std::optional<std::string_view> new_file_stem(std::string_view name, std::string_view extension)
{
    if (!name.ends_with(extension))
        return std::nullopt;
    name.remove_suffix(extension.size());
    const std::size_t open = name.rfind(" (");
    if (open == std::string_view::npos || !name.ends_with(')'))
        return name;
    // The 3 stands for " (" and ")". In "report (3)" the opening is at 6, so 10 - 6 - 3 = 1
    // character is read from index 8.
    const std::string_view number = name.substr(open + 2, name.size() - open - 3);
    // Only numbers write_new_file could have written count: "a (1)" and "a (02)" are stems in
    // their own right. There is no upper limit, so "a (2024)" gives "a".
    const bool copy_number = !number.empty() && number.front() != '0' && number != "1" &&
                             std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    return copy_number ? name.substr(0, open) : name;
}

void remove_abandoned_temporaries(const std::filesystem::path& folder,
                                  const std::function<bool(std::string_view target)>& ours)
{
    std::error_code error;
    // A folder that cannot be opened or read further ends the loop without a report.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // The target found below is a view into this string, which must outlive the call to ours.
        const std::string name = utf8_of(entry->path().filename());
        const std::optional<std::string_view> target = target_of_abandoned(name);
        std::error_code ignored;
        // The type is that of the entry itself, so a link to a folder is removed as a link, while
        // a real folder stays.
        if (target && ours(*target) && entry->symlink_status(ignored).type() != std::filesystem::file_type::directory)
            std::filesystem::remove(entry->path(), ignored);
    }
}

}  // namespace tessivar
