/*
 * Collects the absolute addresses of a page's images and picks out those that look like drawings.
 * The page's final address is parsed once into a curl URL handle, and each image's src is resolved
 * against a copy of it. The drawing filter is a separate step that works on the finished address
 * list alone.
 */
#include "morlain/drawings.hpp"

#include <curl/curl.h>

#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "extraction_texts.hpp"

namespace morlain {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};
using CurlText = std::unique_ptr<char, CurlTextDeleter>;

Url new_url()
{
    Url url(curl_url());
    if (!url)
        throw std::bad_alloc();
    return url;
}

Url parsed_base(const std::string& final_url)
{
    // No flags are passed, so curl refuses an address without a scheme, and that ends the whole
    // call with an exception, unlike a bad image reference.
    Url base = new_url();
    if (const CURLUcode code = curl_url_set(base.get(), CURLUPART_URL, final_url.c_str(), 0); code != CURLUE_OK)
        throw std::invalid_argument("image_addresses: the page address \"" + final_url +
                                    "\" is not an absolute address: " + curl_url_strerror(code));
    return base;
}

// `reference` resolved against `base`, or none when it cannot be resolved.
std::optional<std::string> resolved(CURLU* base, const std::string& reference)
{
    // Setting a relative reference on a handle replaces the URL it holds, so each reference gets
    // its own copy and the base stays usable for the next image.
    Url target(curl_url_dup(base));
    if (!target)
        throw std::bad_alloc();
    if (curl_url_set(target.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    char* text = nullptr;
    if (curl_url_get(target.get(), CURLUPART_URL, &text, 0) != CURLUE_OK)
        return std::nullopt;
    // curl allocates the text, so it is owned before the copy, which may throw.
    const CurlText owned(text);
    return std::string(owned.get());
}

}  // namespace

std::vector<std::string> image_addresses(const html::Document& page, const std::string& final_url)
{
    const Url base = parsed_base(final_url);
    std::vector<std::string> addresses;
    for (const html::Element& img : page.find_all("img")) {
        const std::optional<std::string> src = img.attribute("src");
        if (!src || src->empty())
            continue;
        // An image that cannot be resolved is skipped; the others keep page order, repeats
        // included.
        if (std::optional<std::string> address = resolved(base.get(), *src))
            addresses.push_back(std::move(*address));
    }
    return addresses;
}

std::vector<std::string> drawing_addresses(const std::vector<std::string>& images)
{
    std::vector<std::string> drawings;
    for (const std::string& address : images)
        if (address.find(texts::drawing_folder_word) != std::string::npos &&
            address.find(texts::query_mark) == std::string::npos)
            drawings.push_back(address);
    return drawings;
}

}  // namespace morlain
