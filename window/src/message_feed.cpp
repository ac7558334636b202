#include "message_feed.hpp"

#include "texts.hpp"

#include <string>
#include <variant>

namespace gui {
namespace {

// Messages appended at once: a batch a few milliseconds long at most, so the budget is
// looked at often enough, and the text box's work per batch stays small.
constexpr int batch_messages = 200;

}  // namespace

bool show_waiting_messages(channel::Queue& progress, tessivar::TextBox& box,
                           std::chrono::steady_clock::duration budget)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + budget;
    while (!progress.empty()) {
        std::string batch;
        for (int taken = 0; taken < batch_messages && !progress.empty(); ++taken) {
            // The window is the queue's only reader, so a message found waiting is there to take.
            const channel::Item message = progress.take();
            const auto* text = std::get_if<std::string>(&message);
            if (text != nullptr && *text == channel::completion_marker) {
                batch += texts::finished;
            } else {
                batch += channel::text_form(message);
                batch += '\n';
            }
        }
        box.append_text(batch);
        if (Clock::now() >= deadline)
            return !progress.empty();
    }
    return false;
}

}  // namespace gui
