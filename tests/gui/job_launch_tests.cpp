// The job button: the start-data record it queues, the log it restarts, and
// the red headline when queueing fails.
#include "window_fixture.hpp"

#include <window/settings_editor.hpp>

#include <string>

namespace {

// Clicks toggle: the PDF switch starts on, so an odd count turns it off; the reuse switch starts
// off, so an odd count turns it on. Rows that leave the last two fields out never open the
// settings editor.
struct LaunchCase {
    const char* name;
    const char* template_path;
    const char* list_path;
    int switch_clicks;
    bool expected_pdf;
    int reuse_clicks = 0;
    bool expected_reuse = false;
};

const LaunchCase launch_cases[] = {
    {"fresh start, empty entries", "", "", 0, true},
    {"typed paths", "D:/範本/報告.docx", "D:/清單/公開號.xlsx", 0, true},
    {"switch turned off", "", "", 1, false},
    {"switch turned off and on again", "", "", 2, true},
    {"reuse switched on", "", "", 0, true, 1, true},
    {"reuse switched on and off again, PDFs off", "", "", 1, false, 2, false},
};

class JobLaunch : public gui_test::WindowTest {};

TEST_F(JobLaunch, QueuesTheRecordOfTheEntriesAndTheStoreAtThePress)
{
    for (const LaunchCase& row : launch_cases) {
        SCOPED_TRACE(row.name);
        auto window = make_window();
        window->path_entries().set_text("範本檔案路徑", row.template_path);
        window->path_entries().set_text("專利檔案路徑", row.list_path);
        for (int click = 0; click < row.switch_clicks; ++click)
            window->output_switch().click();
        if (row.reuse_clicks > 0) {
            gui::SettingsEditor* editor = window->open_settings_editor();
            for (int click = 0; click < row.reuse_clicks; ++click)
                editor->reuse_switch().click();
            // The reuse switch sits in the settings editor, so its clicks are confirmed there
            // before the job button is pressed.
            editor->confirm();
        }

        window->buttons().button("輸出檢索報告")->click();

        channel::Record expected;
        expected.set("範本檔案路徑", std::string(row.template_path));
        expected.set("專利檔案路徑", std::string(row.list_path));
        expected.set("文字大小比例", 1.0);
        expected.set("中文文字字體", std::string("標楷體"));
        expected.set("英文文字字體", std::string("Calibri"));
        expected.set("輸出專利說明書", row.expected_pdf);
        // The field is expected only when reuse is on; since all fields are compared, a record
        // that carried it as false would fail.
        if (row.expected_reuse)
            expected.set("沿用已下載資料", true);
        // Every row has a new window, and each window numbers its jobs from 1.
        expected.set("檢索編號", std::int64_t{1});
        EXPECT_EQ(take_record().fields(), expected.fields());
        // One press queues exactly one record.
        EXPECT_TRUE(queues.at("起始數據")->empty());
        EXPECT_TRUE(events.at("get_receipt")->is_set());
        EXPECT_EQ(window->text_box().plain_text(), "檢索專利如下:\n\n");
        // The event outlives the row's window; left set, it would let the next row pass without a
        // signal of its own.
        events.at("get_receipt")->clear();
    }
}

TEST_F(JobLaunch, AFailedPutShowsTheRedHeadlineAndTheErrorInTheNormalColour)
{
    auto window = make_window();
    // With its queue gone, the start data cannot be put, which is the failure under test.
    queues.erase("起始數據");
    window->start_job();

    const std::string text = window->text_box().plain_text();
    const std::string headline = "button_event_001函數出現錯誤\n";
    // rfind from index 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(text.rfind(headline, 0), 0u) << text;
    EXPECT_EQ(text.back(), '\n');
    // The 1 stands for the closing line break: text beyond the headline and that break must be
    // there.
    EXPECT_GT(text.size(), headline.size() + 1) << "the error's message is missing";
    EXPECT_EQ(window->text_box().foreground_at(0), QColor("red"));
    // The colour is asked by character, not by byte: the headline is 35 bytes in UTF-8 but 23
    // QString units, so index 23 is where the message begins.
    const int message = static_cast<int>(QString::fromStdString(headline).size());
    EXPECT_NE(window->text_box().foreground_at(message), QColor("red"));
    // The signal is given although the put failed.
    EXPECT_TRUE(events.at("get_receipt")->is_set());
}

TEST_F(JobLaunch, ASecondPressDuringAJobRestartsTheLogUnderWhichTheFirstJobEnds)
{
    auto window = make_window();
    channel::Queue& progress = *queues.at("get_receipt");
    window->start_job();
    progress.put(std::string("TWI111111B"));
    window->poll_engine();

    // The first number was shown before this press, so the restarted log has dropped it; what the
    // first job sends from here on lands under the new heading.
    window->start_job();
    EXPECT_EQ(window->text_box().plain_text(), "檢索專利如下:\n\n");
    progress.put(std::string("TWI222222B"));
    progress.put(std::string("$$$檢索報告完成$$$"));
    window->poll_engine();
    window->poll_engine();

    EXPECT_EQ(window->text_box().plain_text(), "檢索專利如下:\n\nTWI222222B\n\n完成");
    // Each job is named apart, counting from 1.
    for (const std::int64_t id : {1, 2})
        EXPECT_EQ(take_record().at("檢索編號"), channel::Scalar(id));
    // Both presses queued their record, and nothing more.
    EXPECT_TRUE(queues.at("起始數據")->empty());
}

}  // namespace
