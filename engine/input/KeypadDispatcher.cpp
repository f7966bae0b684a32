/*
 * Keeps a list of key listeners and calls them through one shared dispatch routine, which both
 * keys use with a different callback. Entries are shared pointers, so a dispatch can hold its own
 * copy of the list while callbacks change the real one. The removed flag links the two: it tells a
 * running dispatch that an entry has since left.
 */
#include "input/KeypadDispatcher.h"

#include <algorithm>

#include "core/Director.h"
#include "core/Singletons.h"

namespace engine {

KeypadDispatcher* KeypadDispatcher::getInstance() {
    // Never destroyed: registered objects must not be released during static destruction.
    return keptSingleton<KeypadDispatcher>("KeypadDispatcher");
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate, bool exclusive) {
    // A second registration is ignored, so the exclusive flag of the first one stays. To change
    // it, remove the delegate and add it again.
    if (!delegate || hasDelegate(delegate)) return;
    entries_.push_back(
        std::make_shared<Entry>(Entry{delegate, dynamic_cast<Ref*>(delegate), exclusive}));
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    // Mark before erasing: a dispatch in progress walks its own copy and sees the removal by this
    // flag alone.
    for (auto& e : entries_)
        if (e->delegate == delegate) e->removed = true;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::shared_ptr<Entry>& e) { return e->removed; }),
                   entries_.end());
}

bool KeypadDispatcher::hasDelegate(KeypadDelegate* delegate) const {
    return std::any_of(entries_.begin(), entries_.end(), [delegate](const auto& e) {
        return e->delegate == delegate && !e->removed;
    });
}

template <typename Call> void KeypadDispatcher::dispatch(Call call) {
    if (!dispatchEvents_ || Director::getInstance()->getNextScene()) return;
    // Searching from the back finds the newest exclusive entry first.
    const auto exclusive = std::find_if(entries_.rbegin(), entries_.rend(),
                                        [](const auto& e) { return e->exclusive && !e->removed; });
    if (exclusive != entries_.rend()) {
        const std::shared_ptr<Entry> only = *exclusive; // alive while it hears the key
        call(only->delegate);
        return;
    }
    const auto snapshot = entries_; // keeps removed entries (and their objects) alive meanwhile
    for (const auto& e : snapshot)
        if (!e->removed) call(e->delegate);
}

void KeypadDispatcher::dispatchKeyBack() {
    dispatch([](KeypadDelegate* d) { d->keyBackClicked(); });
}

void KeypadDispatcher::dispatchKeyMenu() {
    dispatch([](KeypadDelegate* d) { d->keyMenuClicked(); });
}

void KeypadDispatcher::reset() {
    entries_.clear();
    dispatchEvents_ = true;
}

} // namespace engine
