// libFuzzer target: arbitrary bytes as the backend's response body, through the whole response
// path — the network answer (with the same bytes as the cache it falls back to) and the cache
// alone — with a delegate that counts its calls. Each path must deliver exactly one result per
// part, whatever the bytes, and a store link it lets open holds no control character and names
// a market or https page.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "backend/BrivoHTTPServiceX.h"
#include "backend/FileOperation.h"
#include "backend/StoreLink.h"
#include "core/AutoreleasePool.h"
#include "core/Log.h"
#include "core/RefPtr.h"
#include "platform/FileUtils.h"
#include "platform/HttpResponse.h"

namespace {

void checkLink(const std::string& link) {
    if (!StoreLink::isOpenable(link)) return;
    const bool known = link.rfind("market://", 0) == 0 || link.rfind("https://", 0) == 0;
    bool control = false;
    for (unsigned char c : link)
        control = control || c < 0x20 || c == 0x7f;
    if (known && !control) return;
    std::fprintf(stdout, "store link let through: %s\n", link.c_str());
    std::fflush(stdout);
    std::abort();
}

class CountingDelegate : public BrivoServiceDelegate {
public:
    void onCrossPromoResponse(const CrossPromoList* games, bool) override {
        ++promos;
        if (!games) nullGames = true;
        for (size_t i = 0; games && i < games->size(); ++i)
            if ((*games)[i]) checkLink((*games)[i]->getMarketUrl());
    }
    void onAdMediationResponse(const AdPlacementDictionary*) override { ++ads; }

    int ads = 0;
    int promos = 0;
    bool nullGames = false;
};

// The rule the fuzzer checks: one call per part, and the games never null.
void expectOneResultPerPart(const CountingDelegate& delegate, const char* path) {
    if (delegate.ads == 1 && delegate.promos == 1 && !delegate.nullGames) return;
    std::fprintf(stdout, "%s path: %d ad results, %d cross-promotion results%s\n", path,
                 delegate.ads, delegate.promos, delegate.nullGames ? ", null games" : "");
    std::fflush(stdout);
    std::abort();
}

// Plain write: the cache the client will read, not the client's own atomic save.
void writeCache(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(FileOperation::cachePath().c_str(), "wb");
    if (!file) std::abort();
    if (size) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    // tmpfs where there is one: the client fsyncs every cache it saves.
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string dir = std::string(base) + "/glamzy-fuzz-XXXXXX";
    if (!mkdtemp(dir.data())) std::abort();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceDirectory("Images");
    files->addSearchPath(GLAMZY_RESOURCE_DIR);
    files->setWritablePath(dir + "/");
    if (FileOperation::readSample().empty()) {
        std::fprintf(stdout, "the packaged sample is missing under %s\n", GLAMZY_RESOURCE_DIR);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        writeCache(data, size);
        CountingDelegate delegate;
        engine::RefPtr<BrivoHTTPServiceX> service = BrivoHTTPServiceX::create(&delegate);
        engine::HttpResponse response;
        response.succeed = true;
        response.responseCode = 200;
        response.body.assign(reinterpret_cast<const char*>(data), size);
        service->onHttpResponseGameImplementation(nullptr, &response);
        expectOneResultPerPart(delegate, "network");
    }
    {
        writeCache(data, size);
        CountingDelegate delegate;
        engine::RefPtr<BrivoHTTPServiceX> service = BrivoHTTPServiceX::create(&delegate);
        service->getGameImplementationFromFile(BrivoHTTPServiceX::kAllParts);
        expectOneResultPerPart(delegate, "cache");
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
