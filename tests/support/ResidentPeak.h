#pragma once

// How far the process's resident memory rose at its peak since the last reset. Linux keeps the
// peak (VmHWM) and lets a process set it back to the present (writing 5 to clear_refs), so this
// counts every page touched by any allocator: libraries that allocate with plain malloc (libpng,
// libtiff, libjpeg) included, which SdlAllocationPeak cannot see.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testsupport {

class ResidentPeak {
public:
    ResidentPeak() { reset(); }

    // False where the peak cannot be set back (no /proc): growth() then means nothing.
    bool available() const { return available_; }

    void reset() {
        FILE* file = std::fopen("/proc/self/clear_refs", "w");
        available_ = file && std::fputs("5", file) >= 0;
        if (file && std::fclose(file) != 0) available_ = false;
        startKb_ = statusKb("VmRSS:");
    }

    // Bytes above the resident size at the reset.
    size_t growth() const {
        const long peak = statusKb("VmHWM:");
        return peak > startKb_ ? static_cast<size_t>(peak - startKb_) * 1024 : 0;
    }

private:
    static long statusKb(const char* field) {
        FILE* file = std::fopen("/proc/self/status", "r");
        if (!file) return 0;
        char line[256];
        long kb = 0;
        while (std::fgets(line, sizeof line, file))
            if (std::strncmp(line, field, std::strlen(field)) == 0)
                kb = std::strtol(line + std::strlen(field), nullptr, 10);
        std::fclose(file);
        return kb;
    }

    bool available_ = false;
    long startKb_ = 0;
};

} // namespace testsupport
