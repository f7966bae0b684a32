#pragma once

#include <utility>
#include <vector>

#include "core/Log.h"

// The neighbour-swap sort the ad layer and the backend client share: ascending priority, equal
// priorities keep their order from the backend's answer, with the debug lines per comparison
// and swap. Each caller logs its own final per-entry lines.
template <typename Entry, typename PriorityOf>
std::vector<Entry>& neighbourSwapSort(std::vector<Entry>& entries, PriorityOf priorityOf) {
    const int count = static_cast<int>(entries.size());
    for (int pass = 0; pass < count; ++pass) {
        for (int y = 0; y + 1 < count; ++y) {
            const int first = priorityOf(entries[y]);
            const int second = priorityOf(entries[y + 1]);
            engine::log("Sorted Array y==%d x==%d", y, pass);
            engine::log("Sorted Array obj==%d obj1==%d", first, second);
            if (first > second) {
                std::swap(entries[y], entries[y + 1]);
                engine::log("Sorted Array Count %d", count);
            }
        }
    }
    engine::log("Sorted Array Count End %d", count);
    return entries;
}
