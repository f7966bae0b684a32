#pragma once

#include <string>
#include <vector>

#include "nodes/MenuItem.h"
#include "privacy/BrivoParentalGateX.h"

namespace testsupport {

// The digit keys that type `value` on the gate, most significant first (0 is the key 0: the
// display already shows it, but Done checks only after a key was typed).
inline std::vector<engine::MenuItem*> keysFor(const BrivoParentalGateX& gate, int value) {
    std::vector<engine::MenuItem*> keys;
    if (value < 0) return keys;
    for (char digit : std::to_string(value))
        keys.push_back(gate.keypadButtons[static_cast<size_t>(digit - '0')].get());
    return keys;
}

} // namespace testsupport
