#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Response;
} // namespace httplib

namespace standin {

// How the stand-in answers the game's request, to show each failure path.
enum class Misbehaviour {
    None,        // the response file
    HtmlPage,    // status 500 with an HTML error page
    Truncated,   // announces the whole response, sends half of it, closes
    EndlessBody, // a chunked body that never ends
    Hang,        // accepts the request and never answers
    Reset,       // resets every connection without answering
    NotFound,    // status 404
    Slow,        // the response file, a second of real time late
};

// "none", "html", "truncated", "endless", "hang", "reset", "404", "slow"; false for any other
// text.
bool misbehaviourFromName(const std::string& name, Misbehaviour& out);

// One request for the game's implementation data as the stand-in saw it.
struct SeenRequest {
    std::string path;
    bool signedIn = false;     // the "/rest/game/impl" form
    std::string authorization; // header values as sent (tests compare them)
    std::string gik;
    bool accepted = false; // the form, its header lines or its key were right
};

// A small local backend on cpp-httplib: serves a response text at the two request forms
// (signed in: "/rest/game/impl" with "Authorization" and "GIK" header lines; signed out:
// "/rest/game/impl/<key>"), and icons from a folder at "/icons/<file>". "{base}" in the
// response becomes the server's own base URL, so icon links point back at it.
class StandInBackend {
public:
    struct Options {
        std::string response;
        std::string iconDir;
        std::string gameKey;
        Misbehaviour misbehaviour = Misbehaviour::None;
        bool quiet = true; // false: one line per request on stdout (never a token or key)
    };

    explicit StandInBackend(Options options);
    ~StandInBackend();
    StandInBackend(const StandInBackend&) = delete;
    StandInBackend& operator=(const StandInBackend&) = delete;

    // Listens on host:port (0: any free port) in a thread of its own; the port, or -1.
    int start(const std::string& host = "127.0.0.1", int port = 0);
    // Runs in the calling thread until stop() (the program's main loop). False if it cannot bind.
    bool run(const std::string& host, int port);
    void stop();

    std::string baseUrl() const;
    // Replaces the response text (tests change it between requests).
    void setResponse(const std::string& response);
    std::vector<SeenRequest> requests() const;
    int iconRequests() const { return iconRequests_; }

private:
    bool bind(const std::string& host, int port);
    void serve();
    void installRoutes();
    void answerImplementation(const SeenRequest& seen, httplib::Response& res);
    void serveResets();
    void record(const SeenRequest& seen);
    std::string responseText() const;

    Options options_;
    std::unique_ptr<httplib::Server> server_;
    int resetSocket_ = -1;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::vector<SeenRequest> requests_;
    std::atomic<int> iconRequests_{0};
};

} // namespace standin
