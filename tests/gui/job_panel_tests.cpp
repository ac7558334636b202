// The job panel: the bar and its words from the engine's "job_progress" items,
// the stop button, the end line with its open buttons, and the text box that
// keeps its end in view. The engine's side is played by the test, which puts
// the items, outcomes and markers itself.
#include "window_fixture.hpp"

#include <support/files.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <QLabel>
#include <QScrollBar>
#include <QStringList>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// One "job_progress" item: position counts from 0 in list order, and finished tells a patent's end
// from its start.
struct Item {
    std::size_t position;
    const char* number;
    bool finished;
};

// The steps run in order on one window, so each expectation rests on the items of all steps before
// it.
struct BarStep {
    const char* name;
    // Counted from the clock's zero, not from the previous step.
    std::chrono::seconds at;  // the window's clock when the tick runs
    std::vector<Item> items;  // put on "job_progress" before the tick
    const char* words;
    // The bar's value counts ended patents, so it can lag behind the place the words name: while
    // the second of five is in hand, the words say 2 and the bar stands at 1.
    int ended;
};

// Five patents one after another, a minute for each of the first two: the time
// left is known after the second has ended and shrinks with the pace.
const BarStep five_patents[] = {
    {"the first starts", 0s, {{0, "TWI100001B", false}}, "第 1／5 筆 · 現在：TWI100001B", 0},
    {"the first has ended: no time left yet", 60s, {{0, "TWI100001B", true}}, "第 1／5 筆 · 現在：TWI100001B", 1},
    {"the second starts", 61s, {{1, "TWI100002B", false}}, "第 2／5 筆 · 現在：TWI100002B", 1},
    {"the second has ended: three left at a minute each", 120s, {{1, "TWI100002B", true}},
     "第 2／5 筆 · 現在：TWI100002B · 剩餘約 3 分", 2},
    {"two items in one tick: the bar takes both", 130s, {{2, "TWI100003B", true}, {3, "TWI100004B", false}},
     "第 4／5 筆 · 現在：TWI100004B · 剩餘約 1 分", 3},
    {"under a minute left is not 0 分", 140s, {{3, "TWI100004B", true}, {4, "TWI100005B", false}},
     "第 5／5 筆 · 現在：TWI100005B · 剩餘不到 1 分", 4},
    {"all ended: no time left shown", 150s, {{4, "TWI100005B", true}}, "第 5／5 筆 · 現在：TWI100005B", 5},
};

class JobPanel : public gui_test::WindowTest {
protected:
    // Every item carries the total, which is where the bar learns the job's length.
    void put(const std::vector<Item>& items, std::size_t total)
    {
        for (const Item& item : items)
            put_progress(item.position, total, item.number, item.finished);
    }

    // A job in which every patent succeeded and a report was written. Tests that need another end
    // change the fields of the returned copy.
    channel::JobOutcome done(std::size_t patents)
    {
        return {.started = true, .list_read = true, .patents = patents, .succeeded = patents,
                .report_path = tessivar::utf8_of(root / u8"檢索報告 (2).docx")};
    }

    // The window sets this event and the test, in the engine's role, clears it.
    channel::Event& stop_request() { return *events.at("stop_job"); }

    // Which parts of the end line show: the report's name, its two buttons and 開啟紀錄.
    std::vector<bool> end_line_shown(gui::MainWindow& window)
    {
        // isVisibleTo tells whether a part would show if the window did, so it works in tests that
        // never call show(). The order must match the shown lists of end_line_cases.
        return {window.report_name().isVisibleTo(&window),
                window.buttons().button("open_report")->isVisibleTo(&window),
                window.buttons().button("open_folder")->isVisibleTo(&window),
                window.buttons().button("open_log")->isVisibleTo(&window)};
    }

    // Only a path: no file is there until a test writes it. temp comes from the base class, so it
    // is ready when this is initialised.
    std::filesystem::path log_file = temp / u8"檢索紀錄.txt";
};

