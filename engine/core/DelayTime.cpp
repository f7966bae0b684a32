/*
 * Creates delays through autoreleased, like the other actions' create methods.
 */
#include "core/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

} // namespace engine
