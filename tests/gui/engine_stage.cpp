/*
 * Serves a handful of patents from a fixture server to an engine that runs on its own thread, and
 * lets a test hold a page back at a chosen point of a job. The constructor registers the addresses
 * of each patent and writes the list before it starts the thread, so the engine finds the stage
 * complete. The server's arrival hook and the test meet in two sets of positions, held and
 * arrived, under one mutex. A test holds a page before the job reaches it, waits until it is in
 * hand, acts, and lets it go.
 */
#include "engine_stage.hpp"

#include <fixture/sample_page.hpp>
#include <engine/job/receipt.hpp>
#include <support/files.hpp>
#include <support/images.hpp>
#include <support/list_file.hpp>
#include <support/temp_dir.hpp>
#include <toolkit/excel/workbook_rows.hpp>

namespace gui_test {
namespace {

// The sample page's drawings lie in this token folder, which the PDF's address is built on.
const std::string token_folder = "/gpss2/gpssbkmusr/11223/";

std::string drawing_target(const std::string& number)
{
    return token_folder + number + "/drawing/" + number + "_0001.png";
}

// The viewer the sample page's 公告說明書 anchor calls.
std::string viewer_target(const std::string& number) { return "/gpss2/gpsskmc/gpssbkm_pdf?!!" + number; }

// Where the address table puts the PDF of TWI<digits>B: TWBN-I<digits>.pdf.
std::string pdf_target(const std::string& number)
{
    // Drops "TW" in front and the kind letter at the end: TWI100001B has 10 characters, so 7 are
    // taken from index 2, which gives TWBN-I100001.pdf. The number must have at least three
    // characters.
    return token_folder + "pdf/TWBN-" + number.substr(2, number.size() - 3) + ".pdf";
}

std::string drawing_bytes()
{
    const support::TempDir scratch;
    support::write_image(scratch / "drawing.png", 400, 300);
    return support::read_file(scratch / "drawing.png");
}

}  // namespace

EngineStage::EngineStage(channel::Queues& queues, channel::Events& events,
                         const std::filesystem::path& install_root, const std::filesystem::path& list,
                         std::size_t count, std::chrono::milliseconds page_delay, Engine engine)
    : queues_(queues), events_(events)
{
    const std::string drawing = drawing_bytes();
    std::vector<support::ListRow> rows;
    for (std::size_t position = 0; position < count; ++position) {
        // Position 0 becomes TWI100001B with relevance R1, position 1 TWI100002B with R2.
        const std::string number = "TWI" + std::to_string(100001 + position) + "B";
        numbers_.push_back(number);
        rows.push_back({number, "R" + std::to_string(position + 1)});
        // The hook uses the mutex, the condition variable and the sets, which the class declares
        // before server_; they are thus built earlier and destroyed later than the server that
        // calls it.
        server_.patent_page(number, {.body = fixture::sample_patent_page(number),
                                     .delay_headers = page_delay,
                                     .on_arrival = [this, position] { pass(position); }});
        server_.on("GET", drawing_target(number), {.body = drawing, .content_type = "image/png"});
        server_.on("GET", viewer_target(number), {.body = "<html>viewer</html>"});
        server_.on("GET", pdf_target(number), {.body = "%PDF-1.4\n%%EOF\n", .content_type = "application/pdf"});
    }
    support::write_list(list, rows);

    morlain::JobEnvironment environment = morlain::current_environment();
    environment.install_root = install_root;
    environment.gpss_origin = server_.origin();
    // The environment is copied and the engine moved into the thread's function, because both end
    // with the constructor while the thread runs on.
    engine_ = std::thread([this, environment, engine = std::move(engine)] { engine(queues_, events_, environment); });
}

void EngineStage::engine_loop(channel::Queues& queues, channel::Events& events,
                              const morlain::JobEnvironment& environment)
{
    morlain::receipt(queues, events, [environment] { return environment; });
}

EngineStage::~EngineStage()
{
    {
        std::lock_guard lock(mutex_);
        // Must come before shut_down: a request still waiting in pass would keep the engine from
        // ending, and the join could last until the 30 s wait runs out.
        held_.clear();
    }
    changed_.notify_all();
    shut_down();
}

void EngineStage::hold(std::size_t position)
{
    std::lock_guard lock(mutex_);
    held_.insert(position);
}

bool EngineStage::in_hand(std::size_t position) const
{
    std::lock_guard lock(mutex_);
    // Positions are never taken out again, so this stays true after let_go. A page that was not
    // held when its request came is not recorded and gives false.
    return arrived_.contains(position);
}

void EngineStage::let_go(std::size_t position)
{
    {
        std::lock_guard lock(mutex_);
        held_.erase(position);
    }
    changed_.notify_all();
}

void EngineStage::shut_down()
{
    // After the join the thread is no longer joinable, so the destructor may follow a test's own
    // call.
    if (!engine_.joinable())
        return;
    channel::signal_shutdown(queues_, events_);
    engine_.join();
}

void EngineStage::pass(std::size_t position)
{
    // The wait releases this lock while it sleeps, which is what lets in_hand and let_go work
    // meanwhile.
    std::unique_lock lock(mutex_);
    if (!held_.contains(position))
        return;
    arrived_.insert(position);
    // Bounded, so a test that fails before letting the page go never hangs the engine.
    changed_.wait_for(lock, std::chrono::seconds(30), [&] { return !held_.contains(position); });
}

std::vector<std::vector<std::string>> failure_list_rows(const std::filesystem::path& list)
{
    return tessivar::excel::read_first_worksheet(list);
}

}  // namespace gui_test
