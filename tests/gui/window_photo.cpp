// Photographs the window for the README: the real window and the real engine, twelve patents
// from a fixture GPSS server on 127.0.0.1 at a few tenths of a second a page, the job button
// pressed, and the window grabbed
//   - by default during the job: the engine held inside the fifth patent, the bar on "第 5／12 筆"
//     and four patents in its text box;
//   - with --finished once the job has ended: the bar on "完成：成功 12 筆，無法下載 0 筆" and the
//     text box ending in "完成".
//
//   window_photo [--finished] <png path>
//
// Run it on a real display or under Xvfb (scripts/screenshot-window.sh; under Wine,
// scripts/windows-window.sh); its install root and its settings store are in a fresh temporary folder.

#include "engine_stage.hpp"

#include <window/main_window.hpp>
#include <support/temp_dir.hpp>
#include <toolkit/widgets/qt_text.hpp>

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

using namespace std::chrono_literals;

constexpr std::size_t patents = 12;
constexpr std::size_t photographed = 4;  // the fifth patent, from 0
constexpr auto give_up_after = 60s;

}  // namespace

int main(int argc, char** argv)
{
    constexpr const char* usage = "usage: window_photo [--finished] <png path>\n";
    if (argc < 2) {
        std::cerr << usage;
        return 2;
    }
    QApplication application(argc, argv);
    // Qt's arguments, which Windows hands over in UTF-16, with Qt's own options taken out.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool finished = arguments.removeOne("--finished");
    if (arguments.size() != 1) {
        std::cerr << usage;
        return 2;
    }
    const QString target = arguments.front();

    const support::TempDir home;
    const std::filesystem::path root = home / u8"Parvendo" / "";
    std::filesystem::create_directories(root);
    channel::Queues queues = channel::make_queues();
    channel::Events events = channel::make_events();
    // The job's list is the root's default list, so the path entries stay as a fresh window shows them.
    gui_test::EngineStage stage(queues, events, root, root / u8"檢索專利公開號.xlsx", patents, 300ms);
    if (!finished)
        stage.hold(photographed);

    gui::MainWindow window(queues, events,
                           {.install_root = root, .settings_store = [&home] {
                                return std::make_unique<QSettings>(tessivar::path_qstring(home / u8"Parvendo.ini"),
                                                                   QSettings::IniFormat);
                            }});
    window.start_progress_poll();
    window.show();
    window.buttons().button("輸出檢索報告")->click();

    // During the job, ready once the bar names the fifth patent and the text box has caught up with
    // the four before it; at its end, once the bar has the counts and the text box its last line.
    const QString place = finished ? QString("完成：成功 %1 筆").arg(patents)
                                   : QString("第 %1／%2 筆").arg(photographed + 1).arg(patents);
    const std::string last_done = stage.numbers()[photographed - 1];
    const auto ready = [&] {
        if (!window.job_words().text().startsWith(place))
            return false;
        if (finished)
            return window.text_box().plain_text().ends_with("\n完成");
        return stage.in_hand(photographed) && window.text_box().plain_text().find(last_done) != std::string::npos;
    };
    const auto give_up = std::chrono::steady_clock::now() + give_up_after;
    int status = 1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (ready()) {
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
        // During the job it stops after the fifth patent, and the stage ends the engine once it has.
        if (!finished) {
            window.stop_job();
            stage.let_go(photographed);
        }
        // Not quit(), which closes the window first, and a window closed during a job asks what to do.
        QCoreApplication::exit(status);
    });
    watch.start(100);
    QApplication::exec();
    return status;
}
