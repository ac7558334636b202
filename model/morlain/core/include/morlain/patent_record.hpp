#pragma once
// What the job keeps of every patent. The full description is not kept: it goes
// straight into the patent's text file.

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
};

// The job's records by publication number; a number listed twice keeps the later record.
using PatentDocumentData = std::map<std::string, PatentRecord>;

}  // namespace morlain
