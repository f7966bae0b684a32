/*
 * Runs the HTTP client against small servers on the loopback and checks answers, limits,
 * redirects, proxies, trust and shutdown. Requests are carried out away from the test's thread,
 * and their answers wait in the main-thread queue until the test drains it. The fixture's send
 * files each answer under its tag, and awaitAnswers drains until enough have come. The client is a
 * singleton, so its settings are put back after each test. Handlers run on the server's threads,
 * so what they share with a test is atomic or locked.
 */
#include "platform/HttpClient.h"

#include "TempDir.h"
#include "WaitFor.h"
#include "core/MainThreadQueue.h"
#include "support/LogCapture.h"

#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using engine::HttpClient;
using engine::HttpEvent;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::MainThreadQueue;

namespace {

// A real HTTP server on 127.0.0.1 and an ephemeral port, with a few routes the tests need.
class LocalServer {
public:
    // Routes are added before the server thread starts. Binding comes before listening, so the
    // port is known as soon as the constructor returns.
    LocalServer() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello body", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html>not here</html>", "text/html");
        });
        // Joins the two header values with a bar. A header that did not arrive reads as empty, so
        // a body of just "|" means that neither came.
        server_.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Authorization") + "|" +
                                req.get_header_value("GIK"),
                            "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "application/octet-stream");
        });
        // The digits captured from the path come back in the body, so each answer can be matched
        // to its own request.
        server_.Get(R"(/item/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("item " + std::string(req.matches[1]), "text/plain");
        });
        // Sent with its length in the header, so a client can tell it is too large before reading
        // the body.
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'b'), "application/octet-stream");
        });
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // The same 5000 bytes without a length announced: ten chunks of 500, so a size limit
            // has to be applied while the data arrives.
            res.set_chunked_content_provider("application/octet-stream",
                                             [](size_t offset, httplib::DataSink& sink) {
                                                 // The offset is the amount already sent; at 5000 the
                                                 // body is closed.
                                                 if (offset >= 5000) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::string chunk(500, 'c');
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
        });
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test can tell that the request has reached the server
            // and is being held.
            ++stalled_;
            std::unique_lock<std::mutex> lock(mutex_);
            // The flag is never cleared, so once released, later requests to this route pass
            // straight through.
            released_.wait(lock, [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        // A redirect with the status `code` to `to`, for GET and POST.
        const auto redirect = [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.get_param_value("code"));
            res.set_header("Location", req.get_param_value("to"));
        };
        server_.Get("/redirect", redirect);
        server_.Post("/redirect", redirect);
        // Redirects to itself without end, so only a limit on the client's side can finish it.
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop");
        });
        // Shows which method arrived and with what body; a GET without a body gives "GET " with
        // the space at the end.
        const auto method = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + " " + req.body, "text/plain");
        };
        server_.Get("/method", method);
        server_.Post("/method", method);
        // A held request occupies a whole thread, so the pool is large enough for several of them
        // beside the ordinary ones.
        server_.new_task_queue = [] { return new httplib::ThreadPool(64); };
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        waitFor([this] { return server_.is_running(); });
    }

    // Held requests are let go first. The server thread ends only after its handlers return, so
    // the join would otherwise wait for ever.
    ~LocalServer() {
        releaseStalled();
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The same server under another origin (another host name, still the loopback).
    std::string otherOriginUrl(const std::string& path) const {
        return "http://localhost:" + std::to_string(port_) + path;
    }
    // The target travels as a query value, so every byte other than a letter or digit is escaped:
    // "/hello" becomes "%2Fhello". A bare "&" or "?" in it would be read as part of the outer
    // address.
    std::string redirectUrl(const std::string& to, int code = 302) const {
        std::string encoded;
        for (unsigned char c : to) {
            // A percent sign, two hex digits and the closing zero. The unsigned loop variable
            // keeps bytes above 127 at two digits.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            encoded += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : escaped;
        }
        return url("/redirect?code=" + std::to_string(code) + "&to=" + encoded);
    }
    int stalledCount() const { return stalled_; }
    void releaseStalled() {
        // The flag changes under the lock the handlers wait with, so none can test it, miss the
        // change and then sleep through the wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        release_ = true;
        released_.notify_all();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Raised on the server's threads while the test polls it.
    std::atomic<int> stalled_{0};
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// A TCP socket bound to 127.0.0.1 and an ephemeral port, which `port` receives.
int boundLoopbackSocket(int& port) {
    // The caller owns the returned descriptor and must close it.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, which lets the system choose a free one; getsockname
    // then reads back which it was.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// A port on which nothing listens: bound and closed again.
int closedPort() {
    int port = 0;
    // The socket never listened, so a connection to its port is refused.
    close(boundLoopbackSocket(port));
    return port;
}

// Plays a proxy on the loopback: accepts every connection, keeps the first bytes of each (the
// request line names what was asked of it) and answers as a proxy would, with its own body.
class ProxyCatcher {
public:
    ProxyCatcher() {
        fd_ = boundLoopbackSocket(port_);
        // Listening starts before the thread does, so an early connection waits in the backlog
        // instead of being refused.
        listen(fd_, 16);
        thread_ = std::thread([this] { run(); });
    }
    ~ProxyCatcher() {
        // The order matters: the loop sees the flag within one poll of 20 ms, the thread ends, and
        // only then is the descriptor it uses closed.
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> caught() const {
        // Returns a copy made under the lock, as the thread may be adding an entry meanwhile.
        std::lock_guard<std::mutex> lock(mutex_);
        return caught_;
    }

private:
    void run() {
        while (!stop_) {
            pollfd ready{fd_, POLLIN, 0};
            // The short timeout brings the loop back to the stop flag even when nobody connects.
            if (poll(&ready, 1, 20) <= 0) continue;
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            char buffer[512];
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // A connection that sends nothing is kept as an empty entry, so the number of
                // entries equals the number of connections accepted.
                caught_.emplace_back(buffer, got > 0 ? static_cast<size_t>(got) : 0);
            }
            const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: "
                                  "close\r\n\r\nfrom proxy";
            // The closing zero of the literal is left out. MSG_NOSIGNAL keeps a client that has
            // already hung up from ending the process with a signal.
            send(client, answer, sizeof answer - 1, MSG_NOSIGNAL);
            close(client);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> caught_;
    std::thread thread_;
};

// Sets (or, with null, unsets) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        // Kept apart from the value, because a variable set to an empty string must be restored as
        // set, not removed.
        hadValue_ = std::getenv(name) != nullptr;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (hadValue_) {
            setenv(name_.c_str(), previous_.c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

private:
    std::string name_, previous_;
    bool hadValue_ = false;
};

class HttpClientTest : public ::testing::Test {
protected:
    // The shutdown comes first, so open requests are failed; the drain then runs their callbacks
    // while the fixture they write to still exists. The settings follow, since the next test uses
    // the same client.
    void TearDown() override {
        client->shutdown();
        MainThreadQueue::instance().drain();
        client->setObserver(nullptr);
        client->setTimeoutForConnect(30);
        client->setTimeoutForRead(60);
        client->setTimeoutForTotal(0);
        client->setMaxBodySize(16 * 1024 * 1024);
        client->setOffMachineAllowed(false);
        client->setCaCertificates("");
    }

    // Sends and records every answer under its tag.
    void send(const std::string& url, const std::string& tag,
              HttpRequest::Method method = HttpRequest::Method::Get, const std::string& body = "",
              std::vector<std::string> headers = {},
              const std::function<void(HttpRequest&)>& adjust = {}) {
        HttpRequest request;
        request.method = method;
        request.url = url;
        request.tag = tag;
        request.body = body;
        request.headers = std::move(headers);
        // Runs after the plain fields are filled, so it can override them, but before the callback
        // is set, so the bookkeeping below stays in place.
        if (adjust) adjust(request);
        request.callback = [this](const HttpResponse& response) {
            // Every answer in every test also checks that it is delivered on the thread that built
            // the fixture.
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            answers[response.tag] = response;
            // The map above would hide a second answer with the same tag by overwriting the first,
            // so deliveries are counted as well.
            ++deliveries[response.tag];
            ++delivered;
        };
        client->send(std::move(request));
    }

    // Drains the main-thread queue until `count` answers have arrived.
    bool awaitAnswers(size_t count) {
        // The count is the total since the test began, not since the last call, which is why loops
        // pass the earlier total plus one.
        return waitFor([&] {
            MainThreadQueue::instance().drain();
            return delivered >= count;
        });
    }

    // Throws if no answer with this tag has arrived, so the wait must come first.
    const HttpResponse& answer(const std::string& tag) { return answers.at(tag); }

    LocalServer server;
    HttpClient* client = HttpClient::getInstance();
    std::map<std::string, HttpResponse> answers;
    std::map<std::string, int> deliveries;
    size_t delivered = 0;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(HttpClientTest, AnswersArriveOnlyThroughTheMainThreadQueue) {
    send(server.url("/hello"), "hello");
    // Looks at the queue without draining it: the answer is ready, yet no callback may have run.
    ASSERT_TRUE(waitFor([] { return MainThreadQueue::instance().pendingCount() > 0; }));
    EXPECT_TRUE(answers.empty()); // nothing is delivered before the main thread drains
    ASSERT_TRUE(awaitAnswers(1));
    const HttpResponse& response = answer("hello");
    EXPECT_TRUE(response.succeed);
    EXPECT_EQ(response.responseCode, 200);
    EXPECT_EQ(response.body, "hello body");
    EXPECT_EQ(response.errorBuffer, "");
}

TEST_F(HttpClientTest, PostBodyAndHeaderLinesArriveAsSent) {
    // The length is explicit because of the zero byte: a, zero, b, 255 and a newline make five.
    const std::string binary("a\0b\xff\n", 5);
    send(server.url("/echo"), "post", HttpRequest::Method::Post, binary);
    send(server.url("/headers"), "headers", HttpRequest::Method::Get, "",
         {"Authorization:token-123", "GIK:11111111-2222-3333-4444-555555555555"});
    ASSERT_TRUE(awaitAnswers(2));
    EXPECT_EQ(answer("post").body, binary);
    EXPECT_EQ(answer("headers").body, "token-123|11111111-2222-3333-4444-555555555555");
}

TEST_F(HttpClientTest, ErrorStatusIsASuccessfulTransferWithItsBody) {
    send(server.url("/missing"), "404");
    ASSERT_TRUE(awaitAnswers(1));
    const HttpResponse& response = answer("404");
    // Success means that an answer came across, whatever its status; callers have to look at the
    // code too.
    EXPECT_TRUE(response.succeed);
    EXPECT_EQ(response.responseCode, 404);
    EXPECT_EQ(response.body, "<html>not here</html>");
}

TEST_F(HttpClientTest, TransportFailuresGiveAFailedResponseWithAReason) {
    // One second cuts off the held request, and a limit of 1000 lies below the 5000 bytes of the
    // two large ones.
    client->setTimeoutForRead(1);
    client->setMaxBodySize(1000);
    // All are sent together, so each needs its own tag. They cover failures before connecting,
    // while waiting and while reading, as well as addresses the client cannot use.
    const struct {
        std::string tag;
        std::string url;
    } cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort()) + "/"},
        {"stalled", server.url("/stall")},
        {"too large", server.url("/big")},
        {"too large, chunked", server.url("/big-chunked")},
        {"not http", "file:///etc/passwd"},
        {"malformed", "http://[::1"},
    };
    for (const auto& c : cases)
        send(c.url, c.tag);
    ASSERT_TRUE(awaitAnswers(std::size(cases)));
    for (const auto& c : cases) {
        const HttpResponse& response = answer(c.tag);
        EXPECT_FALSE(response.succeed) << c.tag;
        EXPECT_NE(response.errorBuffer, "") << c.tag;
        // Holds for the chunked case too, where part of the body had already arrived when the
        // limit was hit.
        EXPECT_EQ(response.body, "") << c.tag;
    }
    EXPECT_EQ(answer("refused").responseCode, 0);
    EXPECT_NE(answer("too large").errorBuffer.find("larger than 1000"), std::string::npos);
    EXPECT_NE(answer("too large, chunked").errorBuffer.find("larger than 1000"), std::string::npos);
}

// Limits a request carries hold for it alone: the client's own stay as they are for the rest.
TEST_F(HttpClientTest, ARequestsOwnLimitsHoldForItAlone) {
    const auto get = HttpRequest::Method::Get;
    // 5000 bytes against a limit of 1000 for this request only.
    send(server.url("/big"), "capped", get, "", {}, [](HttpRequest& r) { r.maxBodySize = 1000; });
    send(server.url("/stall"), "cut short", get, "", {},
         [](HttpRequest& r) { r.totalTimeout = 1; });
    // Runs beside the two limited requests and must still receive all 5000 bytes.
    send(server.url("/big"), "client's limits");
    ASSERT_TRUE(awaitAnswers(3));
    EXPECT_NE(answer("capped").errorBuffer.find("larger than 1000"), std::string::npos);
    EXPECT_FALSE(answer("cut short").succeed);
    EXPECT_TRUE(answer("client's limits").succeed);
    EXPECT_EQ(answer("client's limits").body.size(), 5000u);
    EXPECT_EQ(client->getMaxBodySize(), 16u * 1024 * 1024);
    EXPECT_EQ(client->getTimeoutForTotal(), 0);
}

TEST_F(HttpClientTest, TotalTimeoutEndsASlowTransfer) {
    // The server would hold this request until the test ends, so only the client's own limit can
    // finish it.
    client->setTimeoutForTotal(1);
    send(server.url("/stall"), "slow");
    ASSERT_TRUE(awaitAnswers(1));
    EXPECT_FALSE(answer("slow").succeed);
    EXPECT_NE(answer("slow").errorBuffer.find("timed out"), std::string::npos)
        << answer("slow").errorBuffer;
    EXPECT_EQ(answer("slow").body, "");
}

// What a headless host waits for before each frame: every request's answer queued, whether it
// was held by the server, refused at once or redirected, and none delivered before the drain.
TEST_F(HttpClientTest, WaitForAnswersHoldsUntilEveryAnswerIsQueued) {
    send(server.url("/stall"), "stalled");
    // Refused without a connection, yet its answer goes through the queue like the others and is
    // counted by the wait.
    send("http://example.com/icon.png", "refused");
    send(server.redirectUrl(server.url("/hello")), "redirected");
    // Makes sure the request is really held, so the check below cannot succeed or fail by timing.
    ASSERT_TRUE(waitFor([&] { return server.stalledCount() >= 1; }));
    EXPECT_FALSE(client->waitForAnswers(0)); // the server still holds one
    server.releaseStalled();
    ASSERT_TRUE(client->waitForAnswers(30));
    // Three answers are waiting and none was handed over: the wait itself must not run callbacks.
    EXPECT_EQ(MainThreadQueue::instance().pendingCount(), 3u);
    EXPECT_TRUE(answers.empty());
    MainThreadQueue::instance().drain();
    ASSERT_EQ(delivered, 3u);
    EXPECT_EQ(answer("stalled").body, "late");
    EXPECT_FALSE(answer("refused").succeed);
    EXPECT_EQ(answer("redirected").body, "hello body");
    EXPECT_TRUE(client->waitForAnswers(0)); // nothing in flight
}

TEST_F(HttpClientTest, ManyRequestsInFlightEachAnswerOnce) {
    const int count = 60;
    for (int i = 0; i < count; ++i)
        send(server.url("/item/" + std::to_string(i)), std::to_string(i));
    ASSERT_TRUE(awaitAnswers(count));
    // Drains once more after the expected number, so a second answer to a request would show up in
    // the count.
    MainThreadQueue::instance().drain();
    ASSERT_EQ(delivered, static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::string tag = std::to_string(i);
        ASSERT_EQ(deliveries[tag], 1) << tag;
        EXPECT_TRUE(answer(tag).succeed);
        EXPECT_EQ(answer(tag).body, "item " + tag);
    }
}

TEST_F(HttpClientTest, ShutdownWithRequestsInFlightJoinsAndFailsThemOnce) {
    // Some reach the server and hang there, the others wait for a connection in the client.
    for (int i = 0; i < 8; ++i) {
        send(server.url("/stall"), "stalled " + std::to_string(i));
    }
    // At least three are known to hang in the server, so the shutdown meets requests that are
    // truly under way.
    ASSERT_TRUE(waitFor([&] { return server.stalledCount() >= 3; }));
    // The server is still holding its side, so this returns only because the client breaks off
    // instead of waiting for answers.
    client->shutdown();
    MainThreadQueue::instance().drain();
    // The failures are queued like ordinary answers; each of the eight must arrive exactly once.
    ASSERT_EQ(delivered, 8u);
    ASSERT_EQ(answers.size(), 8u);
    for (const auto& entry : answers) {
        EXPECT_FALSE(entry.second.succeed) << entry.first;
        EXPECT_NE(entry.second.errorBuffer.find("cancelled"), std::string::npos);
    }

    answers.clear();
    // Reset together with the map, since awaitAnswers compares with the total.
    delivered = 0;
    send(server.url("/hello"), "after"); // a new worker starts
    ASSERT_TRUE(awaitAnswers(1));
    EXPECT_TRUE(answer("after").succeed);
}

TEST_F(HttpClientTest, ObserverSeesHeaderNamesButNeverTheirValues) {
    std::vector<HttpEvent> events;
    client->setObserver([&](const HttpEvent& event) { events.push_back(event); });
    testsupport::LogCapture log;
    send(server.url("/headers"), "gameImplementationAPI", HttpRequest::Method::Get, "",
         {"Authorization:secret-token", "GIK: secret-key"});
    ASSERT_TRUE(awaitAnswers(1));
    // One event when the request is sent and one when it is answered; both carry the request's
    // method, address, tag and header names.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, HttpEvent::Kind::Sent);
    EXPECT_EQ(events[1].kind, HttpEvent::Kind::Answered);
    EXPECT_TRUE(events[1].succeed);
    EXPECT_EQ(events[1].responseCode, 200);
    for (const auto& event : events) {
        EXPECT_EQ(event.method, HttpRequest::Method::Get);
        EXPECT_EQ(event.url, server.url("/headers"));
        EXPECT_EQ(event.tag, "gameImplementationAPI");
        // One line was sent with a space after the colon and one without; the names come out the
        // same way.
        EXPECT_EQ(event.headerNames, (std::vector<std::string>{"Authorization", "GIK"}));
    }
    EXPECT_FALSE(log.contains("secret"));
}

// Every hop meets the rule the first one meets, and header lines stay with the request's origin.
TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWhereTheRuleAllows) {
    const std::vector<std::string> credentials = {"Authorization:tok", "GIK:key"};
    const LocalServer secondPort; // the same host on another port is another origin
    // The expected text reads differently by outcome: on success it is the whole body, otherwise a
    // part of the error. A body of "|" means that the redirect was followed but both header lines
    // were held back.
    const struct {
        const char* tag;
        std::string to;
        bool offMachineAllowed;
        bool succeed;
        std::string bodyOrError; // the body, or a part of the error
    } cases[] = {
        {"same origin", server.url("/headers"), false, true, "tok|key"},
        {"relative", "/headers", false, true, "tok|key"},
        {"other loopback origin", server.otherOriginUrl("/headers"), false, true, "|"},
        {"same host, another port", secondPort.url("/headers"), false, true, "|"},
        {"plain http off the machine", "http://grp.example/rest/game/impl", true, false,
         "redirect refused: plain http to grp.example, off this machine"},
        {"no network", "http://grp.example/rest/game/impl", false, false,
         "redirect refused: no network: grp.example is not a loopback address"},
        {"https without network", "https://grp.example/rest/game/impl", false, false,
         "redirect refused: no network: grp.example is not a loopback address"},
        {"other scheme", "ftp://127.0.0.1/x", true, false, "redirect refused"},
        {"a loop", server.url("/loop"), false, false, "too many redirects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        client->setOffMachineAllowed(c.offMachineAllowed);
        // Answers add up over the loop, so each round waits for one more than before.
        const size_t before = delivered;
        // The first hop always goes to the local server, which the rule allows, so any refusal
        // comes from the redirect target.
        send(server.redirectUrl(c.to), c.tag, HttpRequest::Method::Get, "", credentials);
        ASSERT_TRUE(awaitAnswers(before + 1));
        const HttpResponse& response = answer(c.tag);
        EXPECT_EQ(response.succeed, c.succeed);
        if (c.succeed) {
            EXPECT_EQ(response.responseCode, 200);
            EXPECT_EQ(response.body, c.bodyOrError);
        } else {
            EXPECT_NE(response.errorBuffer.find(c.bodyOrError), std::string::npos)
                << response.errorBuffer;
            EXPECT_EQ(response.body, "");
        }
    }
}

TEST_F(HttpClientTest, APostGoesOnAsAGetAfter303AndStaysAPostAfter307) {
    send(server.redirectUrl(server.url("/method"), 303), "303", HttpRequest::Method::Post, "b");
    send(server.redirectUrl(server.url("/method"), 307), "307", HttpRequest::Method::Post, "b");
    ASSERT_TRUE(awaitAnswers(2));
    // After 303 the body is dropped along with the method, hence nothing behind the space; 307
    // repeats the request as it was.
    EXPECT_EQ(answer("303").body, "GET ");
    EXPECT_EQ(answer("307").body, "POST b");
}

// Without the network off the machine (the desktop default), a request to any other host fails
// at once: no connection and no name lookup. With it, plain http still goes only to a loopback
// host.
TEST_F(HttpClientTest, HostsOffTheMachineFailAtOnceAsNoNetwork) {
    // Checked before the loop changes it: the network is off unless a caller allows it.
    EXPECT_FALSE(client->getOffMachineAllowed());
    const struct {
        const char* tag;
        const char* url;
        bool offMachineAllowed;
        const char* error;
    } cases[] = {
        {"icon on a name", "https://cdn.glamzy-games.example/icon.png", false,
         "no network: cdn.glamzy-games.example is not a loopback address"},
        {"address", "http://192.0.2.1/x", false, "no network: 192.0.2.1 is not a loopback address"},
        {"plain http with network", "http://192.0.2.1/x", true,
         "plain http to 192.0.2.1, off this machine"},
    };
    testsupport::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        client->setOffMachineAllowed(c.offMachineAllowed);
        const size_t before = delivered;
        send(c.url, c.tag);
        ASSERT_TRUE(awaitAnswers(before + 1));
        EXPECT_FALSE(answer(c.tag).succeed);
        // No status at all, since no server was asked.
        EXPECT_EQ(answer(c.tag).responseCode, 0);
        EXPECT_EQ(answer(c.tag).errorBuffer, c.error);
        // The whole line is compared, so the log holds the tag and the reason and nothing more.
        EXPECT_TRUE(log.hasLine(std::string("HttpClient: ") + c.tag + " failed: " + c.error));
    }
}

// A proxy named by the environment never sees a plain http request with its token and game key,
// with or without the network; it still serves https off the machine when the network is allowed
// (the last case, which also shows that the catcher is in use).
TEST_F(HttpClientTest, ProxiesFromTheEnvironmentNeverSeePlainHttpOrServeWithoutTheNetwork) {
    // Declared before the variables that name it. They are restored first on the way out, so none
    // points at a proxy that is gone.
    ProxyCatcher proxy;
    // libcurl reads this variable in lower case only.
    ScopedEnv httpProxy("http_proxy", proxy.url().c_str());
    ScopedEnv httpsProxy("https_proxy", proxy.url().c_str());
    ScopedEnv allProxy("all_proxy", proxy.url().c_str());
    // An exemption list from outside could keep requests away from the proxy and let the first
    // cases pass for the wrong reason.
    ScopedEnv noProxy("no_proxy", nullptr);
    ScopedEnv noProxyUpper("NO_PROXY", nullptr);
    const std::vector<std::string> credentials = {"Authorization:token-123",
                                                  "GIK:11111111-2222-3333-4444-555555555555"};
    const struct {
        const char* tag;
        std::string url;
        bool offMachineAllowed;
        bool throughProxy;
    } cases[] = {
        {"plain http, no network", server.url("/headers"), false, false},
        {"plain http, network", server.url("/headers"), true, false},
        {"localhost, network", server.otherOriginUrl("/headers"), true, false},
        {"https off the machine, network", "https://cdn.glamzy-games.example/icon.png", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        client->setOffMachineAllowed(c.offMachineAllowed);
        const size_t before = delivered;
        // Entries add up as well, so the number before the request tells whether this one reached
        // the proxy.
        const size_t caughtBefore = proxy.caught().size();
        send(c.url, c.tag, HttpRequest::Method::Get, "", credentials);
        ASSERT_TRUE(awaitAnswers(before + 1));
        const std::vector<std::string> caught = proxy.caught();
        if (!c.throughProxy) {
            // No new entry, and the answer below comes from the real server with both header
            // values, so the request went there directly.
            EXPECT_EQ(caught.size(), caughtBefore);
            EXPECT_TRUE(answer(c.tag).succeed);
            EXPECT_EQ(answer(c.tag).body, "token-123|11111111-2222-3333-4444-555555555555");
            continue;
        }
        ASSERT_EQ(caught.size(), caughtBefore + 1);
        // rfind with position 0 tests only the start of the text. Over https a proxy is asked for
        // a tunnel to host and port, so the path of the icon does not appear.
        EXPECT_EQ(caught.back().rfind("CONNECT cdn.glamzy-games.example:443", 0), 0u)
            << caught.back();
        EXPECT_FALSE(answer(c.tag).succeed) << "the tunnel was refused, so no TLS";
    }
}

TEST_F(HttpClientTest, FailureIsLoggedWithoutTheUrl) {
    testsupport::LogCapture log;
    // The key is part of the path here, so a log line quoting the address would give it away; the
    // tag must be enough to identify the request.
    send("http://127.0.0.1:" + std::to_string(closedPort()) + "/rest/game/impl/secret-key",
         "gameImplementationAPI");
    ASSERT_TRUE(awaitAnswers(1));
    EXPECT_TRUE(log.contains("gameImplementationAPI"));
    EXPECT_FALSE(log.contains("secret-key"));
}

// A TLS server with a certificate of its own: untrusted, the client refuses to talk to it; with
// the certificate as the CA store (a bundle file, or a folder of hashed certificates, as a phone
// has), the answer comes.
TEST_F(HttpClientTest, TheCaStoreDecidesWhetherATlsServerIsTrusted) {
    TempDir dir;
    // Makes a self-signed certificate for the loopback address and a folder holding a copy of it.
    // The rehash adds the hash-based names by which OpenSSL finds certificates in a folder;
    // without them the folder case would fail.
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "
                                "/CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                (dir / "key.pem") + "' -out '" + (dir / "cert.pem") +
                                "' >/dev/null 2>&1 && mkdir '" + (dir / "cas") + "' && cp '" +
                                (dir / "cert.pem") + "' '" + (dir / "cas") +
                                "' && openssl rehash '" + (dir / "cas") + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make a certificate";
    httplib::SSLServer tls((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
    ASSERT_TRUE(tls.is_valid());
    // Raised on the server's thread, read by the test at the end.
    std::atomic<int> served{0};
    tls.Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("trusted", "text/plain");
    });
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { tls.listen_after_bind(); });
    ASSERT_TRUE(waitFor([&] { return tls.is_running(); }));

    // The refused cases stand first and last. The last one also shows that trust gained in the two
    // between is not carried over, and that a missing store is not replaced by another.
    struct Case {
        const char* tag;
        std::string store; // "" : libcurl's default, which does not know this certificate
        bool trusted;
    };
    const Case cases[] = {{"default", "", false},
                          {"bundle", dir / "cert.pem", true},
                          {"folder", dir / "cas", true},
                          {"elsewhere", dir / "no-such-bundle.pem", false}};
    size_t answered = 0;
    for (const Case& c : cases) {
        client->setCaCertificates(c.store);
        send("https://127.0.0.1:" + std::to_string(port) + "/hello", c.tag);
        // Does not use an ASSERT, which would return at once and destroy a thread that is still
        // running.
        if (!awaitAnswers(++answered)) {
            ADD_FAILURE() << c.tag << " got no answer";
            break; // the server still stops below
        }
        EXPECT_EQ(answer(c.tag).succeed, c.trusted) << c.tag;
        EXPECT_EQ(answer(c.tag).body, c.trusted ? "trusted" : "") << c.tag;
    }
    // Stopped and joined before the server and the counter, both used by that thread, go out of
    // scope.
    tls.stop();
    thread.join();
    // One for the bundle and one for the folder; in the other cases the handshake fails before any
    // HTTP request is sent.
    EXPECT_EQ(served, 2) << "the untrusted requests never reached the handler";
}

} // namespace
