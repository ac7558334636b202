#pragma once
// The connections, resolved names and TLS sessions that the requests of one job share, so that
// every request after the first to a host goes over the connection already open to it.

#include <memory>

#include "engine/fetch/proxy_options.hpp"

namespace morlain::http {

namespace detail {
class EasyHandle;
class SharedCaches;
}  // namespace detail

// One libcurl share of the connection cache, the DNS cache and the TLS session cache. Cookies are
// never in it: each session keeps its own, and a one-off GET carries none. Each cache has a lock
// of its own, so handles on several threads may use the pool; but libcurl (7.88, its known bug
// "a shared connection cache is not thread-safe") does not make the live connections themselves
// safe for transfers running at the same moment on different threads, so such transfers each need
// a pool of their own. Sessions and requests made with the pool may outlive it: the share is
// released only after the last handle attached to it. Every request made with the pool goes
// through the proxy chosen when the pool is made, for GPSS's origin (PARVENDO_GPSS_ORIGIN):
// PARVENDO_PROXY's, else the one the environment names, else, on Windows, the system's.
class ConnectionPool {
public:
    // An empty pool; throws RequestError when libcurl cannot make or set up its share.
    ConnectionPool();
    // Closes the pooled connections once no session or request uses the pool any more.
    ~ConnectionPool();
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

private:
    friend class detail::EasyHandle;
    std::shared_ptr<detail::SharedCaches> caches_;
    ProxyOptions proxy_;
};

}  // namespace morlain::http
