#pragma once
// The GPSS page fixtures of tests/fixtures, as the fixture server serves them.

#include <fixture/gpss_server.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine_test {

// The bytes of a file of tests/fixtures.
inline std::string fixture_file(const std::string& name)
{
    std::ifstream file(std::filesystem::path(PARVENDO_FIXTURES_DIR) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The page of TWI123456B with its number replaced by `number`.
inline std::string patent_page_for(const std::string& number)
{
    std::string page = fixture_file("gpss_page_TWI123456B.html");
    for (std::size_t at = page.find("TWI123456B"); at != std::string::npos; at = page.find("TWI123456B", at + number.size()))
        page.replace(at, 10, number);
    return page;
}

// Serves the fixture page for every number.
inline void serve_pages(fixture::GpssServer& server, std::initializer_list<std::string> numbers)
{
    for (const std::string& number : numbers)
        server.patent_page(number, {.body = patent_page_for(number)});
}

}  // namespace engine_test