TEST_F(JobPanel, TheBarFollowsTheEngineItemByItemAndEndsWithTheOutcome)
{
    auto window = make_window();
    window->start_job();
    EXPECT_TRUE(window->progress_bar().isVisibleTo(window.get()));
    for (const BarStep& step : five_patents) {
        SCOPED_TRACE(step.name);
        put(step.items, 5);
        // Set before the tick, as the time left depends on it. At 120 s two patents have ended, 60
        // s each, so three left make 3 分; at 130 s three have ended, about 43 s each, and two left
        // make 1 分; at 140 s one is left at 35 s, which is 不到 1 分.
        now = std::chrono::steady_clock::time_point(step.at);
        window->poll_engine();
        EXPECT_EQ(job_words(*window), step.words);
        EXPECT_EQ(window->progress_bar().maximum(), 5);
        EXPECT_EQ(window->progress_bar().value(), step.ended);
    }

    // No message was put on "get_receipt", so the box holds just its heading and the closing 完成.
    put_job_end(done(5));
    window->poll_engine();
    EXPECT_EQ(job_words(*window), "完成：成功 5 筆，無法下載 0 筆");
    EXPECT_EQ(window->text_box().plain_text(), "檢索專利如下:\n\n\n完成");
}

TEST_F(JobPanel, TheBarAndTheTextBoxTakeAllThatWaitsInOneTick)
{
    auto window = make_window();
    window->start_job();
    // A start, an end and a text message for each of three patents, all waiting before the single
    // tick.
    for (std::size_t position = 0; position < 3; ++position) {
        const std::string number = "TWI30000" + std::to_string(position) + "B";
        put_progress(position, 3, number, false);
        put_progress(position, 3, number, true);
        queues.at("get_receipt")->put(number);
    }
    window->poll_engine();
    // All three have ended and no fourth follows, so the place stays at the last patent rather
    // than going to 4.
    EXPECT_EQ(job_words(*window), "第 3／3 筆 · 現在：TWI300002B");
    EXPECT_EQ(window->progress_bar().value(), 3);
    // These lines come from "get_receipt"; the progress items add nothing to the box.
    EXPECT_EQ(window->text_box().plain_text(), "檢索專利如下:\n\nTWI300000B\nTWI300001B\nTWI300002B\n");
}

struct PlaceCase {
    const char* name;
    std::vector<Item> items;
    const char* words;
};

// With patents fetched side by side several are in hand; the bar names the one the
// report waits on, the first in list order, as the ended ones come in that order.
const PlaceCase parallel_cases[] = {
    {"three in hand", {{0, "A", false}, {1, "B", false}, {2, "C", false}}, "第 1／4 筆 · 現在：A"},
    {"the first ended", {{0, "A", false}, {1, "B", false}, {2, "C", false}, {0, "A", true}}, "第 2／4 筆 · 現在：B"},
    {"a later one started before the second ended",
     {{0, "A", false}, {1, "B", false}, {0, "A", true}, {2, "C", false}, {3, "D", false}, {1, "B", true}},
     "第 3／4 筆 · 現在：C · 剩餘不到 1 分"},
};

// The place is the first patent in list order that has not ended. In the last row A and B have
// ended while C and D are in hand, so the words name C, 第 3／4 筆. The clock is not moved here, so
// the two left count as less than a minute.
TEST_F(JobPanel, WithPatentsSideBySideTheBarNamesTheOneTheReportWaitsOn)
{
    for (const PlaceCase& row : parallel_cases) {
        SCOPED_TRACE(row.name);
        auto window = make_window();
        window->start_job();
        put(row.items, 4);
        window->poll_engine();
        EXPECT_EQ(job_words(*window), row.words);
    }
}

