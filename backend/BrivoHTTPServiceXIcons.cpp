// Icon downloads of the promoted games: fetched, checked, saved as PNG in the icon folder.
#include <SDL.h>

#include "backend/BrivoHTTPServiceX.h"
#include "core/Log.h"
#include "core/RefPtr.h"
#include "nodes/ImageDecoder.h"
#include "nodes/ImageHeader.h"
#include "nodes/PngWriter.h"
#include "platform/AtomicFile.h"
#include "platform/FileUtils.h"
#include "platform/HttpClient.h"

using engine::log;

namespace {

bool fitsIcon(int width, int height, int limit, const std::string& gameName) {
    if (width <= limit && height <= limit) return true;
    log("SDK::Icon of %s is %dx%d, larger than %dx%d, skipped", gameName.c_str(), width, height,
        limit, limit);
    return false;
}

} // namespace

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
    // The header's size first: a small file can declare a picture too large to decode.
    const std::string& body = response->body;
    int width = 0, height = 0;
    const bool sized = engine::readImageSize(body.data(), body.size(), width, height);
    if (sized && !fitsIcon(width, height, limits_.iconPixels, response->tag)) return;
    SDL_Surface* image = sized ? engine::decodeImageData(body.data(), body.size()) : nullptr;
    if (!image) {
        log("SDK::Icon of %s is not an image, skipped", response->tag.c_str());
        return;
    }
    if (!fitsIcon(image->w, image->h, limits_.iconPixels, response->tag)) {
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
