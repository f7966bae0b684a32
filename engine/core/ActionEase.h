#pragma once

#include "core/Action.h"
#include "core/Easing.h"

namespace engine {

// Runs an action with its progress bent by an easing curve.
class ActionEase : public ActionInterval {
public:
    static ActionEase* create(ActionInterval* action, EaseCurve curve);
    static ActionEase* create(ActionInterval* action, EaseCurve curve, float param);
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The reversed action with the mirrored curve (in and out swap).
    ActionEase* reverse() const override;

    EaseCurve getCurve() const { return curve_; }
    ActionInterval* getInnerAction() const { return inner_; }

private:
    ActionEase(ActionInterval* action, EaseCurve curve, float param);

    ActionInterval* inner_; // retained
    EaseCurve curve_;
    easing::Function function_;
    float param_;
};

// The named easings: EaseIn::create(action, rate), EaseElasticOut::create(action, period), ...
// The parameter defaults to the curve's usual value (rate 2, period 0.3).
template <EaseCurve Curve> struct Ease {
    static ActionEase* create(ActionInterval* action) { return ActionEase::create(action, Curve); }
    static ActionEase* create(ActionInterval* action, float param) {
        return ActionEase::create(action, Curve, param);
    }
};

using EaseIn = Ease<EaseCurve::In>;
using EaseOut = Ease<EaseCurve::Out>;
using EaseInOut = Ease<EaseCurve::InOut>;
using EaseSineIn = Ease<EaseCurve::SineIn>;
using EaseSineOut = Ease<EaseCurve::SineOut>;
using EaseSineInOut = Ease<EaseCurve::SineInOut>;
using EaseBackIn = Ease<EaseCurve::BackIn>;
using EaseBackOut = Ease<EaseCurve::BackOut>;
using EaseBackInOut = Ease<EaseCurve::BackInOut>;
using EaseBounceIn = Ease<EaseCurve::BounceIn>;
using EaseBounceOut = Ease<EaseCurve::BounceOut>;
using EaseBounceInOut = Ease<EaseCurve::BounceInOut>;
using EaseElasticIn = Ease<EaseCurve::ElasticIn>;
using EaseElasticOut = Ease<EaseCurve::ElasticOut>;
using EaseElasticInOut = Ease<EaseCurve::ElasticInOut>;

} // namespace engine