TEST_F(JobPanel, AQueuedSecondJobsItemsNeverMoveTheFirstJobsBar)
{
    auto window = make_window();
    // The two presses queue jobs 1 and 2, which the last argument of put_progress refers to.
    window->start_job();
    window->start_job();
    put_progress(0, 3, "TWI100001B", false, 1);
    // The second job, as long as the first, tells of its first patents before the first job has ended;
    // an item of a job this window never queued is let go.
    put_progress(0, 3, "TWI200001B", false, 2);
    put_progress(0, 3, "TWI200001B", true, 2);
    put_progress(1, 3, "TWI200002B", false, 2);
    // Job 9 was never queued. Its item must not surface later either: once the second job takes
    // the bar, the words name its own second patent, not this one.
    put_progress(2, 3, "TWI900003B", false, 9);
    window->poll_engine();
    // Both jobs have three patents, so the total cannot tell their items apart; only the job
    // number can.
    EXPECT_EQ(job_words(*window), "第 1／3 筆 · 現在：TWI100001B");
    EXPECT_EQ(window->progress_bar().value(), 0);

    put_progress(0, 3, "TWI100001B", true, 1);
    window->poll_engine();
    // The first patent has ended but no other item of this job has come, so the words stay while
    // the bar moves to 1.
    EXPECT_EQ(job_words(*window), "第 1／3 筆 · 現在：TWI100001B");
    EXPECT_EQ(window->progress_bar().value(), 1);

    put_job_end({.stopped = true, .patents = 3, .succeeded = 1, .report_path = "/r/檢索報告 (2).docx"}, 1);
    window->poll_engine();
    // No new item was put: the second job's earlier ones were kept and take effect now that the
    // first has ended. Its first patent has ended and its second is in hand, hence place 2 and
    // value 1.
    EXPECT_EQ(job_words(*window), "第 2／3 筆 · 現在：TWI200002B");
    EXPECT_EQ(window->progress_bar().value(), 1);
    EXPECT_EQ(window->report_name().text(), "檢索報告 (2)") << "the last report written stays on offer";
    // Two jobs were queued and one has ended.
    EXPECT_EQ(window->jobs_in_flight(), 1u);
}

// The words follow fixed rules: successes and failed downloads are counted even at 0, while PDFs
// not saved, warnings and stopped patents appear only when there are some. Failures of kind
// stopped are counted apart, so three of them give 無法下載 0 筆 and 已停止 3 筆. Without a report_path the
// problem follows 未產生報告, or nothing if none is told.
struct OutcomeCase {
    const char* name;
    channel::JobOutcome outcome;
    const char* words;
};

// Must stand above the table, which copies it: such objects are initialised from top to bottom of
// the file at start-up.
const std::string report = "/root/檢索報告.docx";
const OutcomeCase outcome_cases[] = {
    {"some failed",
     {.patents = 3, .succeeded = 2, .failures = {{.number = "TWI3B"}}, .report_path = report},
     "完成：成功 2 筆，無法下載 1 筆"},
    {"PDFs not saved", {.patents = 2, .succeeded = 2, .missing_pdfs = {{.number = "TWI1B"}}, .report_path = report},
     "完成：成功 2 筆，無法下載 0 筆，說明書 PDF 未下載 1 筆"},
    {"warnings", {.patents = 2, .succeeded = 2, .warnings = 3, .report_path = report},
     "完成：成功 2 筆，無法下載 0 筆，注意 3 筆"},
    {"PDFs not saved and warnings",
     {.patents = 3, .succeeded = 2, .failures = {{.number = "TWI3B"}}, .missing_pdfs = {{.number = "TWI1B"}},
      .warnings = 1, .report_path = report},
     "完成：成功 2 筆，無法下載 1 筆，說明書 PDF 未下載 1 筆，注意 1 筆"},
    {"stopped after the second of five",
     {.stopped = true,
      .patents = 5,
      .succeeded = 2,
      .failures = {{.number = "TWI3B", .kind = channel::FailureKind::stopped},
                   {.number = "TWI4B", .kind = channel::FailureKind::stopped},
                   {.number = "TWI5B", .kind = channel::FailureKind::stopped}},
      .report_path = report},
     "已停止：成功 2 筆，無法下載 0 筆，已停止 3 筆"},
    {"no report written, the list unreadable",
     {.started = true, .problem = "無法讀取專利清單：/root/清單.csv：這是 CSV 文字檔，請在 Excel 另存為 .xlsx 活頁簿"},
     "未產生報告：無法讀取專利清單：/root/清單.csv：這是 CSV 文字檔，請在 Excel 另存為 .xlsx 活頁簿"},
    {"no report written, the template unreadable", {.problem = "無法開啟報告範本：/root/範本.docx：不是 ZIP 檔案"},
     "未產生報告：無法開啟報告範本：/root/範本.docx：不是 ZIP 檔案"},
    {"no report written, nothing told", {}, "未產生報告"},
};

