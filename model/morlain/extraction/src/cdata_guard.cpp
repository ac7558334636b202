#include "cdata_guard.hpp"

#include <tessivar/ascii.hpp>

namespace morlain::html::detail {
namespace {

constexpr std::string_view cdata_opener = "<![CDATA[";
constexpr std::string_view table_start = "<table";

// Where the first table start tag begins, in any case; npos when there is none.
std::size_t first_table(std::string_view html)
{
    for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1))
        if (tessivar::ascii_starts_with_ignore_case(html.substr(at), table_start))
            return at;
    return std::string_view::npos;
}

}  // namespace

std::string without_cdata_sections(std::string_view html)
{
    const std::size_t table = first_table(html);
    if (table == std::string_view::npos)
        return std::string(html);
    std::string safe;
    safe.reserve(html.size());
    std::size_t copied = 0;
    for (std::size_t at = html.find(cdata_opener, table); at != std::string_view::npos;
         at = html.find(cdata_opener, at + 1)) {
        safe.append(html.substr(copied, at + 2 - copied));  // up to and with "<!"
        safe.push_back('X');
        copied = at + 2;
    }
    safe.append(html.substr(copied));
    return safe;
}

}  // namespace morlain::html::detail
