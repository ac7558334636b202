#pragma once
// A patent's fields as its page gave them. The full description never enters
// the record: it goes straight into its text file.

#include <optional>
#include <string>

namespace morlain {

struct PatentRecord {
    std::string title;                        // "標題"
    std::string application_day;              // "申請日"
    std::string publication_day;              // "公開日"
    std::string abstract;                     // "摘要"
    std::string applicant;                    // "申請人"
    std::optional<std::string> drawing_path;  // "代表圖路徑": the saved drawing, if any
    std::string claim;                        // "請求項"

    bool operator==(const PatentRecord&) const = default;
};

}  // namespace morlain
