// `parvendo run --pdf` behind a proxy: every GPSS request of the job (pages, drawings, the viewer,
// the specifications) goes through the proxy the settings choose, or through none.

#include <fixture/http_proxy.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "full_job.hpp"

namespace {

using full_job::FullJob;
using full_job::Gpss;

// Every proxy variable that Parvendo or libcurl reads, set empty (which names no proxy), so that
// none the suite's own environment holds reaches the job; `settings` follow them and win.
std::string proxy_environment(const std::string& settings)
{
    std::string environment;
    for (const char* name : {"PARVENDO_PROXY", "http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                             "ALL_PROXY", "no_proxy", "NO_PROXY"})
        environment += std::string(name) + "= ";
    return environment + settings;
}

// The proxy's carried requests as the server logs them: "GET /x" for "GET http://127.0.0.1:8080/x".
std::vector<std::string> as_the_server_saw_them(std::vector<std::string> carried, const std::string& origin)
{
    for (std::string& line : carried)
        if (const std::size_t at = line.find(origin); at != std::string::npos)
            line.erase(at, origin.size());
    std::sort(carried.begin(), carried.end());
    return carried;
}

TEST_F(FullJob, EveryRequestGoesThroughTheProxyTheSettingsChoose)
{
    // Nothing listens on the discard port: a job whose requests went there would fail every patent.
    const std::string discard_port = "http://127.0.0.1:9";
    const struct {
        const char* name;
        std::string (*settings)(const std::string& proxy, const std::string& nowhere);
        bool through_the_proxy;
    } rows[] = {
        {"PARVENDO_PROXY, over the environment's proxy and its NO_PROXY",
         [](const std::string& proxy, const std::string& nowhere) {
             return "PARVENDO_PROXY='" + proxy + "' http_proxy='" + nowhere + "' NO_PROXY=127.0.0.1";
         },
         true},
        // libcurl reads http_proxy alone for http:// addresses, never HTTP_PROXY.
        {"the environment's http_proxy, PARVENDO_PROXY unset",
         [](const std::string& proxy, const std::string&) { return "http_proxy='" + proxy + "'"; }, true},
        {"none for PARVENDO_PROXY=none, whatever the environment names",
         [](const std::string& proxy, const std::string&) { return "PARVENDO_PROXY=none http_proxy='" + proxy + "'"; },
         false},
    };
    const std::string drawing = support::read_file(root / "drawing.png");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fixture::HttpProxy proxy;
        const Gpss gpss(offices, drawing);
        const support::TempDir install_root;
        const auto outcome = run_in(install_root.path(), offices, gpss, "--pdf",
                                    proxy_environment(row.settings(proxy.address(), discard_port)));
        ASSERT_EQ(outcome.status, 0) << outcome.err << outcome.out;

        std::vector<std::string> served = gpss.server.requests();
        std::sort(served.begin(), served.end());
        ASSERT_FALSE(served.empty());
        const std::vector<std::string> carried = as_the_server_saw_them(proxy.carried(), gpss.server.origin());
        if (row.through_the_proxy)
            EXPECT_EQ(carried, served);
        else
            EXPECT_EQ(carried, std::vector<std::string>{});
    }
}

}  // namespace
