#include "DailyBonus.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "bridges/GoogleAnalyticsX.h"
#include "core/Log.h"
#include "core/Singletons.h"
#include "platform/SystemClock.h"
#include "platform/UserDefault.h"

namespace {

constexpr char kLastOpened[] = "DLB_CCDefaults_Key_LastOpened";
constexpr char kUnlockIndex[] = "DLB_CCDefaults_Key_UnlockIndex";
constexpr char kUnlockDelay[] = "DLB_CCDefaults_Key_UnlockDelay";
constexpr char kRewardType[] = "DLB_CCDefaults_Key_RewardType";
constexpr int64_t kMillisPerDay = 86400000;

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

// Values are decimal text; anything that does not start with a number, or a number beyond
// [lowest, highest], reads as 0 (and is logged) instead of being cut to fit.
int64_t readNumber(const char* key, const char* fallback, int64_t lowest = INT64_MIN,
                   int64_t highest = INT64_MAX) {
    const std::string text = store()->getStringForKey(key, fallback);
    errno = 0;
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || number < lowest || number > highest) {
        engine::log("DailyBonus: %s is out of range, read as 0", key);
        return 0;
    }
    return number;
}

int32_t readNumber32(const char* key, const char* fallback) {
    return static_cast<int32_t>(readNumber(key, fallback, INT32_MIN, INT32_MAX));
}

void writeNumber(const char* key, int64_t value) {
    store()->setStringForKey(key, std::to_string(value));
}

} // namespace

DailyBonus* DailyBonus::m_mySingleton = nullptr;

void DailyBonus::purgeDailyLoginBouns() {
    delete m_mySingleton;
    m_mySingleton = nullptr;
}

DailyBonus* DailyBonus::dailyLoginBouns() {
    if (!m_mySingleton) {
        m_mySingleton = new DailyBonus();
        engine::registerSingleton("DailyBonus", purgeDailyLoginBouns);
        m_mySingleton->initializeDailyLoginBonus();
    }
    return m_mySingleton;
}

void DailyBonus::initializeDailyLoginBonus() {
    // No stored time: the first grant comes one waiting period after this first launch. A
    // stored "0" is a time (a first launch with the clock at 0), not the absence of one; a
    // damaged one reads as 0 and counts as none.
    const std::string stored = store()->getStringForKey(kLastOpened, "");
    if (stored.empty() || (stored != "0" && readNumber(kLastOpened, "0") == 0)) saveCurrentTime();
    loadDailyBonusState();
    bonusItems.clear();
}

void DailyBonus::loadDailyBonusState() {
    unlockIndex = readNumber32(kUnlockIndex, "0");
    unlockDelay = readNumber32(kUnlockDelay, "1");
    rewardType = readNumber32(kRewardType, "1");
}

void DailyBonus::saveDailyBonusState() {
    writeDailyBonusState();
    store()->flush();
}

void DailyBonus::saveCurrentTime() {
    writeNumber(kLastOpened, engine::currentTimeMillis());
    store()->flush();
}

void DailyBonus::writeDailyBonusState() {
    writeNumber(kUnlockIndex, unlockIndex);
    writeNumber(kUnlockDelay, unlockDelay);
    writeNumber(kRewardType, rewardType);
}

int64_t DailyBonus::milliToDays(int64_t milliseconds) {
    return milliseconds / kMillisPerDay;
}

int64_t DailyBonus::getLastOpened() const {
    return readNumber(kLastOpened, "0");
}

bool DailyBonus::isBonusReady() {
    const int64_t elapsed = engine::currentTimeMillis() - getLastOpened();
    return milliToDays(elapsed) >= unlockDelay;
}

void DailyBonus::addBonusItem(BaseItem* item) {
    if (!item) return;
    bonusItems.emplace_back(item);
    unlockOldItems();
}

void DailyBonus::unlockOldItems() {
    if (unlockIndex <= 0 || bonusItems.size() < static_cast<size_t>(unlockIndex)) return;
    for (int32_t i = 0; i < unlockIndex; ++i)
        bonusItems[static_cast<size_t>(i)]->locked = false;
}

std::optional<std::string> DailyBonus::checkDailyBonus() {
    if (rewardType == 0 || !isBonusReady()) {
        saveDailyBonusState();
        return std::nullopt;
    }
    // Entries unlocked some other way are passed over and count as consumed.
    size_t position = unlockIndex > 0 ? static_cast<size_t>(unlockIndex) : 0;
    while (position < bonusItems.size() && !bonusItems[position]->locked)
        ++position;
    if (position >= bonusItems.size()) return std::nullopt; // used up: keep the last grant's time

    BaseItem* item = bonusItems[position];
    item->locked = false;
    unlockIndex = static_cast<int32_t>(position + 1);
    const std::string text = "Congratulations !! You have unlocked \n a " + item->typeName +
                             ". Keep returning each day to unlock \n new cool items";
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "Daily_Bonus");
    // The grant's time and its unlock go to disk in one write: a kill between two writes would
    // start the next waiting period with the item still locked.
    writeNumber(kLastOpened, engine::currentTimeMillis());
    writeDailyBonusState();
    store()->flush();
    return text;
}
