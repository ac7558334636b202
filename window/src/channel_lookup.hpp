#pragma once
// The channel's names the window can do without: a dictionary lacking one costs
// the window the part it serves (the job panel, stopping), never a progress message.

#include <channel/channel.hpp>

#include <string_view>

namespace gui {

// The named queue or event, or nullptr when the dictionary has none.
template <class Dictionary>
auto* find_in(Dictionary& dictionary, std::string_view name)
{
    const auto found = dictionary.find(name);
    return found == dictionary.end() ? nullptr : found->second.get();
}

}  // namespace gui
