// Icon downloads of the promoted games: fetched, checked, saved as PNG in the icon folder.
#include <SDL.h>

#include "backend/BrivoHTTPServiceX.h"
#include "core/Log.h"
#include "core/RefPtr.h"
#include "nodes/ImageDecoder.h"
#include "nodes/PngWriter.h"
#include "platform/AtomicFile.h"
#include "platform/FileUtils.h"
#include "platform/HttpClient.h"

using engine::log;

void BrivoHTTPServiceX::downLoadImageWithParams(const std::string& url, const std::string& gameName,
                                                const std::string& localPath) {
    log("gameName == %s", gameName.c_str());
    if (!networkPresent_) {
        // Without a network the request could only fail; an older icon on disk stays usable.
        log("SDK::No network, icon of %s not downloaded", gameName.c_str());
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
        log("No Response");
        return;
    }
    log("response code: %d", static_cast<int>(response->responseCode));
    // An error page is no icon, whatever it holds.
    const bool ok =
        response->succeed && response->responseCode >= 200 && response->responseCode < 300;
    if (!ok) {
        log("response failed");
        log("error buffer: %s", response->errorBuffer.c_str());
        return;
    }
    SDL_Surface* image = engine::decodeImageData(response->body.data(), response->body.size());
    if (!image) {
        log("SDK::Icon of %s is not an image, skipped", response->tag.c_str());
        return;
    }
    if (image->w > limits_.iconPixels || image->h > limits_.iconPixels) {
        log("SDK::Icon of %s is %dx%d, larger than %dx%d, skipped", response->tag.c_str(), image->w,
            image->h, limits_.iconPixels, limits_.iconPixels);
        SDL_FreeSurface(image);
        return;
    }
    log("name == %s", response->tag.c_str());
    log("image saved writable path %s", localPath.c_str());
    const std::string folder = localPath.substr(0, localPath.find_last_of('/'));
    const bool saved = engine::makeDirectories(folder) && engine::writePngFile(image, localPath);
    log("%s", saved ? "Image saved successfully" : "Image saved unsuccessfully");
    SDL_FreeSurface(image);
}
