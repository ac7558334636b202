// A patent page as GPSS might send it, through everything the engine takes from a page.

#include <morlain/abstract_claim.hpp>
#include <morlain/drawings.hpp>
#include <morlain/html/document.hpp>
#include <morlain/html/page_text.hpp>
#include <morlain/page_fields.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const morlain::html::Document page(std::string_view(reinterpret_cast<const char*>(data), size));
    morlain::extract_fields(morlain::html::page_text(page));
    morlain::get_abstract(page);
    morlain::get_claim(page);
    morlain::drawing_addresses(morlain::image_addresses(page, "https://tiponet.tipo.gov.tw/gpss1/gpsskmc/gpssbkm"));
    return 0;
}
