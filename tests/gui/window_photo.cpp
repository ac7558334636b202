// Photographs the window during a job, for the README: the real window and the real
// engine, twelve patents from a fixture GPSS server on 127.0.0.1 at a few tenths of a
// second a page, the job button pressed, and the engine held inside the fifth patent
// while the window, its bar on "第 5／12 筆" and four patents in its text box, is grabbed.
//
//   window_photo <png path>
//
// Run it on a real display or under Xvfb (scripts/screenshot-window.sh); its install root is a
// fresh temporary folder.

#include "engine_stage.hpp"

#include <gui/main_window.hpp>
#include <support/temp_dir.hpp>
#include <tessivar/qt_text.hpp>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <iostream>

namespace {

using namespace std::chrono_literals;

constexpr std::size_t patents = 12;
constexpr std::size_t photographed = 4;  // the fifth patent, from 0
constexpr auto give_up_after = 60s;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: window_photo <png path>\n";
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    QApplication application(argc, argv);

    const support::TempDir home;
    const std::filesystem::path root = home / u8"Parvendo" / "";
    std::filesystem::create_directories(root);
    channel::Queue_All_variable queues = channel::make_queues();
    channel::Event_All_variable events = channel::make_events();
    // The job's list is the root's default list, so the path entries stay as a fresh window shows them.
    gui_test::EngineStage stage(queues, events, root, root / u8"檢索專利公開號.xlsx", patents, 300ms);
    stage.hold(photographed);

    gui::MainWindow window(queues, events, {.install_root = root});
    window.start_progress_poll();
    window.show();
    window.set_button().button("輸出檢索報告")->click();

    // Ready once the bar names the fifth patent and the text box has caught up with the four before it.
    const QString place = QString("第 %1／%2 筆").arg(photographed + 1).arg(patents);
    const std::string last_done = stage.numbers()[photographed - 1];
    const auto give_up = std::chrono::steady_clock::now() + give_up_after;
    int status = 1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const bool ready = stage.in_hand(photographed) && window.job_words().text().startsWith(place) &&
                           window.textbox().text().find(last_done) != std::string::npos;
        if (ready) {
            if (window.grab().save(target))
                status = 0;
            else
                std::cerr << "window_photo: cannot save " << tessivar::to_utf8(target) << "\n";
        } else if (std::chrono::steady_clock::now() < give_up) {
            return;
        } else {
            std::cerr << "window_photo: the bar never showed " << tessivar::to_utf8(place) << "; it shows \""
                      << tessivar::to_utf8(window.job_words().text()) << "\"\n";
        }
        watch.stop();
        // The job stops after the fifth patent, and the stage ends the engine once it has.
        window.stop_job();
        stage.let_go(photographed);
        // Not quit(), which closes the window first, and a window closed during a job asks what to do.
        QCoreApplication::exit(status);
    });
    watch.start(100);
    QApplication::exec();
    return status;
}
