#pragma once

namespace host {

// This process's resident memory now and at its peak, in kB (0 when /proc cannot say).
struct ResidentMemory {
    long currentKb = 0;
    long peakKb = 0;
};
ResidentMemory residentMemory();

} // namespace host
