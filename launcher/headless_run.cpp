#include "headless_run.hpp"

#include "engine_thread.hpp"

#include <morlain/progress_messages.hpp>

#include <channel/channel.hpp>

#include <iostream>

namespace launcher {

int run_headless(const morlain::StartData& start)
{
    EngineThread engine;
    engine.events.at(channel::job_running_event)->set();
    engine.queues.at(channel::start_data_queue)->put(morlain::make_start_record(start));

    bool some_failed = false;
    bool job_unusable = false;  // no report, or a list that could not be read
    for (;;) {
        const std::string message = channel::text_form(engine.queues.at(channel::progress_queue)->take());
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

    if (job_unusable)
        return exit_not_written;
    return some_failed ? exit_some_failed : exit_all_done;
}

}  // namespace launcher
