#pragma once
// A patent's fields as its page gave them, and what the job keeps of them. The
// full description never enters the record: it goes straight into its text file.

#include <map>
#include <optional>
#include <string>

namespace morlain {

struct PatentRecord {
    std::string title;                    // "標題"
    std::string application_day;          // "申請日"
    std::string publication_day;          // "公開日"
    std::string abstract;                 // "摘要"
    std::string applicant;                // "申請人"
    std::optional<std::string> img_path;  // "代表圖路徑": the saved drawing, if any
    std::string claim;                    // "請求項"

    bool operator==(const PatentRecord&) const = default;
};

// What the job keeps of a patent once its table and text files are written: the short fields.
// The abstract and the claims, long texts nothing reads again, stay only in their text files.
struct PatentSummary {
    std::string title;
    std::string application_day;
    std::string publication_day;
    std::string applicant;
    std::optional<std::string> img_path;
};

// The short fields of `record`.
inline PatentSummary summary_of(const PatentRecord& record)
{
    return {record.title, record.application_day, record.publication_day, record.applicant, record.img_path};
}

// The job's patents by publication number; a number listed twice keeps the later one.
using PatentDocumentData = std::map<std::string, PatentSummary>;

}  // namespace morlain
