#pragma once

#include "core/Ref.h"

// How a popup calls back the object that opened it: a member function of the opener taking one
// object (null, or the chosen item). Openers pass e.g.
// popupCallback(&MainMenuScene::enableTouches).
using PopupCallback = void (engine::Ref::*)(engine::Ref*);

template <typename T> PopupCallback popupCallback(void (T::*member)(engine::Ref*)) {
    return static_cast<PopupCallback>(member);
}

// Calls the callback on the target when both are set.
inline void callPopupCallback(engine::Ref* target, PopupCallback callback, engine::Ref* argument) {
    if (target && callback) (target->*callback)(argument);
}
