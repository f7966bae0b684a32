#pragma once

// The backend client under test: a service with a recording delegate, a fresh writable path,
// the packaged sample, and a stand-in backend on 127.0.0.1.

#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "StandInBackend.h"
#include "assets/PngWriter.h"
#include "backend/BrivoHTTPServiceX.h"
#include "core/AutoreleasePool.h"
#include "core/MainThreadQueue.h"
#include "core/RefPtr.h"
#include "platform/FileUtils.h"
#include "platform/HttpClient.h"
#include "platform/TempDir.h"
#include "platform/WaitFor.h"
#include "support/GameClock.h"
#include "support/LogCapture.h"

namespace backendtest {

constexpr char kKey[] = "0f9e8d7c-6b5a-4f3e-9d2c-1b0a98765432";
constexpr char kEmail[] = "kid@example.com";
constexpr char kToken[] = "ya29.secret-token";

// Every delegate call with what it carried and the thread it came on.
class RecordingDelegate : public BrivoServiceDelegate {
public:
    struct AdCall {
        bool null = true;
        AdPlacementDictionary placements;
        std::thread::id thread;
    };
    struct PromoCall {
        bool null = true;
        std::vector<std::string> names;
        std::vector<int> priorities;
        bool superCrossPromo = false;
        std::thread::id thread;
    };

    void onCrossPromoResponse(const CrossPromoList* games, bool superCrossPromo) override {
        PromoCall call;
        call.null = games == nullptr;
        if (games) {
            for (const auto& game : *games) {
                call.names.push_back(game->getName());
                call.priorities.push_back(game->getPriority());
            }
        }
        call.superCrossPromo = superCrossPromo;
        call.thread = std::this_thread::get_id();
        promos.push_back(call);
    }
    void onAdMediationResponse(const AdPlacementDictionary* placements) override {
        AdCall call;
        call.null = placements == nullptr;
        if (placements) call.placements = *placements;
        call.thread = std::this_thread::get_id();
        ads.push_back(call);
    }
    bool bothParts() const { return !ads.empty() && !promos.empty(); }

    std::vector<AdCall> ads;
    std::vector<PromoCall> promos;
};

// The whole file, "" when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Network names of one placement as delivered, in the answer's order.
inline std::vector<std::string> namesOf(const RecordingDelegate::AdCall& call,
                                        const std::string& tag) {
    std::vector<std::string> names;
    auto found = call.placements.find(tag);
    if (found == call.placements.end()) return names;
    for (const auto& entry : found->second)
        names.push_back(entry->getAdName());
    return names;
}

// A response holding only the given games (JSON "crossPromoDetails" elements) and one
// placement, "at_launch" with AdMob.
inline std::string responseWithGames(const std::string& games, const char* mode = "false") {
    return std::string(R"({"crossPromoMode": )") + mode +
           R"(, "adPlacementPriorities": [{"adPlacementTag": "at_launch", "adPriorities": [)"
           R"({"adNetworkName": "ADMOB", "adTypeTag": "Interstitial", "priority": 1}]}],)"
           R"("crossPromo": {"crossPromoDetails": [)" +
           games + "]}}";
}

// One "crossPromoDetails" element whose icon is served by the stand-in from its icon folder.
inline std::string game(const std::string& name, int priority,
                        const std::string& iconFile = "promo_game_1.png") {
    return R"({"priority": )" + std::to_string(priority) +
           R"(, "gameImpl": {"gameImplementationName": ")" + name + R"(", "icon": "{base}/icons/)" +
           iconFile + R"(", "link": "market://details?id=com.x.)" + std::to_string(priority) +
           R"(", "gameImplementationKey": "k", "packageName": "com.x.p)" +
           std::to_string(priority) + R"("}})";
}

class BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->setResourceDirectory("Images");
        files->addSearchPath(GLAMZY_RESOURCE_DIR);
        files->setWritablePath(dataDir());
        service = BrivoHTTPServiceX::create(&delegate);
        service->setNetworkStatusSource([] { return 2; });
    }
    void TearDown() override {
        engine::HttpClient::getInstance()->shutdown();
        engine::MainThreadQueue::instance().drain();
        engine::FileUtils::getInstance()->reset();
        service.reset();
        engine::AutoreleasePool::instance().drain();
    }

    // A new service and delegate, as for another run.
    void fresh() {
        engine::HttpClient::getInstance()->shutdown();
        engine::MainThreadQueue::instance().drain();
        delegate = RecordingDelegate();
        service = BrivoHTTPServiceX::create(&delegate);
        service->setNetworkStatusSource([] { return 2; });
        if (backend) service->setURL(backend->baseUrl());
    }

    std::string dataDir() const { return dir / "data/"; }
    std::string iconDir() const { return dir / "icons"; }

    // A stand-in serving `response` (with "{base}" filled in) and the asset pack's icons.
    standin::StandInBackend& startBackend(
        const std::string& response,
        standin::Misbehaviour misbehaviour = standin::Misbehaviour::None,
        const std::string& icons = std::string(GLAMZY_RESOURCE_DIR) + "/Images/CrossPromoX") {
        standin::StandInBackend::Options options;
        options.response = response;
        options.iconDir = icons;
        options.gameKey = kKey;
        options.misbehaviour = misbehaviour;
        backend = std::make_unique<standin::StandInBackend>(options);
        EXPECT_GT(backend->start(), 0);
        service->setURL(backend->baseUrl());
        return *backend;
    }

    void ask(const std::string& token = "", const std::string& email = "") {
        service->makeGameImplementationCall(kKey, email, token);
    }

    // Runs frames until both parts and every icon have been answered (bounded by a deadline
    // for the real network, never by game time), then a few more, so a late second delivery
    // would show.
    bool settle() {
        const bool done = waitFor([this] {
            clock.advanceFrames(1);
            return delegate.bothParts() && service->iconDownloadsPending() == 0;
        });
        clock.advanceFrames(3);
        return done;
    }

    // Exactly one call per part, each on this (the main) thread.
    void expectOneCallPerPart() const {
        ASSERT_EQ(delegate.ads.size(), 1u);
        ASSERT_EQ(delegate.promos.size(), 1u);
        EXPECT_EQ(delegate.ads[0].thread, mainThread);
        EXPECT_EQ(delegate.promos[0].thread, mainThread);
    }

    // Writes a w x h PNG into the test's icon folder.
    void writeIcon(const std::string& name, int w, int h) const {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 90, 255));
        ASSERT_TRUE(engine::writePngFile(surface, iconDir() + "/" + name));
        SDL_FreeSurface(surface);
    }

    TempDir dir;
    RecordingDelegate delegate;
    engine::RefPtr<BrivoHTTPServiceX> service;
    std::unique_ptr<standin::StandInBackend> backend;
    testsupport::GameClock clock;
    std::thread::id mainThread = std::this_thread::get_id();
};

} // namespace backendtest
