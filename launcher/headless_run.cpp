#include "headless_run.hpp"

#include <morlain/progress_messages.hpp>
#include <morlain/receipt.hpp>

#include <channel/channel.hpp>

#include <iostream>
#include <thread>

namespace launcher {

int run_headless(const morlain::StartData& start)
{
    channel::Queue_All_variable queues = channel::make_queues();
    channel::Event_All_variable events = channel::make_events();
    std::thread worker([&] { morlain::receipt(queues, events); });

    events.at(channel::job_running_event)->set();
    queues.at(channel::start_data_queue)->put(morlain::make_start_record(start));

    bool some_failed = false;
    bool job_unusable = false;  // no report, or a list that could not be read
    for (;;) {
        const std::string message = channel::text_form(queues.at(channel::progress_queue)->take());
        using morlain::progress::Kind;
        const Kind kind = morlain::progress::classify(message);
        if (kind == Kind::completion) {
            std::cerr << "完成" << std::endl;
            break;
        }
        std::cerr << message << std::endl;
        some_failed |= kind == Kind::patent_failed;
        job_unusable |= kind == Kind::job_not_started || kind == Kind::report_not_written ||
                        kind == Kind::list_unreadable;
    }

    channel::signal_shutdown(queues, events);
    worker.join();
    if (job_unusable)
        return exit_not_written;
    return some_failed ? exit_some_failed : exit_all_done;
}

}  // namespace launcher
