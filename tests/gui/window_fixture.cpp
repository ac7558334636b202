/*
 * Sets up the surroundings in which tests drive a real main window: one QApplication registered
 * with googletest, a filled resource folder, and services that record what the window asks and
 * reply from queues the test has loaded. The window shares `queues` and `events` with the fixture,
 * so a test can play the engine, putting progress and job ends on the queues and taking the start
 * record off them. The service callbacks hold the fixture's `this`, so a window must not call them
 * once the fixture is gone.
 */
#include "window_fixture.hpp"

#include <toolkit/widgets/qt_text.hpp>

#include <QStandardPaths>

#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace gui_test {

namespace {

// The application lives from before the first test to after the last, and is
// gone before the program's static objects, which Qt's teardown still uses.
class QtApplication : public testing::Environment {
public:
    void SetUp() override
    {
        // The tests need no display: offscreen unless the caller chose a platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef _WIN32
        // There the offscreen platform reads the fonts of a folder of Qt's own, which holds none, and
        // writes every character as a box: it is given the system's, whose fonts a display shows.
        if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
            qputenv("QT_QPA_FONTDIR", QStandardPaths::writableLocation(QStandardPaths::FontsLocation).toLocal8Bit());
#endif
        // Qt picks its platform while the application is constructed, so the variables above have
        // to be set first.
        instance = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { instance.reset(); }

    // QApplication takes `argc` by reference and needs it and `argv` for as long as it lives, so
    // they are static rather than locals of SetUp().
    static inline int argc = 1;
    static inline char name[] = "gui_tests";
    static inline char* argv[] = {name, nullptr};
    static inline std::unique_ptr<QApplication> instance;
};

// The call runs during static initialisation, before the tests start; googletest then owns the
// object and deletes it, so nothing here may.
[[maybe_unused]] testing::Environment* const qt_application = testing::AddGlobalTestEnvironment(new QtApplication);

// Takes the oldest of the answers a test queued; `when_none` once they have run out.
template <typename Answer>
Answer next_answer(std::deque<Answer>& answers, Answer when_none)
{
    if (answers.empty())
        return when_none;
    // Moved out before the pop, which destroys the front element. With one answer queued, the
    // first dialog gets it and the second gets `when_none`.
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace

WindowTest::WindowTest()
{
    // copy_file() does not create folders, so this comes first.
    std::filesystem::create_directories(resources);
    for (const auto& shipped : std::filesystem::directory_iterator(std::filesystem::path(u8"" PARVENDO_ICON_FOLDER)))
        if (shipped.path().extension() == ".png" || shipped.path().extension() == ".ico")
            std::filesystem::copy_file(shipped.path(), resources / shipped.path().filename());
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // window looks for it. It takes `sample_list_text` as initialised; changing that member in a
    // test body does not alter the file.
    std::ofstream(resources / u8"檢索專利公開號.xlsx", std::ios::binary) << sample_list_text;
}

gui::WindowServices WindowTest::services()
{
    // The callbacks read the fixture's members when called, so a test may queue answers or move
    // `now` after the window is built.
    return {
        .install_root = root,
        .resource_folder = resources,
        .open_file_dialog =
            [this](QWidget*, const gui::FileDialogRequest& request) {
                desktop.dialog_requests.push_back(request);
                return next_answer(desktop.dialog_answers, std::string());
            },
        .close_during_job_dialog =
            [this](QWidget*, const std::string& question) {
                desktop.close_questions.push_back(question);
                return next_answer(desktop.close_answers, gui::CloseAnswer::cancel);
            },
        .notice_dialog = [this](QWidget*, const std::string& text) { desktop.notices.push_back(text); },
        .start_detached =
            [this](const std::string& program, const std::vector<std::string>& arguments) {
                desktop.started.emplace_back(program, arguments);
                // Recorded before the throw, so a failed start still appears in `started`. The
                // text is not cleared: later starts fail too until the test empties it.
                if (!desktop.start_failure.empty())
                    throw std::runtime_error(desktop.start_failure);
            },
        .clock = [this] { return now; },
        .open_folder_dialog =
            [this](QWidget*, const gui::FolderDialogRequest& request) {
                desktop.folder_requests.push_back(request);
                return next_answer(desktop.folder_answers, std::string());
            },
        .settings_store = [this] { return open_settings_store(); },
    };
}

std::unique_ptr<gui::MainWindow> WindowTest::make_window()
{
    // The counter rises first, so the first window gets 1.ini and 0.ini stays for a test that
    // calls reopen_window() without this. The services read `settings_file` at call time, so an
    // older window that asks for its store again gets the new file.
    settings_file = temp / u8"設定" / (std::to_string(++settings_stores) + ".ini");
    return reopen_window();
}

std::unique_ptr<gui::MainWindow> WindowTest::reopen_window()
{
    return std::make_unique<gui::MainWindow>(queues, events, services());
}

std::unique_ptr<QSettings> WindowTest::open_settings_store() const
{
    // The INI format keeps the settings in this file, where the native one would use the registry
    // on Windows.
    return std::make_unique<QSettings>(tessivar::path_qstring(settings_file), QSettings::IniFormat);
}

channel::Record WindowTest::take_record()
{
    channel::Queue& start_data = *queues.at(channel::start_data_queue);
    if (start_data.empty()) {
        // ADD_FAILURE() marks the test failed without leaving it, so the caller goes on with an
        // empty record.
        ADD_FAILURE() << "no start-data record is queued";
        return {};
    }
    const channel::Item item = start_data.take();
    if (const auto* record = std::get_if<channel::Record>(&item))
        return *record;
    ADD_FAILURE() << "the start-data queue holds " << channel::text_form(item) << ", not a record";
    return {};
}

void WindowTest::put_progress(std::size_t position, std::size_t total, const std::string& number, bool finished,
                              std::int64_t job_id)
{
    queues.at(channel::job_progress_queue)
        ->put(channel::JobProgress{
            .position = position, .total = total, .number = number, .finished = finished, .job_id = job_id});
}

void WindowTest::put_job_end(channel::JobOutcome outcome, std::int64_t job_id)
{
    // Overwrites whatever identity the caller put in its outcome.
    outcome.job_id = job_id;
    // The outcome goes in before the marker, so a window that meets the marker finds the outcome
    // already queued.
    queues.at(channel::job_result_queue)->put(std::move(outcome));
    queues.at(channel::progress_queue)->put(std::string(channel::completion_marker));
}

void WindowTest::tick_through_messages(gui::MainWindow& window)
{
    // The bound keeps a window that stopped taking them from hanging the test.
    for (int tick = 0; tick < 10000 && !queues.at(channel::progress_queue)->empty(); ++tick)
        window.poll_engine();
    // Messages are left here when the bound ran out, which fails the test instead of passing
    // silently.
    EXPECT_TRUE(queues.at(channel::progress_queue)->empty()) << "the window stopped taking messages";
}

std::string WindowTest::job_words(gui::MainWindow& window)
{
    // A break is removed without a space in its place: "A\nB" reads "AB".
    return window.job_words().text().remove('\n').toStdString();
}

}  // namespace gui_test
