/*
 * Shares one mutable set of drawing rules among all callers.
 */
#include "DrawRules.h"

namespace engine {

DrawRules& drawRules() {
    static DrawRules rules;
    return rules;
}

} // namespace engine
