#include <window/gui.hpp>

#include <window/main_window.hpp>
#include <window/qt_translations.hpp>

#include <QApplication>
#include <QTimer>

#include <iostream>
#include <memory>
#include <stdexcept>
#include <utility>

namespace gui {
namespace {

// Developer switch: PARVENDO_SCREENSHOT=<png path> saves the window one second after it
// shows, then closes it, so a check can open the window from the program and see it drawn.
void schedule_screenshot(QWidget& window)
{
    const QString target = qEnvironmentVariable("PARVENDO_SCREENSHOT");
    if (target.isEmpty())
        return;
    QTimer::singleShot(1000, &window, [&window, target] {
        if (!window.grab().save(target))
            std::cout << "screenshot: cannot save " << target.toStdString() << std::endl;
        window.close();
    });
}

}  // namespace

void GUI(channel::Queues& queues, channel::Events& events, WindowServices services)
{
    // Qt keeps a reference to argc and argv for the application's life.
    static int argc = 1;
    static char program[] = "parvendo";
    static char* argv[] = {program, nullptr};

    std::unique_ptr<QApplication> application;
    if (QCoreApplication::instance() == nullptr)
        application = std::make_unique<QApplication>(argc, argv);
    else if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        throw std::logic_error("GUI: the running Qt application has no widgets");

    {
        const QtTranslations qt_texts(QCoreApplication::applicationDirPath());
        MainWindow app(queues, events, std::move(services));
        app.start_progress_poll();
        app.show();
        schedule_screenshot(app);
        QApplication::exec();
    }
    channel::signal_shutdown(queues, events);
}

}  // namespace gui
