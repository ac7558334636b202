/*
 * Sorts a progress message into a Kind by its exact text, its prefix, its suffix or its lack of
 * spaces; the first rule that matches decides.
 */
#include <morlain/progress_messages.hpp>

#include <channel/channel.hpp>

namespace morlain::progress {

Kind classify(std::string_view message)
{
    if (message == channel::completion_marker)
        return Kind::completion;
    if (message.starts_with(body_read_prefix))
        return Kind::failure_detail;
    if (message.starts_with(list_unreadable_prefix))
        return Kind::list_unreadable;
    if (message.starts_with(template_unreadable_prefix) || message.starts_with(job_refused_prefix))
        return Kind::job_not_started;
    if (message.ends_with(failed_suffix) || message.ends_with(partly_failed_suffix))
        return Kind::patent_failed;
    // An empty message is kept out here, so it ends in the last kind together with any spaced text
    // that no earlier rule took.
    if (!message.empty() && message.find(' ') == std::string_view::npos)
        return Kind::patent_done;
    return Kind::report_not_written;
}

}  // namespace morlain::progress
