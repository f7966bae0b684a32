// glamzy-backend: a stand-in for the studio's backend, for the desktop host and for people.
//   glamzy-backend [--port N] [--response FILE] [--icons DIR] [--key KEY] [--misbehave MODE]
// Prints "listening on http://127.0.0.1:PORT" once it serves; ends on SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pthread.h>
#include <sstream>
#include <string>

#include "StandInBackend.h"
#include "config/GameKey.h"

namespace {

// Returns the exit status 2, so main() can report and leave in one statement; a failure to listen
// exits with 1 instead.
int usage(const char* why) {
    std::fprintf(stderr,
                 "glamzy-backend: %s\n"
                 "usage: glamzy-backend [--port N] [--response FILE] [--icons DIR] [--key KEY]\n"
                 "                      "
                 "[--misbehave none|html|truncated|endless|hang|reset|404|slow]\n",
                 why);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string responseFile = GLAMZY_STAND_IN_RESPONSE;
    standin::StandInBackend::Options options;
    options.iconDir = GLAMZY_STAND_IN_ICONS;
    options.gameKey = GameConfig::kGameKey;
    options.quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Every option takes a value, so a lone last argument is refused before its name is looked
        // at.
        if (i + 1 >= argc) return usage(("missing value after " + option).c_str());
        const std::string value = argv[++i];
        if (option == "--port") {
            char* end = nullptr;
            const long number = std::strtol(value.c_str(), &end, 10);
            // strtol stops at the first character it can't use: "80x" leaves end at the x and is
            // refused. A number too big for long comes back as its limit, which the range test
            // catches.
            if (*end || number < 0 || number > 65535) return usage("--port takes 0..65535");
            port = static_cast<int>(number);
        } else if (option == "--response") {
            responseFile = value;
        } else if (option == "--icons") {
            options.iconDir = value;
        } else if (option == "--key") {
            options.gameKey = value;
        } else if (option == "--misbehave") {
            if (!standin::misbehaviourFromName(value, options.misbehaviour))
                return usage(("unknown misbehaviour " + value).c_str());
        } else {
            return usage(("unknown option " + option).c_str());
        }
    }
    // Opened after all options are read, so the last --response given is the one served.
    std::ifstream in(responseFile, std::ios::binary);
    if (!in) return usage(("cannot read the response file " + responseFile).c_str());
    std::ostringstream text;
    text << in.rdbuf();
    options.response = text.str();

    // The server's threads inherit the blocked signals; the main thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to come before start(): a thread begun earlier would keep the signals unblocked, and a
    // SIGINT could end the process there without stop().
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    standin::StandInBackend backend(options);
    const int bound = backend.start("127.0.0.1", port);
    if (bound < 0) {
        std::fprintf(stderr, "glamzy-backend: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("listening on %s\n", backend.baseUrl().c_str());
    // Output to a pipe is held in a buffer, so without the flush a program waiting for this line
    // would not see it while the server runs.
    std::fflush(stdout);
    int signal = 0;
    // A signal that came after the block stays pending, so one sent during start-up is picked up
    // here at once.
    sigwait(&stopSignals, &signal);
    backend.stop();
    return 0;
}
