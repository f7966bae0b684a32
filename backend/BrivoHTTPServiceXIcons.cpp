// Icon downloads of the promoted games: fetched here, checked, fitted to the icons' slot and saved
// as PNG in the icon folder by the engine's image saver, off the main thread.
#include "assets/BoundedImageSaver.h"
#include "backend/BrivoHTTPServiceX.h"
#include "config/GameConfig.h"
#include "core/Log.h"
#include "core/RefPtr.h"
#include "platform/HttpClient.h"

void BrivoHTTPServiceX::downLoadImageWithParams(const std::string& url, const std::string& gameName,
                                                const std::string& localPath) {
    say("gameName == %s", gameName.c_str());
    if (!networkPresent_) {
        // Without a network the request could only fail; an older icon on disk stays usable.
        say("SDK::No network, icon of %s not downloaded", gameName.c_str());
        return;
    }
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Get;
    request.url = url;
    request.tag = gameName;
    engine::RefPtr<BrivoHTTPServiceX> self(this);
    request.callback = [self, localPath](const engine::HttpResponse& response) {
        self->onImageDownLoaded(engine::HttpClient::getInstance(), &response, localPath);
    };
    ++iconDownloadsPending_;
    sendWithLimits(std::move(request), limits_.iconBytes);
}

void BrivoHTTPServiceX::onImageDownLoaded(engine::HttpClient*, const engine::HttpResponse* response,
                                          const std::string& localPath) {
    if (!response) {
        say("No Response");
        --iconDownloadsPending_;
        return;
    }
    say("response code: %d", static_cast<int>(response->responseCode));
    // An error page is no icon, whatever it holds.
    const bool ok =
        response->succeed && response->responseCode >= 200 && response->responseCode < 300;
    if (!ok) {
        say("response failed");
        say("error buffer: %s", response->errorBuffer.c_str());
        --iconDownloadsPending_;
        return;
    }
    // Only a PNG, JPEG or TIFF, sized by its own decoder before any pixels are made, then
    // shrunk to the slot it is drawn in, so reading it back on a later screen costs little.
    engine::BoundedImageSaver::Job job;
    job.bytes = response->body;
    job.maxWidth = job.maxHeight = limits_.iconPixels;
    job.fitSide = GameConfig::kPromoIconPixels;
    job.path = localPath;
    engine::RefPtr<BrivoHTTPServiceX> self(this);
    engine::BoundedImageSaver::getInstance()->save(
        std::move(job),
        [self, name = response->tag, localPath](const engine::BoundedImageSaver::Result& result) {
            self->onIconSaved(name, localPath, result);
        });
}

void BrivoHTTPServiceX::onIconSaved(const std::string& name, const std::string& localPath,
                                    const engine::BoundedImageSaver::Result& result) {
    --iconDownloadsPending_;
    using Outcome = engine::BoundedImage::Outcome;
    const int limit = limits_.iconPixels;
    if (result.outcome == Outcome::TooLarge) {
        say("SDK::Icon of %s is %dx%d, larger than %dx%d, skipped", name.c_str(), result.width,
            result.height, limit, limit);
        return;
    }
    if (result.outcome == Outcome::Refused) {
        say("SDK::Icon of %s refused: %s", name.c_str(), result.refusal.c_str());
        return;
    }
    if (result.outcome != Outcome::Decoded) {
        say("SDK::Icon of %s is not an image, skipped", name.c_str());
        return;
    }
    say("name == %s", name.c_str());
    say("image saved writable path %s", localPath.c_str());
    say("%s", result.saved ? "Image saved successfully" : "Image saved unsuccessfully");
}
