#pragma once

#include <functional>

#include "core/Action.h"
#include "core/RefPtr.h"

namespace engine {

// Calls a function once. The function may stop this action or remove its node.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;
    CallFunc* reverse() const override { return create(function_); }

private:
    explicit CallFunc(std::function<void()> f) : function_(std::move(f)) {}
    std::function<void()> function_;
};

// Calls a function with the node running the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float t) override;
    CallFuncN* reverse() const override { return create(function_); }

private:
    explicit CallFuncN(std::function<void(Node*)> f) : function_(std::move(f)) {}
    std::function<void(Node*)> function_;
};

// Calls a function with an object, which the action retains until it is freed.
class CallFuncO : public ActionInstant {
public:
    static CallFuncO* create(std::function<void(Ref*)> function, Ref* object);
    void update(float t) override;
    CallFuncO* reverse() const override { return create(function_, object_); }

private:
    CallFuncO(std::function<void(Ref*)> f, Ref* object)
        : function_(std::move(f)), object_(object) {}
    std::function<void(Ref*)> function_;
    RefPtr<Ref> object_;
};

} // namespace engine
