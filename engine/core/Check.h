#pragma once

#include <atomic>

namespace engine {

// What a failed ENGINE_CHECK does. A debug build stops at once, so a caller's mistake is found
// where it is made; a release build logs the first failure of each check and carries on down the
// safe path the code takes after the check, so a player never loses a game to it.
enum class CheckFailure { Stop, LogOnce };

CheckFailure checkFailure();
// Returns the previous kind. Every check logs again after a change (tests of the release form).
CheckFailure setCheckFailure(CheckFailure kind);

// Reports a failed check: stops, or logs the first failure of `site`. Returns false.
bool failCheck(const char* condition, const char* what, const char* file, int line,
               std::atomic<unsigned>& site);

} // namespace engine

// A programmer error: true when `condition` holds; otherwise reports `what` (a literal) with the
// file and line and gives false, for the caller's safe path:
//     if (!ENGINE_CHECK(child != nullptr, "addChild: a null child")) return;
#define ENGINE_CHECK(condition, what)                                                              \
    (static_cast<bool>(condition) ||                                                               \
     ::engine::failCheck(#condition, what, __FILE__, __LINE__, []() -> std::atomic<unsigned>& {    \
         static std::atomic<unsigned> site{0};                                                     \
         return site;                                                                              \
     }()))
