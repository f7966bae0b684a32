#pragma once

#include "platform/HttpRequest.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What the host trace sees of a request: never header values or bodies.
struct HttpEvent {
    enum class Kind { Sent, Answered };
    Kind kind;
    HttpRequest::Method method;
    std::string url;
    std::vector<std::string> headerNames;
    std::string tag;
    bool succeed = false;  // Answered only
    long responseCode = 0; // Answered only
};

// Asynchronous HTTP(S) over libcurl on one worker thread; answers come back through the
// MainThreadQueue. TLS peers and host names are verified. Every hop, redirects included (at most
// five, followed here rather than by libcurl), must pass UrlRule: https, or plain http to a
// loopback host, and only loopback hosts while the network off this machine is not allowed. A
// hop that breaks it fails the request. Header lines go only to the origin of the request's URL.
// A proxy from the environment serves only hops UrlRule::mayUseProxy allows.
class HttpClient {
public:
    static HttpClient* getInstance();

    // Main thread. Starts the worker when needed.
    void send(HttpRequest request);

    // Seconds; they apply to requests sent afterwards. Read: the longest stall with no data
    // arriving (default 60). Total: the whole transfer, 0 for no limit (the default).
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;
    void setTimeoutForTotal(int seconds);
    int getTimeoutForTotal() const;

    // A body larger than this fails the request (default 16 MiB).
    void setMaxBodySize(size_t bytes);
    size_t getMaxBodySize() const;

    // Whether requests may go to hosts other than loopback addresses; it applies to requests sent
    // afterwards. On by default in a phone build; off in desktop builds (tests, tools, the desktop
    // host, whose --allow-network turns it on), so they never send anything off the machine, not
    // even a name lookup.
    void setOffMachineAllowed(bool allowed);
    bool getOffMachineAllowed() const;

    // The CA certificates TLS checks servers against, for requests sent afterwards: a bundle
    // file or a directory of hashed certificates (a phone's /system/etc/security/cacerts).
    // Empty: libcurl's built-in default, which is right on a desktop and wrong on a phone.
    void setCaCertificates(const std::string& path);
    const std::string& getCaCertificates() const;

    // Main thread. Blocks until every request sent so far has its answer queued for the next
    // drain, or `maxSeconds` of real time have passed; true when nothing is left in flight. Each
    // request's own timeouts bound the wait; `maxSeconds` only guards against one without a total
    // timeout whose server trickles data. A headless host calls it before every frame, so an answer
    // reaches the game in the frame after the one that sent it, however fast frames are stepped.
    bool waitForAnswers(double maxSeconds);

    // Main thread; empty for none.
    void setObserver(std::function<void(const HttpEvent&)> observer);

    // Aborts the requests in flight (their callbacks get a failed response on the next drain),
    // stops and joins the worker. A later send starts a new one.
    void shutdown();

    ~HttpClient();

private:
    // The settings, the count of requests in flight and the worker thread that drives libcurl.
    struct Impl;

    HttpClient();

    std::unique_ptr<Impl> impl_;
};

} // namespace engine
