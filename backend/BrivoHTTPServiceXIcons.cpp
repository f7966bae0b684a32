// Icon downloads of the promoted games: fetched, checked, saved as PNG in the icon folder.
#include <SDL.h>

#include "assets/ImageDecoder.h"
#include "assets/ImageHeader.h"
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
    // The header's size first: a small file can declare a picture too large to decode.
    const std::string& body = response->body;
    int width = 0, height = 0;
    const bool sized = engine::readImageSize(body.data(), body.size(), width, height);
    if (sized && !iconFits(width, height, response->tag)) return;
    SDL_Surface* image = sized ? engine::decodeImageData(body.data(), body.size()) : nullptr;
    if (!image) {
        say("SDK::Icon of %s is not an image, skipped", response->tag.c_str());
        return;
    }
    if (!iconFits(image->w, image->h, response->tag)) {
        SDL_FreeSurface(image);
        return;
    }
    say("name == %s", response->tag.c_str());
    say("image saved writable path %s", localPath.c_str());
    const std::string folder = localPath.substr(0, localPath.find_last_of('/'));
    const bool saved =
        engine::FileUtils::createDirectories(folder) && engine::writePngFile(image, localPath);
    say("%s", saved ? "Image saved successfully" : "Image saved unsuccessfully");
    SDL_FreeSurface(image);
}

bool BrivoHTTPServiceX::iconFits(int width, int height, const std::string& gameName) const {
    const int limit = limits_.iconPixels;
    if (width <= limit && height <= limit) return true;
    say("SDK::Icon of %s is %dx%d, larger than %dx%d, skipped", gameName.c_str(), width, height,
        limit, limit);
    return false;
}
