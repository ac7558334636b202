/*
 * Stands in for gumbo's parse entry: the executable's definition counts the call and hands it on
 * to libgumbo's own, whose address is looked up once, on first use.
 */
#include "gumbo_parse_count.hpp"

#include <gumbo.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <iostream>

namespace {

std::atomic<std::size_t> parses{0};

using ParseEntry = GumboOutput* (*)(const GumboOptions*, const char*, size_t);

// The definition in the next object after this executable: libgumbo's own.
ParseEntry real_parse()
{
    static const ParseEntry found = [] {
        // RTLD_NEXT skips this executable; the default lookup would find the definition below,
        // which would then call itself without end.
        auto* entry = reinterpret_cast<ParseEntry>(dlsym(RTLD_NEXT, "gumbo_parse_with_options"));
        if (!entry) {
            std::cerr << "gumbo_parse_with_options is not loaded after the test executable\n";
            std::abort();
        }
        return entry;
    }();
    return found;
}

}  // namespace

GumboOutput* gumbo_parse_with_options(const GumboOptions* options, const char* buffer, size_t buffer_length)
{
    ++parses;
    return real_parse()(options, buffer, buffer_length);
}

namespace engine_test {

std::size_t gumbo_parses()
{
    return parses.load();
}

}  // namespace engine_test
