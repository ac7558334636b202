// A whole job from the window: the real engine on its worker thread, the
// fixture GPSS server, a press of the job button and the progress feed
// until "完成".

#include "window_fixture.hpp"

#include <fixture/gpss_server.hpp>
#include <fixture/sample_page.hpp>
#include <engine/job/receipt.hpp>
#include <support/environment.hpp>
#include <support/files.hpp>
#include <support/list_file.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <chrono>
#include <thread>

namespace {

// Runs the engine on a thread that uses the fixture's queues, events and server, and ends that
// thread before any of them is destroyed: this destructor's body runs ahead of the members' and
// the base's.
class WindowJob : public gui_test::WindowTest {
protected:
    ~WindowJob() override
    {
        // A test that ended before starting its engine leaves an empty thread, on which join()
        // would throw. A running one has to be joined, since destroying a joinable thread
        // terminates the program.
        if (engine.joinable()) {
            // The signal precedes the join, which would otherwise wait for an engine nobody told
            // to end.
            channel::signal_shutdown(queues, events);
            engine.join();
        }
    }

    // Presses the job button with `list` as the list and polls until the job has said 完成.
    void run_job_of(gui::MainWindow& window, const std::filesystem::path& list)
    {
        window.path_entries().set_text("專利檔案路徑", tessivar::utf8_of(list));
        window.start_job();
        // The engine works on its own thread; the poll shows what it has put so far.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Running out of time is no failure here: the loop just ends, and the caller's comparison
        // of the text then fails and shows how far the job came.
        while (window.text_box().plain_text().find("完成") == std::string::npos &&
               std::chrono::steady_clock::now() < give_up) {
            // Polled on the test's own thread, the one that made the widgets, as Qt requires.
            window.poll_engine();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    fixture::GpssServer server;
    std::thread engine;
};

TEST_F(WindowJob, PressShowsEveryPatentThenDoneAndWritesTheReport)
{
    // The served pages yield no PDF address, hence the PDF lines expected below.
    for (const char* number : {"TWI111111B", "TWI222222B"})
        server.patent_page(number, {.body = fixture::sample_patent_page(number)});
    auto window = make_window();
    support::write_list(temp / "list.xlsx", {{"TWI111111B", "X"}, {"TWI222222B", "Y"}});
    const support::EnvironmentSetting home("PARVENDO_HOME", tessivar::utf8_of(root).c_str());
    const support::EnvironmentSetting origin("PARVENDO_GPSS_ORIGIN", server.origin().c_str());
    // Started after both settings, so the engine's thread does not read the environment while they
    // are being made.
    engine = std::thread([this] { morlain::receipt(queues, events); });

    run_job_of(*window, temp / "list.xlsx");

    // A missing PDF does not make a patent fail: both count as 成功 and again in the PDF count.
    EXPECT_EQ(window->text_box().plain_text(), "檢索專利如下:\n\nTWI111111B\n　說明書 PDF 未下載：找不到說明書 PDF 的下載網址\n"
                                        "TWI222222B\n　說明書 PDF 未下載：找不到說明書 PDF 的下載網址\n"
                                        "共 2 筆：成功 2 筆，無法下載 0 筆，說明書 PDF 未下載 2 筆\n\n完成");
    EXPECT_FALSE(events.at("get_receipt")->is_set());
    EXPECT_TRUE(std::filesystem::exists(root / u8"檢索報告.docx"));
    // Looks at the second patent, so the engine must have gone past the first.
    EXPECT_TRUE(std::filesystem::exists(root / u8"專利數據" / "TWI222222B" / u8"標題.txt"));
}

TEST_F(WindowJob, AnUnreadableListEndsWithNoReportAndSaysWhy)
{
    auto window = make_window();
    const std::filesystem::path list = temp / u8"清單.csv";
    // Plain text with a header and one row, which the engine refuses by its kind although the row
    // itself names a patent.
    support::write_file(list, "公開號,相關性\nTWI111111B,X\n");
    const support::EnvironmentSetting home("PARVENDO_HOME", tessivar::utf8_of(root).c_str());
    const support::EnvironmentSetting origin("PARVENDO_GPSS_ORIGIN", server.origin().c_str());
    engine = std::thread([this] { morlain::receipt(queues, events); });

    run_job_of(*window, list);

    const std::string problem =
        "無法讀取專利清單：" + tessivar::utf8_of(list) + "：這是 CSV 文字檔，請在 Excel 另存為 .xlsx 活頁簿";
    // The job still ends with its count line and 完成, all counts zero, which is also what lets
    // run_job_of() return before its time limit.
    EXPECT_EQ(window->text_box().plain_text(), "檢索專利如下:\n\n" + problem + "\n共 0 筆：成功 0 筆，無法下載 0 筆\n\n完成");
    EXPECT_EQ(job_words(*window), "未產生報告：" + problem);
    // The window is never shown in this test, so isVisible() would be false whatever the button's
    // state; isVisibleTo() tells whether it would appear along with the window.
    EXPECT_FALSE(window->buttons().button("open_report")->isVisibleTo(window.get()));
    EXPECT_FALSE(std::filesystem::exists(root / u8"檢索報告.docx"));
    // The list is refused before the server is asked for anything.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(WindowJob, APageLackingALabelShowsItsWarningAndTheEndLineCountsIt)
{
    std::string page = fixture::sample_patent_page("TWI111111B");
    const std::string applicant_label = R"(<td class="dettb01">申請人</td>)";
    // If the sample page no longer held this exact cell, find() would give npos and replace()
    // would throw, so the test cannot run on an unaltered page unnoticed.
    page.replace(page.find(applicant_label), applicant_label.size(), R"(<td class="dettb01">其他</td>)");
    server.patent_page("TWI111111B", {.body = page});
    auto window = make_window();
    support::write_list(temp / "list.xlsx", {{"TWI111111B", "X"}});
    const support::EnvironmentSetting home("PARVENDO_HOME", tessivar::utf8_of(root).c_str());
    const support::EnvironmentSetting origin("PARVENDO_GPSS_ORIGIN", server.origin().c_str());
    engine = std::thread([this] { morlain::receipt(queues, events); });

    run_job_of(*window, temp / "list.xlsx");

    EXPECT_EQ(window->text_box().plain_text(),
              "檢索專利如下:\n\nTWI111111B\n　注意：網頁缺少「申請人」欄位，GPSS 網頁格式可能已改變\n"
              "　說明書 PDF 未下載：找不到說明書 PDF 的下載網址\n"
              "共 1 筆：成功 1 筆，無法下載 0 筆，說明書 PDF 未下載 1 筆\n\n完成");
    // The panel's line adds 注意 1 筆, which the text box's count line lacks; the patent still counts
    // as 成功.
    EXPECT_EQ(job_words(*window), "完成：成功 1 筆，無法下載 0 筆，說明書 PDF 未下載 1 筆，注意 1 筆");
}

}  // namespace
