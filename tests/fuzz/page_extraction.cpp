// A patent page as GPSS might send it, through everything the engine takes from a page.

#include <engine/extract/abstract_claim.hpp>
#include <engine/extract/drawings.hpp>
#include <engine/extract/html/document.hpp>
#include <engine/extract/page_fields.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const morlain::html::Document page(std::string_view(reinterpret_cast<const char*>(data), size));
    morlain::extract_fields(page);
    morlain::abstract_of(page);
    morlain::claims_of(page);
    morlain::drawing_addresses(morlain::image_addresses(page, "https://tiponet.tipo.gov.tw/gpss1/gpsskmc/gpssbkm"));
    return 0;
}
