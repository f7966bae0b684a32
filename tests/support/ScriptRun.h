#pragma once

// A test that plays one of the repository's host scripts, headless, and looks at what it left.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "support/HostProcess.h"

namespace testsupport {

// Plays host/scripts/<script> before each test with the shots and dumps in `dir`, the data
// directory (settings, the gallery) in `dir`/data and the trace in `dir`/trace.jsonl; the folder
// is removed after a passing test and kept after a failing one. The test program defines
// GLAMZY_HOST_PROGRAM and GLAMZY_SOURCE_DIR.
class ScriptRun : public ::testing::Test {
protected:
    // `options`: more of the host's options ("--render none" for a script that needs no pixels).
    explicit ScriptRun(std::string script, std::string options = "")
        : script_(std::move(script)), options_(std::move(options)) {}

    void SetUp() override {
        const std::string stem = script_.substr(0, script_.rfind('.'));
        dir = std::filesystem::temp_directory_path() /
              ("glamzy_script_" + stem + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        const CommandResult run =
            runHost(GLAMZY_HOST_PROGRAM, "--headless --script " GLAMZY_SOURCE_DIR "/host/scripts/" +
                                             script_ + " --shots " + dir.string() + " --data-dir " +
                                             (dir / "data").string() + " --trace " +
                                             (dir / "trace.jsonl").string() + " " + options_);
        output = run.output;
        status = run.status;
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::string output; // what the host printed
    int status = -1;    // its exit status

private:
    std::string script_;
    std::string options_;
};

} // namespace testsupport
