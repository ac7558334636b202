/*
 * Takes one patent from its number to a table in the report: fetches the page, stores its record,
 * fills the document and posts a progress message. Failures derived from std::exception are turned
 * into diagnostics and progress messages here, so the caller can go on to the next patent. The
 * record map, the document and the queue are shared through the job state and change with each
 * call.
 */
#include <morlain/patent_steps.hpp>

#include <morlain/diagnostics.hpp>
#include <morlain/http/errors.hpp>
#include <morlain/patent_page.hpp>
#include <morlain/progress_messages.hpp>

namespace morlain {
namespace {

constexpr const char* begin_line = "現在檢索 --> ";
constexpr const char* table_placeholder = "$$$A1$$$";

std::filesystem::path path_from_utf8(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

PatentRecord make_record(const PatentPage& page, const std::optional<std::string>& img_path)
{
    return PatentRecord{
        .title = page.fields.title,
        .application_day = page.fields.application_day,
        .publication_day = page.fields.publication_day,
        .abstract = page.text,
        .applicant = page.fields.applicant,
        .full_text = page.fields.full_text,
        .img_path = img_path,
        .claim = page.claim,
    };
}

}  // namespace

void run_patent_steps(JobState& job, std::size_t position)
{
    // Read outside the try block and without a bounds check, so `position` must be below the size
    // of the number list.
    const std::string& PAPN = job.patents.numbers[position];
    try {
        diagnostic(begin_line + PAPN);
        const PatentPage page = fetch_patent_page(job.environment.gpss_origin, PAPN);
        const std::optional<std::string> img_path;
        // The relevance list may be shorter than the number list; patents beyond its end get an
        // empty text.
        const std::string relevance =
            position < job.patents.relevance.size() ? job.patents.relevance[position] : std::string();
        // Stored before the table is made, so the record stays even when a document step below
        // throws. A failed fetch stores nothing.
        const PatentRecord& record = job.patent_document_data[PAPN] = make_record(page, img_path);

        // The first patent, at position 0, gets no page break; each later one asks for it.
        job.document.add_table(table_placeholder,
                               {.abstract = record.abstract,
                                .PAPN = PAPN,
                                .title = record.title,
                                .image_path = record.img_path ? std::optional(path_from_utf8(*record.img_path))
                                                              : std::nullopt,
                                .relevance = relevance,
                                .font_English = job.start.font_english,
                                .font_Chinese = job.start.font_chinese,
                                .add_page_break = position != 0,
                                .applicant = record.applicant,
                                .application_day = record.application_day,
                                .publication_day = record.publication_day});
        job.document.execute_set();
        // The bare number means success, so it is posted only after the document steps have gone
        // through.
        job.progress.put(PAPN);
    } catch (const http::BodyReadError& error) {
        diagnostic(std::string(progress::body_read_prefix) + " " + error.what());
        job.progress.put(PAPN + std::string(progress::partly_failed_suffix));
        // Posted straight after the partly failed message, since readers take this detail as
        // belonging to the patent before it.
        job.progress.put(std::string(progress::body_read_prefix) + error.what());
    } catch (const std::exception& error) {
        // The reason goes to the diagnostics alone; the queue gets just the number and the suffix.
        diagnostic(error.what());
        job.progress.put(PAPN + std::string(progress::failed_suffix));
    }
}

}  // namespace morlain
