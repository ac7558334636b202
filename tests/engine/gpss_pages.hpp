#pragma once
// The sample GPSS page, served for the numbers a test lists.

#include <fixture/gpss_server.hpp>
#include <fixture/sample_page.hpp>

#include <initializer_list>
#include <string>

namespace engine_test {

// Serves the sample page for every number.
inline void serve_pages(fixture::GpssServer& server, std::initializer_list<std::string> numbers)
{
    for (const std::string& number : numbers)
        server.patent_page(number, {.body = fixture::sample_patent_page(number)});
}

}  // namespace engine_test
