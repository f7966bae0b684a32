/*
 * Calls the stored function from update, whatever the time value, and skips the call if there is
 * no target or the function is empty.
 */
#include "core/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
    if (target_ && function_) function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return autoreleased(new CallFuncN(std::move(function)));
}

void CallFuncN::update(float) {
    if (target_ && function_) function_(target_);
}

CallFuncO* CallFuncO::create(std::function<void(Ref*)> function, Ref* object) {
    return autoreleased(new CallFuncO(std::move(function), object));
}

void CallFuncO::update(float) {
    // Only the function is checked: an action created with a null object still calls it.
    if (target_ && function_) function_(object_);
}

} // namespace engine
