#pragma once
// The words of the job panel and of the question asked on closing during a job.

#include "job_follower.hpp"

#include <channel/job_outcome.hpp>

#include <QFontMetrics>
#include <QString>

#include <optional>

namespace gui {

// "第 n／N 筆 · 現在：<number>", then " · 停止中…" while stopping, else the time left when it is known.
QString job_place_words(const JobPlace& place, std::optional<JobFollower::Clock::duration> left, bool stopping);

// " · 剩餘約 m 分" to the nearest minute, " · 剩餘不到 1 分" below one: never 0 while patents are left.
QString time_left_words(JobFollower::Clock::duration left);

// What an ended job did, e.g. "完成：成功 3 筆，無法下載 1 筆", then the PDFs not saved and the
// warnings ("，注意 2 筆") when there are any; when it wrote no report, "未產生報告" and, when the
// outcome tells it, why: "未產生報告：無法讀取專利清單：…".
QString job_outcome_words(const channel::JobOutcome& outcome);

// `words` broken into lines between its "，"-separated clauses, each line as many whole clauses
// as fit in `width` pixels of `metrics`; a clause wider than that has a line of its own, which a
// label that wraps its words then breaks where it must.
QString broken_between_clauses(const QString& words, const QFontMetrics& metrics, int width);

// What a job ended after the user stopped it to close the window saved: "已停止，並已儲存完成的
// 部分：<report>" ("已完成，並已儲存報告：<report>" when it ended before the stop), else why it saved none.
QString close_notice_words(const channel::JobOutcome& outcome);

// "報告還在產生中（第 n／N 筆）。", without the place before the job's first patent.
QString close_question_words(const std::optional<JobPlace>& place);

}  // namespace gui
