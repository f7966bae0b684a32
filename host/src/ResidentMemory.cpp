/*
 * Reads the process's own memory figures from Linux's /proc and asks glibc to return unused heap
 * pages.
 */
#include "ResidentMemory.h"

#include <cstdio>
#include <cstring>
#include <malloc.h>

namespace host {

ResidentMemory residentMemory() {
    ResidentMemory m;
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return m;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        // %ld skips the blanks after the label; a missing line leaves its field 0.
        if (std::strncmp(line, "VmRSS:", 6) == 0) std::sscanf(line + 6, "%ld", &m.currentKb);
        if (std::strncmp(line, "VmHWM:", 6) == 0) std::sscanf(line + 6, "%ld", &m.peakKb);
    }
    std::fclose(status);
    return m;
}

void releaseFreeHeapPages() {
    malloc_trim(0);
}

} // namespace host
