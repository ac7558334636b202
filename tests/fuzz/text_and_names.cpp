// Bytes a server sends or names it puts in addresses: page decoding, the percent-decoding of a
// drawing's address and the check of a name before it becomes part of a path.

#include <engine/fetch/decode.hpp>
#include <engine/store/safe_names.hpp>
#include <toolkit/errors/error.hpp>

#include <percent_decode.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    morlain::http::decode_text(bytes);
    for (const std::string& name : {std::string(bytes), morlain::percent_decoded(bytes)}) {
        try {
            morlain::check_path_component(name);
        } catch (const tessivar::Error&) {
        }
    }
    return 0;
}
