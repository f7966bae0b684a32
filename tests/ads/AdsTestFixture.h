/*
 * Puts the shared ad service into its default state before each test and throws away the host
 * calls and log lines that doing so produced. A test then drives the service through ads(),
 * collects what reached the host with takeHostCalls() and splits that list into analytics events
 * and the rest.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostJvm.h"
#include "ads/BrivoAdServiceX.h"
#include "core/MainThreadQueue.h"
#include "support/LogCapture.h"

// The ad layer in its default configuration, with the recording host cleared.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The Java VM has to be up before NAS_Initialize makes its host calls.
        hostJvmEnv();
        // Work left queued by an earlier test runs here, ahead of the reset, so it cannot alter
        // this test's state.
        engine::MainThreadQueue::instance().drain();
        BrivoAdServiceX::setSuperCrossPromoSource(nullptr);
        ads().NAS_Initialize();
        takeHostCalls();
        log.clear();
    }
    void TearDown() override { BrivoAdServiceX::setSuperCrossPromoSource(nullptr); }

    static BrivoAdServiceX& ads() { return *BrivoAdServiceX::sharedBrivoAdServiceX(); }
    uint32_t indexOf(const std::string& placement) { return ads().placementIndexes[placement]; }

    // Host calls other than analytics, and the analytics events on their own.
    static std::vector<std::string> networkCalls(const std::vector<std::string>& calls) {
        std::vector<std::string> out;
        for (const auto& call : calls) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (call.rfind("GASendEvent", 0) != 0) out.push_back(call);
        }
        return out;
    }
    static std::vector<std::string> events(const std::vector<std::string>& calls) {
        std::vector<std::string> out;
        for (const auto& call : calls) {
            if (call.rfind("GASendEvent", 0) == 0) out.push_back(call);
        }
        return out;
    }
    static std::string event(const char* category, const char* action, const std::string& label) {
        return std::string("GASendEvent(\"") + category + "\", \"" + action + "\", \"" + label +
               "\")";
    }

    testsupport::LogCapture log;
};

using Calls = std::vector<std::string>;
