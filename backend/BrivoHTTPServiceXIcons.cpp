// Icon downloads of the promoted games: fetched, checked, saved as PNG in the icon folder.
#include <SDL.h>

#include "assets/BoundedImage.h"
#include "assets/PngWriter.h"
#include "backend/BrivoHTTPServiceX.h"
#include "core/Log.h"
#include "core/RefPtr.h"
#include "platform/FileUtils.h"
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
        --self->iconDownloadsPending_;
        self->onImageDownLoaded(engine::HttpClient::getInstance(), &response, localPath);
    };
    ++iconDownloadsPending_;
    sendWithLimits(std::move(request), limits_.iconBytes);
}

void BrivoHTTPServiceX::onImageDownLoaded(engine::HttpClient*, const engine::HttpResponse* response,
                                          const std::string& localPath) {
    if (!response) {
        say("No Response");
        return;
    }
    say("response code: %d", static_cast<int>(response->responseCode));
    // An error page is no icon, whatever it holds.
    const bool ok =
        response->succeed && response->responseCode >= 200 && response->responseCode < 300;
    if (!ok) {
        say("response failed");
        say("error buffer: %s", response->errorBuffer.c_str());
        return;
    }
    // Only a PNG, JPEG or TIFF, sized by its own decoder before any pixels are made.
    const std::string& body = response->body;
    const int limit = limits_.iconPixels;
    const engine::BoundedImage decoded =
        engine::decodeBoundedImage(body.data(), body.size(), limit, limit);
    if (decoded.outcome == engine::BoundedImage::Outcome::TooLarge) {
        say("SDK::Icon of %s is %dx%d, larger than %dx%d, skipped", response->tag.c_str(),
            decoded.width, decoded.height, limit, limit);
        return;
    }
    if (decoded.outcome == engine::BoundedImage::Outcome::Refused) {
        say("SDK::Icon of %s refused: %s", response->tag.c_str(), decoded.refusal.c_str());
        return;
    }
    if (decoded.outcome != engine::BoundedImage::Outcome::Decoded) {
        say("SDK::Icon of %s is not an image, skipped", response->tag.c_str());
        return;
    }
    SDL_Surface* image = decoded.surface;
    say("name == %s", response->tag.c_str());
    say("image saved writable path %s", localPath.c_str());
    const std::string folder = localPath.substr(0, localPath.find_last_of('/'));
    const bool saved =
        engine::FileUtils::createDirectories(folder) && engine::writePngFile(image, localPath);
    say("%s", saved ? "Image saved successfully" : "Image saved unsuccessfully");
    SDL_FreeSurface(image);
}
