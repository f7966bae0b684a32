#pragma once

namespace host {

// This process's resident memory now and at its peak, in kB (0 when /proc cannot say).
struct ResidentMemory {
    long currentKb = 0;
    long peakKb = 0;
};
ResidentMemory residentMemory();

// Gives the pages of freed memory inside the allocator's heaps back to the system (glibc keeps
// them resident for reuse: decoded images and screenshots leave holes of megabytes). The host
// calls it when a scene settles in, rare enough that its cost (under a millisecond) does not show.
void releaseFreeHeapPages();

} // namespace host
