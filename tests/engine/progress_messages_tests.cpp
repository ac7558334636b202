/*
 * Sorts progress messages into kinds by their text alone, with one or more sample lines for each
 * kind tested.
 */
#include <morlain/progress_messages.hpp>

#include <gtest/gtest.h>

namespace {

using morlain::progress::Kind;

TEST(ClassifyProgress, TellsEveryMessageOfTheEngineApart)
{
    // The opening words matter where endings agree: two messages end in 不是 ZIP 檔案, yet one
    // concerns the list and the other a job that never started.
    const struct {
        const char* message;
        Kind kind;
    } cases[] = {
        {"TWI123456B", Kind::patent_done},
        {"TWI123456B 無法下載", Kind::patent_failed},
        {"TWI123456B 有部分內容無法下載", Kind::patent_failed},
        {"遇到 ChunkedEncodingError 錯誤：Connection broken", Kind::failure_detail},
        {"無法讀取專利清單：/x/list.xlsx：不是 ZIP 檔案", Kind::list_unreadable},
        {"無法開啟報告範本：/x/t.docx：不是 ZIP 檔案", Kind::job_not_started},
        {"無法開始檢索：檢索資料缺少「範本檔案路徑」", Kind::job_not_started},
        {"無法寫入報告 /x/檢索報告.docx：Permission denied", Kind::report_not_written},
        {"$$$檢索報告完成$$$", Kind::completion},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.message);
        EXPECT_EQ(morlain::progress::classify(row.message), row.kind);
    }
}

}  // namespace
