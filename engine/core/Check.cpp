#include "core/Check.h"

#include <cstdio>
#include <cstdlib>

#include "core/Log.h"

namespace engine {

namespace {

#ifdef NDEBUG
constexpr CheckFailure kBuildDefault = CheckFailure::LogOnce;
#else
constexpr CheckFailure kBuildDefault = CheckFailure::Stop;
#endif

std::atomic<CheckFailure> currentKind{kBuildDefault};
// A site that failed holds the round it logged in; a change of kind starts a new round.
std::atomic<unsigned> checkRound{1};

} // namespace

CheckFailure checkFailure() {
    return currentKind.load();
}

CheckFailure setCheckFailure(CheckFailure next) {
    checkRound.fetch_add(1);
    return currentKind.exchange(next);
}

bool failCheck(const char* condition, const char* what, const char* file, int line,
               std::atomic<unsigned>& site) {
    if (currentKind.load() == CheckFailure::Stop) {
        // Straight to stderr as well: a replaced log sink may hold its lines until a test ends.
        std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", file, line, what, condition);
        log("%s:%d: check failed: %s (%s)", file, line, what, condition);
        std::abort();
    }
    const unsigned now = checkRound.load();
    if (site.exchange(now) != now) log("%s:%d: check failed: %s", file, line, what);
    return false;
}

} // namespace engine