TEST_F(JobPanel, AtTheMarkerTheWordsCountWhatTheJobDid)
{
    for (const OutcomeCase& row : outcome_cases) {
        SCOPED_TRACE(row.name);
        auto window = make_window();
        window->start_job();
        // No progress item comes first, so the words have the outcome alone to go by.
        put_job_end(row.outcome);
        window->poll_engine();
        EXPECT_EQ(job_words(*window), row.words);
        // The report's path decides whether it is offered; a stopped job that wrote one still
        // offers it.
        EXPECT_EQ(window->report_name().isVisibleTo(window.get()), row.outcome.report_path.has_value());
        EXPECT_EQ(window->buttons().button("open_report")->isVisibleTo(window.get()),
                  row.outcome.report_path.has_value());
    }
}

// A report and a log are independent of each other: a job that wrote no report can still offer its
// log.
struct EndLineCase {
    const char* name;
    bool report;
    bool log;
    const char* words;
    std::vector<bool> shown;  // the report's name, 開啟報告, 開啟資料夾, 開啟紀錄
};

const EndLineCase end_line_cases[] = {
    {"a report and its log", true, true, "完成：成功 1 筆，無法下載 0 筆", {true, true, true, true}},
    {"a report without a log", true, false, "完成：成功 1 筆，無法下載 0 筆", {true, true, true, false}},
    {"no report, a log", false, true, "未產生報告：無法讀取專利清單", {false, false, false, true}},
    {"no report, no log", false, false, "未產生報告：無法讀取專利清單", {false, false, false, false}},
};

TEST_F(JobPanel, OpenLogIsOfferedForAJobWithALogAndTheNextJobClearsTheEndLine)
{
    // The file is there for all rows, so in those without a log it is the outcome's missing
    // log_path that hides the button, not a missing file.
    support::write_file(log_file, "TWI100001B\n");
    for (const EndLineCase& row : end_line_cases) {
        SCOPED_TRACE(row.name);
        auto window = make_window();
        window->start_job();
        put_progress(0, 1, "TWI100001B", false);
        // Brings the bar to 1 of 1, so that the check for 0 after the next start has something to
        // reset.
        put_progress(0, 1, "TWI100001B", true);
        channel::JobOutcome outcome = done(1);
        if (!row.report) {
            // succeeded stays at 1 from done(1); the missing report still makes the words 未產生報告.
            outcome.report_path.reset();
            outcome.problem = "無法讀取專利清單";
        }
        if (row.log)
            outcome.log_path = tessivar::utf8_of(log_file);
        put_job_end(outcome);
        window->poll_engine();
        EXPECT_EQ(job_words(*window), row.words);
        EXPECT_EQ(end_line_shown(*window), row.shown);

        window->start_job();
        EXPECT_EQ(job_words(*window), "");
        EXPECT_EQ(end_line_shown(*window), std::vector<bool>(4, false));
        EXPECT_EQ(window->progress_bar().value(), 0);
        // Not 0: a QProgressBar whose minimum and maximum are both 0 shows a busy animation. With
        // 1 it stays empty until the first item tells the total.
        EXPECT_EQ(window->progress_bar().maximum(), 1);
    }
}

