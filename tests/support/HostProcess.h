#pragma once

// Running the desktop host program (or another command) from a test, as a child process, and
// reading what it left.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ChildProgram.h"

namespace testsupport {

struct CommandResult {
    int status = -1;    // the exit status; -1 when the command did not start or did not exit
    std::string output; // standard output and error together
};

// Runs a shell command and collects what it prints on its standard output.
inline CommandResult runCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// Runs `arguments` after the host program with the sanitizer options a JVM needs (it handles its
// own SIGSEGV), in `workingDir` when one is given, and collects what it prints.
inline CommandResult runHost(const std::string& program, const std::string& arguments,
                             const std::string& workingDir = "") {
    return runCommand((workingDir.empty() ? "" : "cd '" + workingDir + "' && ") +
                      "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0 " +
                      childCommand(program) + " " + arguments + " 2>&1");
}

// The whole text of a file ("" when it cannot be read).
inline std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace testsupport
