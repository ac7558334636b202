// The whole entry: GUI() runs the event loop on the real services (but a settings
// store in a temporary file) until the window closes, then sends the engine the
// three shutdown signals.
#include "window_fixture.hpp"

#include <window/gui.hpp>
#include <support/environment.hpp>
#include <toolkit/platform/utf8_path.hpp>
#include <toolkit/widgets/qt_text.hpp>

#include <QSettings>
#include <QTimer>

#include <memory>
#include <utility>
#include <variant>

namespace {

TEST(GUI, AfterTheWindowClosesSignalsTheEngineToStop)
{
    support::TempDir home;
    const std::filesystem::path root = home / u8"安裝" / "";
    channel::Queues queues = channel::make_queues();
    channel::Events events = channel::make_events();

    // The user closes the window as soon as the event loop runs.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
    });
    {
        const support::EnvironmentSetting home_setting("PARVENDO_HOME", tessivar::utf8_of(root).c_str());
        gui::WindowServices services;
        services.settings_store = [&home] {
            return std::make_unique<QSettings>(tessivar::path_qstring(home / u8"Parvendo.ini"), QSettings::IniFormat);
        };
        gui::GUI(queues, events, std::move(services));
    }

    EXPECT_TRUE(std::filesystem::is_directory(root));
    ASSERT_FALSE(queues.at("end")->empty());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(queues.at("end")->take()));
    EXPECT_TRUE(queues.at("end")->empty());
    EXPECT_TRUE(events.at("end")->is_set());
    ASSERT_FALSE(queues.at("起始數據")->empty());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(queues.at("起始數據")->take()));
    EXPECT_TRUE(queues.at("起始數據")->empty());
    EXPECT_TRUE(queues.at("get_receipt")->empty());
    EXPECT_FALSE(events.at("get_receipt")->is_set());
}

}  // namespace