// A stopped job of thousands with PDFs not saved and warnings: the words break between their
// clauses only, and fit the panel's two lines.
TEST_F(JobPanel, TheLongestEndWordsBreakOnlyBetweenTheirClauses)
{
    // The counts add up to the patents: 4321 succeeded, 1234 failed and 4444 stopped make 9999.
    channel::JobOutcome outcome = done(9999);
    outcome.stopped = true;
    outcome.succeeded = 4321;
    outcome.failures.resize(1234);
    // Appends 4444 stopped failures behind the 1234 default ones, which count as 無法下載.
    outcome.failures.resize(1234 + 4444, {.kind = channel::FailureKind::stopped});
    outcome.missing_pdfs.resize(3210);
    outcome.warnings = 2468;
    const std::string words = "已停止：成功 4321 筆，無法下載 1234 筆，已停止 4444 筆，說明書 PDF 未下載 3210 筆，注意 2468 筆";
    auto window = make_window();
    window->start_job();
    put_job_end(outcome);
    window->poll_engine();

    const QLabel& label = window->job_words();
    const QStringList lines = label.text().split('\n');
    // The window puts the line breaks in itself; joined without them, the lines must give the
    // words back with nothing lost or added.
    EXPECT_EQ(lines.join("").toStdString(), words);
    EXPECT_LE(lines.size(), 2);
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        // A line no wider than the label is not wrapped again.
        EXPECT_LE(label.fontMetrics().horizontalAdvance(line), label.width()) << "Qt would break it mid-clause";
        // Compares addresses, not texts: each line but the last must end at a clause's comma.
        if (&line != &lines.back()) {
            EXPECT_TRUE(line.endsWith("，"));
        }
    }
}

TEST_F(JobPanel, StopIsOfferedWhileAJobRunsAndAsksTheEngineToStop)
{
    auto window = make_window();
    QPushButton* stop = window->buttons().button("stop_job");
    EXPECT_EQ(stop->text(), "停止");
    EXPECT_FALSE(stop->isEnabled());

    window->start_job();
    // The start alone enables the button, before any item has come.
    EXPECT_TRUE(stop->isEnabled());
    put_progress(0, 5, "TWI100001B", false);
    window->poll_engine();
    stop->click();
    EXPECT_TRUE(stop_request().is_set());
    // The click itself disables the button and adds 停止中…, without a tick in between, so the stop
    // cannot be asked twice for this job.
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(job_words(*window), "第 1／5 筆 · 現在：TWI100001B · 停止中…");

    // The engine ends the patent in hand, clears the request and ends the job.
    put_progress(0, 5, "TWI100001B", true);
    // The request is cleared before the job's end arrives; the words must keep 停止中… in that gap,
    // so they cannot simply mirror the event.
    stop_request().clear();
    window->poll_engine();
    EXPECT_EQ(job_words(*window), "第 1／5 筆 · 現在：TWI100001B · 停止中…");
    put_job_end({.stopped = true, .patents = 5, .succeeded = 1, .report_path = "/r/檢索報告.docx"});
    window->poll_engine();
    // The outcome lists no failures, so no 已停止 count follows, although only one of five patents
    // succeeded.
    EXPECT_EQ(job_words(*window), "已停止：成功 1 筆，無法下載 0 筆");
    EXPECT_FALSE(stop->isEnabled());
    // No other job is queued, so the window has no reason to ask for a stop again.
    EXPECT_FALSE(stop_request().is_set());
}

