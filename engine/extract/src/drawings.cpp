/*
 * Turns the src values of a page's img elements into absolute addresses, then narrows such a list
 * to drawings by looking at the strings alone. Both steps keep the order they are given and any
 * duplicates.
 */
#include "engine/extract/drawings.hpp"

#include <engine/fetch/url.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "extraction_texts.hpp"
#include "engine/core/text.hpp"

namespace morlain {

std::vector<std::string> image_addresses(const html::Document& page, const std::string& final_url)
{
    try {
        // Resolving an empty reference tests the base alone; without it, the loop's catch would
        // swallow a bad page address and return an empty list.
        http::resolve_url(final_url, "");
    } catch (const std::runtime_error& error) {
        throw std::invalid_argument("image_addresses: the page address \"" + final_url +
                                    "\" is not an absolute address: " + error.what());
    }
    std::vector<std::string> addresses;
    for (const html::Element& image : page.find_all("img")) {
        const std::optional<std::string> source = image.attribute("src");
        if (!source || source->empty())
            continue;
        try {
            addresses.push_back(http::resolve_url(final_url, *source));
        } catch (const std::runtime_error&) {
            // An address that cannot be resolved is no drawing to fetch.
        }
    }
    return addresses;
}

std::vector<std::string> drawing_addresses(const std::vector<std::string>& images)
{
    std::vector<std::string> drawings;
    // An address with the folder word is still dropped if it holds a "?".
    for (const std::string& address : images)
        if (contains(address, texts::drawing_folder_word) && !contains(address, texts::query_mark))
            drawings.push_back(address);
    return drawings;
}

}  // namespace morlain
