/*
 * Answers a client's HTTP requests in place of a backend, either properly or with one chosen
 * misbehaviour. bind() sets up one of two servers: a raw socket when connections are to be reset,
 * otherwise an httplib server with routes. serve() then blocks, on the caller's thread through
 * run() or on a thread of its own through start(). The response text, the request log and the stop
 * flag are guarded by one mutex, and stop() sets the flag before it ends the server and joins the
 * thread.
 */
#include "StandInBackend.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace standin {
namespace {

constexpr char kHtmlPage[] = "<!DOCTYPE html><html><head><title>500 Internal Server Error</title>"
                             "</head><body><h1>Internal Server Error</h1></body></html>";

struct NamedMisbehaviour {
    const char* name;
    Misbehaviour value;
};
constexpr NamedMisbehaviour kMisbehaviours[] = {
    {"none", Misbehaviour::None},           {"html", Misbehaviour::HtmlPage},
    {"truncated", Misbehaviour::Truncated}, {"endless", Misbehaviour::EndlessBody},
    {"hang", Misbehaviour::Hang},           {"reset", Misbehaviour::Reset},
    {"404", Misbehaviour::NotFound},        {"slow", Misbehaviour::Slow},
};

// A file that cannot be opened reads the same as an empty one; the icon route answers both with
// 404.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement containing the searched text
    // is not replaced again: "a" to "aa" turns "aba" into "aabaa". The searched text must not be
    // empty.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

// Names match exactly, case included. With no match, out keeps its value.
bool misbehaviourFromName(const std::string& name, Misbehaviour& out) {
    for (const NamedMisbehaviour& entry : kMisbehaviours) {
        if (name == entry.name) {
            out = entry.value;
            return true;
        }
    }
    return false;
}

StandInBackend::StandInBackend(Options options) : options_(std::move(options)) {}

StandInBackend::~StandInBackend() {
    stop();
}

// Returns the port actually bound, which is the system's choice when 0 was asked for, or -1 on
// failure. Reset mode has no server_ to wait for: its socket already listens when bind() returns.
int StandInBackend::start(const std::string& host, int port) {
    if (!bind(host, port)) return -1;
    thread_ = std::thread([this] { serve(); });
    // A stop() before the server runs would be lost and the join would hang.
    while (server_ && !server_->is_running())
        std::this_thread::yield();
    return port_;
}

bool StandInBackend::run(const std::string& host, int port) {
    if (!bind(host, port)) return false;
    serve();
    return true;
}

bool StandInBackend::bind(const std::string& host, int port) {
    if (options_.misbehaviour == Misbehaviour::Reset) {
        // Resets need the raw socket: close with a zero linger time sends RST, not FIN.
        resetSocket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Lets a restart take the same port while connections of the previous run still linger in
        // TIME_WAIT.
        const int on = 1;
        ::setsockopt(resetSocket_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        // The steps run in order and stop at the first failure. inet_pton() takes only a numeric
        // IPv4 address, so a host name such as localhost fails here.
        if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1 ||
            ::bind(resetSocket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(resetSocket_, 16) != 0) {
            ::close(resetSocket_);
            resetSocket_ = -1;
            return false;
        }
        // With port 0 the system picks a free port, and only the bound socket can tell which.
        socklen_t length = sizeof address;
        ::getsockname(resetSocket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        return true;
    }
    server_ = std::make_unique<httplib::Server>();
    // A hanging or slow answer occupies its thread for the whole wait; the other threads of the
    // pool go on serving. The server takes ownership of the pool returned.
    server_->new_task_queue = [] { return new httplib::ThreadPool(16); };
    // One request per connection: an idle kept-alive connection would hold stop() for seconds.
    server_->set_keep_alive_max_count(1);
    installRoutes();
    port_ = port == 0 ? server_->bind_to_any_port(host)
                      : (server_->bind_to_port(host, port) ? port : -1);
    if (port_ <= 0) {
        server_.reset();
        port_ = -1;
        return false;
    }
    return true;
}

void StandInBackend::serve() {
    if (server_) {
        server_->listen_after_bind();
    } else {
        serveResets();
    }
}

void StandInBackend::serveResets() {
    for (;;) {
        const int client = ::accept(resetSocket_, nullptr, nullptr);
        // accept() also fails once stop() shuts the socket down. The flag is set before that, so
        // it tells the end from a passing error, after which the loop tries again.
        if (client < 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
            continue;
        }
        char buffer[4096];
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        SeenRequest seen;
        if (got > 0) {
            const std::string head(buffer, static_cast<size_t>(got));
            // The path lies between the first two spaces: "GET /rest/game/impl HTTP/1.1" gives
            // /rest/game/impl. Without any space, find() + 1 wraps to 0 and the whole text is
            // kept.
            const size_t start = head.find(' ') + 1;
            seen.path = head.substr(start, head.find(' ', start) - start);
        }
        // Recorded before the close, so the request is in the log by the time the client sees the
        // reset. A connection that sent nothing is recorded with an empty path.
        record(seen);
        const linger abort{1, 0};
        ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(client);
    }
}

void StandInBackend::stop() {
    {
        // The flag must be set and the waiting handlers woken before the join below: a handler
        // held in the hang case would otherwise keep the server thread from ending. Setting it
        // under the mutex means a handler either sees it on checking or is already waiting and
        // gets the wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        released_.notify_all();
    }
    if (server_) server_->stop();
    if (resetSocket_ >= 0) {
        ::shutdown(resetSocket_, SHUT_RDWR);
        ::close(resetSocket_);
        resetSocket_ = -1;
    }
    if (thread_.joinable()) thread_.join();
}

std::string StandInBackend::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

// Takes effect with the next accepted request, since the text is read afresh for each.
void StandInBackend::setResponse(const std::string& response) {
    std::lock_guard<std::mutex> lock(mutex_);
    options_.response = response;
}

// The placeholder is filled in on reading, not on setting, because with port 0 the number is known
// only after bind().
std::string StandInBackend::responseText() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return replaceAll(options_.response, "{base}", baseUrl());
}

// Returns a copy, so the caller can go through it while handlers add more.
std::vector<SeenRequest> StandInBackend::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void StandInBackend::record(const SeenRequest& seen) {
    {
        // The lock ends with this block, so printing does not hold up other threads.
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(seen);
    }
    if (options_.quiet) return;
    // The path of the signed-out form holds the game key, the header lines the token: neither
    // is printed.
    std::printf("stand-in: %s request, %s\n", seen.signedIn ? "signed-in" : "signed-out",
                seen.accepted ? "accepted" : "refused (wrong form, header lines or key)");
    std::fflush(stdout);
}

void StandInBackend::installRoutes() {
    server_->Get("/rest/game/impl", [this](const httplib::Request& req, httplib::Response& res) {
        SeenRequest seen;
        seen.path = req.path;
        seen.signedIn = true;
        seen.authorization = req.get_header_value("Authorization");
        seen.gik = req.get_header_value("GIK");
        // Any non-empty Authorization value will do; only the game key is compared.
        seen.accepted = req.has_header("Authorization") && !seen.authorization.empty() &&
                        seen.gik == options_.gameKey;
        record(seen);
        answerImplementation(seen, res);
    });
    // The signed-out form carries the key as the last path segment and must come without both
    // header lines, so a request mixing the two forms is refused.
    server_->Get(R"(/rest/game/impl/([^/]*))",
                 [this](const httplib::Request& req, httplib::Response& res) {
                     SeenRequest seen;
                     seen.path = req.path;
                     seen.authorization = req.get_header_value("Authorization");
                     seen.gik = req.get_header_value("GIK");
                     seen.accepted = std::string(req.matches[1]) == options_.gameKey &&
                                     !req.has_header("Authorization") && !req.has_header("GIK");
                     record(seen);
                     answerImplementation(seen, res);
                 });
    // Plain file names only: no folder, no hidden file.
    server_->Get(R"(/icons/([A-Za-z0-9_-][A-Za-z0-9_.-]*))", [this](const httplib::Request& req,
                                                                    httplib::Response& res) {
        // Counted before the file is looked up, so requests for missing icons count too.
        ++iconRequests_;
        const std::string body = readFile(options_.iconDir + "/" + std::string(req.matches[1]));
        if (body.empty()) {
            res.status = 404;
            res.set_content("no such icon", "text/plain");
            return;
        }
        res.set_content(body, "image/png");
    });
}

void StandInBackend::answerImplementation(const SeenRequest& seen, httplib::Response& res) {
    // Refusal comes before the misbehaviour is considered, so a client with a wrong request sees
    // 401 or 404 whichever one is set.
    if (!seen.accepted) {
        res.status = seen.signedIn ? 401 : 404;
        res.set_content("wrong request form, header lines or game key", "text/plain");
        return;
    }
    // Fetched before the waits below take the mutex: responseText() locks the same one, and
    // calling it there would deadlock.
    const std::string body = responseText();
    switch (options_.misbehaviour) {
    case Misbehaviour::None:
    // Reset does not get here, as bind() gives that mode the raw socket, which has no routes.
    case Misbehaviour::Reset:
        res.set_content(body, "application/json");
        return;
    case Misbehaviour::HtmlPage:
        res.status = 500;
        res.set_content(kHtmlPage, "text/html");
        return;
    case Misbehaviour::NotFound:
        res.status = 404;
        res.set_content("Not Found", "text/plain");
        return;
    case Misbehaviour::Truncated:
        // The full length is announced but half is sent: of 1000 bytes the client gets 500. The
        // next call comes with an offset above 0 and returns false, which ends the answer short.
        // The body is captured by value because the provider runs after this method has returned.
        res.set_content_provider(body.size(), "application/json",
                                 [body](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset > 0) return false; // the connection drops
                                     sink.write(body.data(), body.size() / 2);
                                     return true;
                                 });
        return;
    case Misbehaviour::EndlessBody:
        // Chunked, so no length is announced. An opening bracket is followed by 16 KiB blocks of
        // blanks, which JSON allows there, so a parser finds no error, only no end. It stops when
        // a write fails, as when the client hangs up.
        res.set_chunked_content_provider("application/json",
                                         [](size_t offset, httplib::DataSink& sink) {
                                             const std::string chunk(16 * 1024, ' ');
                                             if (offset == 0) sink.write("[", 1);
                                             return sink.write(chunk.data(), chunk.size());
                                         });
        return;
    case Misbehaviour::Slow: {
        // Longer than a headless run takes to pass the splash's way out on its own.
        std::unique_lock<std::mutex> lock(mutex_);
        // Waiting releases the mutex, so other handlers can work meanwhile, and stop() cuts the
        // second short; the full answer is sent either way.
        released_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; });
        res.set_content(body, "application/json");
        return;
    }
    case Misbehaviour::Hang: {
        std::unique_lock<std::mutex> lock(mutex_);
        // Waits without a limit until stop() sets the flag. The condition covers both a stop that
        // came first and a wake-up without cause.
        released_.wait(lock, [this] { return stopping_; });
        res.status = 503;
        return;
    }
    }
}

} // namespace standin
