/*
 * Checks the easing functions that easeCurveInfo() returns for each EaseCurve value. One test
 * compares chosen points with worked values, the other walks the whole enum for rules that the
 * curves share.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/ActionEase.h"
#include "core/Easing.h"

using namespace engine;

TEST(Easing, CurvesMatchTheStandardEquations) {
    struct Case {
        EaseCurve curve;
        // The exponent for the power curves and the period of the swing for the elastic ones; the
        // other rows pass 0.
        float param;
        float t;
        float expected;
    };
    // In raises t to the rate, 0.5^3 = 0.125, and Out takes the root, 0.25^(1/2) = 0.5. InOut
    // works on doubled time and halves the result: 0.25 becomes 0.5, squared 0.25, halved 0.125.
    // Back and elastic curves may leave the range 0 to 1.
    const Case cases[] = {
        {EaseCurve::In, 2, 0.5f, 0.25f},
        {EaseCurve::In, 3, 0.5f, 0.125f},
        {EaseCurve::Out, 2, 0.25f, 0.5f},
        {EaseCurve::InOut, 2, 0.25f, 0.125f},
        {EaseCurve::InOut, 2, 0.75f, 0.875f},
        {EaseCurve::SineIn, 0, 0.5f, 1 - std::sqrt(0.5f)},
        {EaseCurve::SineOut, 0, 0.5f, std::sqrt(0.5f)},
        {EaseCurve::SineInOut, 0, 0.25f, 0.5f * (1 - std::sqrt(0.5f))},
        {EaseCurve::BackIn, 0, 0.5f, -0.0876975f},
        {EaseCurve::BackOut, 0, 0.5f, 1.0876975f},
        {EaseCurve::BackInOut, 0, 0.25f, -0.0996818f},
        {EaseCurve::BounceOut, 0, 0.5f, 0.765625f},
        {EaseCurve::BounceOut, 0, 0.2f, 0.3025f},
        {EaseCurve::BounceIn, 0, 0.5f, 0.234375f},
        {EaseCurve::BounceInOut, 0, 0.25f, 0.1171875f},
        {EaseCurve::ElasticOut, 0.3f, 0.5f, 1.015625f},
        {EaseCurve::ElasticIn, 0.3f, 0.5f, -0.015625f},
        {EaseCurve::ElasticOut, 0.5f, 0.25f, 1 + std::pow(2.0f, -2.5f)}, // a crest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.curve));
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(easeCurveInfo(c.curve).function(c.t, c.param), c.expected, 1e-4f);
    }
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndItsReverseMirrorsIt) {
    // Relies on the enum being numbered from 0 without gaps and on Count staying last.
    for (int i = 0; i < static_cast<int>(EaseCurve::Count); ++i) {
        SCOPED_TRACE(i);
        const EaseCurveInfo& info = easeCurveInfo(static_cast<EaseCurve>(i));
        const float param = info.defaultParam;
        EXPECT_NEAR(info.function(0, param), 0, 1e-5f);
        EXPECT_NEAR(info.function(1, param), 1, 1e-5f);
        // The power family's out curve is t^(1/rate), not a mirror image; skip it here.
        const auto curve = static_cast<EaseCurve>(i);
        // With rate 2 at t = 0.5 the mirror of In is 1 - 0.25 = 0.75, but Out gives about 0.707.
        // InOut stays in, since 1 - 0.875 = 0.125 matches its value at 0.25.
        if (curve == EaseCurve::In || curve == EaseCurve::Out) continue;
        const EaseCurveInfo& mirror = easeCurveInfo(info.reverse);
        for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
            EXPECT_NEAR(mirror.function(t, param), 1 - info.function(1 - t, param), 1e-4f);
        }
    }
}
