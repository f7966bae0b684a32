/*
 * Parses the command line, then runs the host; bad options print the error and usage to stderr,
 * while help goes to stdout.
 */
#include <cstdio>

#include "HostRun.h"
#include "Options.h"

int main(int argc, char** argv) {
    host::Options options;
    std::string error;
    if (!host::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "glamzy: %s\n%s", error.c_str(), host::usage().c_str());
        return host::kExitFailure;
    }
    if (options.help) {
        std::fputs(host::usage().c_str(), stdout);
        return host::kExitClean;
    }
    return host::runHost(options);
}
