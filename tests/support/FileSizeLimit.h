#pragma once

#include <sys/resource.h>

#include <csignal>

namespace testsupport {

// Plays a full disk: no file of this process (any thread) or of the programs it starts may grow
// past `bytes`. A write past it fails, SIGXFSZ being ignored, instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (getrlimit(RLIMIT_FSIZE, &before_) != 0) return;
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before_;
        small.rlim_cur = bytes;
        limited_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
        if (!limited_) std::signal(SIGXFSZ, previous_);
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    void lift() {
        if (!limited_) return;
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
        limited_ = false;
    }
    bool limited() const { return limited_; }

private:
    rlimit before_{};
    void (*previous_)(int) = nullptr;
    bool limited_ = false;
};

} // namespace testsupport
