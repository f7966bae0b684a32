#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "assets/BoundedImageSaver.h"
#include "backend/BrivoServiceDelegate.h"
#include "backend/CrossPromo.h"
#include "backend/FileOperation.h"
#include "config/GameConfig.h"
#include "core/Ref.h"

struct json_t;
namespace engine {
class HttpClient;
struct HttpRequest;
struct HttpResponse;
} // namespace engine

// The backend client: one GET for this game's implementation data, its two parsers, the icon
// downloads and the response cache. Every result goes to the delegate, exactly once per part and
// request, on the main thread.
class BrivoHTTPServiceX : public engine::Ref {
public:
    // Which parts of a response a step processes.
    enum ResponsePart { kAllParts = 0, kAdPlacements = 1, kCrossPromo = 2 };
    // Where a delivered part came from; None for the null dictionary or the empty list.
    enum class Source { None, Network, Cache, Sample };

    // What keeps a stuck or hostile backend from holding the game: past the time or the size a
    // request counts as unanswered.
    struct Limits {
        int requestSeconds = 15;
        size_t responseBytes = GameConfig::kMostAnswerBytes;
        size_t iconBytes = 512 * 1024;
        int iconPixels = 512; // widest and tallest icon kept
    };

    static BrivoHTTPServiceX* create();
    static BrivoHTTPServiceX* create(BrivoServiceDelegate* delegate);

    virtual const AdPlacementDictionary& getAdPlacementDictionay() const { return adPlacements_; }
    virtual void setAdPlacementDictionay(const AdPlacementDictionary& placements);
    virtual const CrossPromoList& getCrossPromoList() const { return crossPromoList_; }
    virtual void setCrossPromoList(const CrossPromoList& games);
    virtual bool getSuperCrossPromoMode() const { return superCrossPromoMode_; }
    virtual void setSuperCrossPromoMode(bool on) { superCrossPromoMode_ = on; }
    virtual bool init();

    // A null delegate is refused (logged) and the previous one kept. Not owned.
    void setDelagate(BrivoServiceDelegate* delegate);
    // Clears the delegate when it is this one (which is going away).
    void forgetDelegate(const BrivoServiceDelegate* delegate) {
        if (delegate_ == delegate) delegate_ = nullptr;
    }
    BrivoServiceDelegate* getDelagate() const { return delegate_; }

    // The backend's base URL: scheme, host, port. The build's production URL unless replaced.
    const std::string& getURL() const { return productionBaseURL_; }
    void setURL(const std::string& baseUrl) { productionBaseURL_ = baseUrl; }
    // The base URL new services start with (the desktop host's --backend sets it).
    static void setDefaultURL(const std::string& baseUrl);

    // Starts one request: on the network when it is present, else from the cache at once.
    void makeGameImplementationCall(const std::string& gameKey, const std::string& email,
                                    const std::string& token);
    void getGameImplementationDetails(const std::string& gameKey, const std::string& email,
                                      const std::string& token);
    // The answer; a null response is no answer.
    void onHttpResponseGameImplementation(engine::HttpClient* client,
                                          const engine::HttpResponse* response);
    // Falls back to the cache (or the packaged sample) for the given part.
    void getGameImplementationFromFile(int part);
    void parseResponseFromFile(const std::string& text, int part);
    bool parseAdPlacementPriorities(json_t* placements, bool fromCache);
    bool parseCrossPromo(json_t* crossPromo, bool fromCache);
    // Ascending priority; equal priorities keep their order.
    static CrossPromoList& sortPriorities(CrossPromoList& games);
    // Fetches one icon and saves it as PNG at `localPath`.
    virtual void downLoadImageWithParams(const std::string& url, const std::string& gameName,
                                         const std::string& localPath);
    void onImageDownLoaded(engine::HttpClient* client, const engine::HttpResponse* response,
                           const std::string& localPath);
    void sendCrossromoDelegate(const CrossPromoList& games);
    void sendResponseCallBacksInCaseOfFailure(int part);

    // The reachability query (the host's status, 2 = reachable); tests replace it.
    void setNetworkStatusSource(std::function<int()> status);
    void setLimits(const Limits& limits) { limits_ = limits; }
    const Limits& getLimits() const { return limits_; }

    // What the dump shows.
    int requestCount() const { return requests_; }
    bool lastRequestSignedIn() const { return signedIn_; }
    bool adPartDelivered() const { return adDelivered_; }
    bool crossPromoPartDelivered() const { return crossPromoDelivered_; }
    Source adSource() const { return adSource_; }
    Source crossPromoSource() const { return crossPromoSource_; }
    static const char* sourceName(Source source);
    // Icon requests sent whose answer is not yet saved (or skipped).
    int iconDownloadsPending() const { return iconDownloadsPending_; }

protected:
    BrivoHTTPServiceX();

private:
    void applyCrossPromoMode(json_t* root);
    // Main thread: the image saver's outcome for one icon.
    void onIconSaved(const std::string& name, const std::string& localPath,
                     const engine::BoundedImageSaver::Result& result);
    // Record where the part came from, then hand it to the delegate (when one is set).
    void deliverAdMediation(const AdPlacementDictionary* placements, Source source);
    void deliverCrossPromo(const CrossPromoList& games, Source source);
    void failAdPart(bool fromCache);
    void failCrossPromoPart(bool fromCache);
    Source partSource(bool fromCache) const;
    // Sends with this service's time and size limits, carried by the request itself.
    void sendWithLimits(engine::HttpRequest request, size_t maxBytes);
    // The text with the game key, e-mail address and token taken out, for log and error lines.
    std::string withoutSecrets(const std::string& text) const;
    // A log line, and a JSON error line to the standard error stream: both without secrets,
    // since most carry text from the answer.
    void say(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    // An answer (or the cache) in the log: without secrets, and only its first
    // GameConfig::kMostLoggedAnswerBytes with its full length noted, since the log is read on every
    // launch.
    void sayAnswer(const char* label, const std::string& answer) const;
    void writeError(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    std::string productionBaseURL_;
    std::string userEmail_;
    std::string userToken_;
    BrivoServiceDelegate* delegate_ = nullptr;
    AdPlacementDictionary adPlacements_;
    CrossPromoList crossPromoList_;
    bool superCrossPromoMode_ = false;

    std::vector<std::string> secrets_; // key, e-mail, token of the last request
    std::function<int()> networkStatus_;
    Limits limits_;
    bool networkPresent_ = false; // icons are fetched only then
    FileOperation::Source fileSource_ = FileOperation::Source::None;
    int requests_ = 0;
    int iconDownloadsPending_ = 0;
    bool signedIn_ = false;
    bool adDelivered_ = false;
    bool crossPromoDelivered_ = false;
    Source adSource_ = Source::None;
    Source crossPromoSource_ = Source::None;
};