TEST_F(JobPanel, TheEndLineNamesTheReportAndItsButtonsOpenItItsFolderAndTheJobsLog)
{
    auto window = make_window();
    EXPECT_FALSE(window->report_name().isVisibleTo(window.get()));
    EXPECT_FALSE(window->buttons().button("open_report")->isVisibleTo(window.get()));
    EXPECT_FALSE(window->buttons().button("open_log")->isVisibleTo(window.get()));
    window->start_job();
    channel::JobOutcome outcome = done(1);
    outcome.log_path = tessivar::utf8_of(log_file);
    put_job_end(outcome);
    window->poll_engine();
    // The label shows the file name without its extension; the tooltip gives the full path.
    EXPECT_EQ(window->report_name().text(), "檢索報告 (2)");
    std::filesystem::path report_path = root / u8"檢索報告 (2).docx";
    EXPECT_EQ(window->report_name().toolTip().toStdString(), tessivar::utf8_of(report_path));

    const std::pair<const char*, std::filesystem::path> presses[] = {
        {"open_report", report_path},
        {"open_folder", root.parent_path()},
        {"open_log", log_file},
    };
    for (const auto& [button, target] : presses) {
        SCOPED_TRACE(button);
        // Emptied before each press, so the size of 1 below counts that press alone.
        desktop.started.clear();
        ASSERT_TRUE(window->buttons().button(button)->isVisibleTo(window.get()));
        window->buttons().button(button)->click();
        ASSERT_EQ(desktop.started.size(), 1u);
        // Report, folder and log all go through the same program, each with its path as the only
        // argument.
        EXPECT_EQ(desktop.started[0].first, gui_test::file_manager);
        // A copy, because make_preferred changes the path in place and target is const.
        std::filesystem::path expected = target;
        EXPECT_EQ(desktop.started[0].second, std::vector<std::string>{tessivar::utf8_of(expected.make_preferred())});
    }
}

TEST_F(JobPanel, AReportThatCannotBeOpenedIsToldInTheTextBox)
{
    // Makes the desktop refuse to start the program, with this text as the reason.
    desktop.start_failure = "系統無法啟動「xdg-open」";
    auto window = make_window();
    window->start_job();
    put_job_end(done(1));
    window->poll_engine();

    // The capture spans the click alone, so the reason found in it comes from that press.
    testing::internal::CaptureStderr();
    window->buttons().button("open_report")->click();
    const std::string log = testing::internal::GetCapturedStderr();

    std::filesystem::path report_path = root / u8"檢索報告 (2).docx";
    const std::string line = "無法開啟「" + tessivar::utf8_of(report_path.make_preferred()) + "」：系統無法啟動「xdg-open」\n";
    // The job's own lines stand above, so only the end of the box is compared.
    EXPECT_TRUE(window->text_box().plain_text().ends_with(line)) << window->text_box().plain_text();
    EXPECT_NE(log.find("系統無法啟動「xdg-open」"), std::string::npos) << log;
}

TEST_F(JobPanel, TheTextBoxKeepsItsEndInViewUnlessTheReaderScrolledUp)
{
    auto window = make_window();
    // The scroll bar has a range only once the box is laid out, so the window is really shown
    // here.
    window->show();
    window->start_job();
    QScrollBar* scroll = window->text_box().verticalScrollBar();
    for (int message = 0; message < 40; ++message)
        queues.at("get_receipt")->put("TWI" + std::to_string(100000 + message) + "B");
    tick_through_messages(*window);
    ASSERT_GT(scroll->maximum(), 0) << "40 lines should not fit the box";
    EXPECT_EQ(scroll->value(), scroll->maximum());

    // Half way up stands for a reader looking at earlier lines: neither a new message nor the
    // job's end may move the view.
    scroll->setValue(scroll->maximum() / 2);
    const int read_at = scroll->value();
    queues.at("get_receipt")->put(std::string("TWI200000B"));
    put_job_end(done(41));
    tick_through_messages(*window);
    EXPECT_EQ(scroll->value(), read_at);

    // Back at the end, the box must follow again. The new job empties the log, so 40 more lines
    // are put to overflow it once more.
    scroll->setValue(scroll->maximum());
    window->start_job();
    for (int message = 0; message < 40; ++message)
        queues.at("get_receipt")->put("TWI" + std::to_string(300000 + message) + "B");
    tick_through_messages(*window);
    EXPECT_EQ(scroll->value(), scroll->maximum());
}

}  // namespace
