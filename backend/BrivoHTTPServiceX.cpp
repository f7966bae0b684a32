// The request, the answer, the cache fallback and the delivery of the backend client.
#include "backend/BrivoHTTPServiceX.h"

#include <jansson.h>

#include <cstdarg>
#include <cstdio>

#include "backend/BackendUrl.h"
#include "bridges/BrivoReachabilityX.h"
#include "config/GameConfig.h"
#include "core/Log.h"
#include "core/RefPtr.h"
#include "core/Utf8.h"
#include "platform/HttpClient.h"

namespace {

constexpr char kRequestTag[] = "gameImplementationAPI";
// With the default Limits the total time of 15 seconds is the smaller of the two, so this value
// matters only when setLimits raises requestSeconds above it.
constexpr int kConnectTimeoutSeconds = 60;

// The static inside the function is made on first use, so it is ready whenever the first service
// is constructed. Every service copies it in its constructor, so a later setDefaultURL leaves
// existing services on their old URL.
std::string& defaultBaseUrl() {
    static std::string url = GameConfig::kBackendBaseUrl;
    return url;
}

// A blank text (the host's " " for a missing answer) hides nothing and must not blank the log.
bool isSecret(const std::string& text) {
    // Only spaces and tabs count as blank: " " finds nothing and gives false, " x" finds the x and
    // gives true.
    return text.find_first_not_of(" \t") != std::string::npos;
}

} // namespace

BrivoHTTPServiceX::BrivoHTTPServiceX()
    : productionBaseURL_(defaultBaseUrl()),
      networkStatus_(&BrivoReachabilityX::ReturnNetworkStatus) {}

BrivoHTTPServiceX* BrivoHTTPServiceX::create() {
    auto* service = new BrivoHTTPServiceX();
    service->init();
    return engine::autoreleased(service);
}

// With a null delegate the service is still made: setDelagate logs the refusal and delegate_ stays
// null.
BrivoHTTPServiceX* BrivoHTTPServiceX::create(BrivoServiceDelegate* delegate) {
    BrivoHTTPServiceX* service = create();
    service->setDelagate(delegate);
    return service;
}

bool BrivoHTTPServiceX::init() {
    return true;
}

void BrivoHTTPServiceX::setDefaultURL(const std::string& baseUrl) {
    defaultBaseUrl() = baseUrl;
}

void BrivoHTTPServiceX::setAdPlacementDictionay(const AdPlacementDictionary& placements) {
    adPlacements_ = placements;
}

void BrivoHTTPServiceX::setCrossPromoList(const CrossPromoList& games) {
    crossPromoList_ = games;
}

void BrivoHTTPServiceX::setDelagate(BrivoServiceDelegate* delegate) {
    if (!delegate) {
        say("SDK::TEST::delegate not fine");
        return;
    }
    delegate_ = delegate;
    say("SDK::TEST::delegate is fine");
}

// An empty function falls back to the host's query, so networkStatus_ can be called without a
// check; calling an empty std::function would throw.
void BrivoHTTPServiceX::setNetworkStatusSource(std::function<int()> status) {
    networkStatus_ = status ? std::move(status) : &BrivoReachabilityX::ReturnNetworkStatus;
}

const char* BrivoHTTPServiceX::sourceName(Source source) {
    switch (source) {
    case Source::Network:
        return "network";
    case Source::Cache:
        return "cache";
    case Source::Sample:
        return "sample";
    case Source::None:
        break;
    }
    return "none";
}

// Offline, both parts are read from the file and delivered before this call returns; online, the
// delegate hears later, from the response callback. A caller must therefore have set its delegate
// before calling.
void BrivoHTTPServiceX::makeGameImplementationCall(const std::string& gameKey,
                                                   const std::string& email,
                                                   const std::string& token) {
    ++requests_;
    // Reset here because the offline path never reaches the line that sets it, and would otherwise
    // report the sign-in of the request before.
    signedIn_ = false;
    // The list has to be filled before anything of this request is logged, since say, sayAnswer
    // and writeError hide just what is in it. Blank texts must stay out: a secret of length zero
    // would be found at every position, and the loop in withoutSecrets would never advance.
    secrets_.clear();
    for (const std::string* text : {&gameKey, &email, &token})
        if (isSecret(*text)) secrets_.push_back(*text);
    networkPresent_ = networkStatus_() == BrivoReachabilityX::kNetworkAvailable;
    if (!networkPresent_) {
        getGameImplementationFromFile(kAllParts);
        return;
    }
    getGameImplementationDetails(gameKey, email, token);
}

// Takes one of three ways: a refused base URL ends in the file fallback, a usable token sends
// token and game key as headers, and anything else asks signed out with the key in the path. The
// e-mail address is not part of either request.
void BrivoHTTPServiceX::getGameImplementationDetails(const std::string& gameKey,
                                                     const std::string& email,
                                                     const std::string& token) {
    const std::string base = BackendUrl::usableBase(getURL());
    if (base.empty()) {
        // Treated as no network, icons included.
        say("SDK::Backend URL refused: plain http only for a loopback host; working offline");
        networkPresent_ = false;
        getGameImplementationFromFile(kAllParts);
        return;
    }
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Get;
    // A blank token (the host answers " " when it has none) signs nobody in.
    bool signedIn = isSecret(token);
    // The game key is checked too because it becomes a header line of its own below. Signed out it
    // needs no such check, since pathSegment encodes it: "a.b" becomes "a%2Eb".
    if (signedIn &&
        (BackendUrl::hasControlCharacter(token) || BackendUrl::hasControlCharacter(gameKey))) {
        // A line break in a header value would let it write further header lines.
        say("SDK::Sign-in token or game key holds a control character; asking signed out");
        signedIn = false;
    }
    signedIn_ = signedIn;
    if (signedIn) {
        say("SDK::Game Center Singned In ");
        userEmail_ = email;
        userToken_ = token;
        request.url = base + "/rest/game/impl";
        request.headers = {"Authorization:" + token, "GIK:" + gameKey};
    } else {
        say("SDK::User not signed in");
        request.url = base + "/rest/game/impl/" + BackendUrl::pathSegment(gameKey);
        // This URL contains the game key, so a form with a placeholder goes along as traceUrl. The
        // signed-in URL carries no key and needs none.
        request.traceUrl = base + "/rest/game/impl/<game key>";
    }
    request.tag = kRequestTag;
    // The service stays alive until its answer has been handled.
    engine::RefPtr<BrivoHTTPServiceX> self(this);
    request.callback = [self](const engine::HttpResponse& response) {
        self->onHttpResponseGameImplementation(engine::HttpClient::getInstance(), &response);
    };
    sendWithLimits(std::move(request), limits_.responseBytes);
}

// Shared by the implementation request and the icon downloads, which differ only in the size they
// allow. The limits are copied into the request, so a later setLimits does not change one already
// sent.
void BrivoHTTPServiceX::sendWithLimits(engine::HttpRequest request, size_t maxBytes) {
    request.connectTimeout = kConnectTimeoutSeconds;
    request.totalTimeout = limits_.requestSeconds;
    request.maxBodySize = maxBytes;
    engine::HttpClient::getInstance()->send(std::move(request));
}

// An answer that is missing or not a JSON object sends both parts to the file. Otherwise each part
// stands alone: a broken placement list is replaced from the file while the cross promotion of the
// same answer is still used. Each branch asks the file only for the part it lacks, so that the
// other part is not delivered twice.
void BrivoHTTPServiceX::onHttpResponseGameImplementation(engine::HttpClient*,
                                                         const engine::HttpResponse* response) {
    say("SDK::Http Response Game Implementation");
    // A failed transfer (refused, reset, timed out, too large) is no answer at all.
    if (!response || !response->succeed) {
        if (response) say("SDK::No answer: %s", response->errorBuffer.c_str());
        getGameImplementationFromFile(kAllParts);
        return;
    }
    const std::string& body = response->body;
    json_error_t error;
    json_t* root = json_loadb(body.data(), body.size(), 0, &error);
    if (!root) {
        getGameImplementationFromFile(kAllParts);
        // The fallback has already run its own parse by now, but with its own json_error_t, so
        // this one still describes the network answer.
        writeError("error: on line %d: %s\n", error.line, error.text);
        return;
    }
    if (!json_is_object(root)) {
        getGameImplementationFromFile(kAllParts);
        writeError("error: root is not a valid JSON object\n");
        json_decref(root);
        return;
    }
    // Has to come before the cross promotion is parsed, because that delivery passes
    // superCrossPromoMode_ to the delegate.
    applyCrossPromoMode(root);

    say("SDK::ADMEDIATION PARSING");
    bool placementsParsed = false;
    // json_object_get lends its result: the value belongs to root and must not be released here. A
    // missing member gives null, which the type checks treat as a wrong type.
    json_t* placements = json_object_get(root, "adPlacementPriorities");
    if (json_is_array(placements)) {
        placementsParsed = parseAdPlacementPriorities(placements, false);
    } else {
        say("SDK::adPlacementPriorities data not find");
        writeError("error: Ad Placement Priorities is not a valid JSON Array\n");
        getGameImplementationFromFile(kAdPlacements);
    }

    say("SDK::CROSS PROMO PARSING");
    bool crossPromoParsed = false;
    json_t* crossPromo = json_object_get(root, "crossPromo");
    if (json_is_object(crossPromo)) {
        crossPromoParsed = parseCrossPromo(crossPromo, false);
    } else {
        getGameImplementationFromFile(kCrossPromo);
    }

    // The parsers return false even when the file fallback delivered the part in their place. Only
    // an answer whose two parts both parsed replaces the cache, so a half-broken one cannot push
    // out a good copy.
    if (placementsParsed && crossPromoParsed) {
        sayAnswer("SDK::Saving Server Response : ", body);
        FileOperation::saveToFile(body);
    }
    json_decref(root);
}

// Sets fileSource_ as it reads, and partSource uses that when the parsed parts are delivered, so
// the read must come before the parse.
void BrivoHTTPServiceX::getGameImplementationFromFile(int part) {
    say("SDK::Reading game implementation From File");
    std::string text = FileOperation::readFile(&fileSource_);
    if (fileSource_ == FileOperation::Source::Cache) {
        // A cache that does not parse is no cache: the packaged sample serves instead.
        json_t* root = json_loadb(text.data(), text.size(), 0, nullptr);
        // A null root, from text that does not parse, fails this test too, and json_decref accepts
        // null, so both cases need no branch of their own.
        const bool usable = json_is_object(root);
        json_decref(root);
        if (!usable) {
            say("SDK::Cached response is unusable, reading the sample");
            text = FileOperation::readSample();
            fileSource_ =
                text.empty() ? FileOperation::Source::None : FileOperation::Source::Sample;
        }
    }
    sayAnswer("", text);
    parseResponseFromFile(text, part);
}

// The last stage of the fallback: whatever fails here is delivered as a null dictionary or an
// empty list, never sent back to the file.
void BrivoHTTPServiceX::parseResponseFromFile(const std::string& text, int part) {
    json_error_t error;
    json_t* root = text.empty() ? nullptr : json_loadb(text.data(), text.size(), 0, &error);
    if (!root || !json_is_object(root)) {
        // An empty text was not given to the parser, so error was never filled and must not be
        // printed.
        if (!text.empty() && !root) writeError("error: on line %d: %s\n", error.line, error.text);
        if (root) writeError("error: root is not a valid JSON object\n");
        json_decref(root);
        sendResponseCallBacksInCaseOfFailure(part);
        return;
    }
    applyCrossPromoMode(root);
    // kAllParts is 0, so the parts are not bit flags: a test such as part & kAdPlacements would
    // miss it, and each value has to be compared.
    if (part == kAllParts || part == kAdPlacements) {
        json_t* placements = json_object_get(root, "adPlacementPriorities");
        if (json_is_array(placements)) {
            parseAdPlacementPriorities(placements, true);
        } else {
            writeError("error: Ad Placement Priorities is not a valid JSON Array\n");
            if (delegate_) {
                say("SDK::Sending Ad Mediation Delegate");
                deliverAdMediation(nullptr, Source::None);
            }
            // The cross-promotion part still gets its one result below.
        }
    }
    if (part == kAllParts || part == kCrossPromo) {
        json_t* crossPromo = json_object_get(root, "crossPromo");
        if (json_is_object(crossPromo)) {
            parseCrossPromo(crossPromo, true);
        } else {
            deliverCrossPromo(CrossPromoList(), Source::None);
        }
    }
    // The parsers read strings that live inside root, so it can be released only after both have
    // finished.
    json_decref(root);
}

// A missing member or one of another type, such as the text "true", leaves the mode as it was.
void BrivoHTTPServiceX::applyCrossPromoMode(json_t* root) {
    json_t* mode = json_object_get(root, "crossPromoMode");
    if (!json_is_boolean(mode)) return;
    superCrossPromoMode_ = json_is_true(mode);
    say("crossPromoMode = %s", superCrossPromoMode_ ? "TRUE" : "FALSE");
}

// fromCache means read through the file fallback, which may have ended at the packaged sample.
// After an unusable cache, for example, fileSource_ is Sample and so is the result.
BrivoHTTPServiceX::Source BrivoHTTPServiceX::partSource(bool fromCache) const {
    if (!fromCache) return Source::Network;
    switch (fileSource_) {
    case FileOperation::Source::Cache:
        return Source::Cache;
    case FileOperation::Source::Sample:
        return Source::Sample;
    case FileOperation::Source::None:
        break;
    }
    return Source::None;
}

// A non-null pointer leads to this service's own adPlacements_, not to a copy, so its contents
// change with later parses. The state is recorded before the call, so a delegate that asks for
// adSource sees the new value.
void BrivoHTTPServiceX::deliverAdMediation(const AdPlacementDictionary* placements, Source source) {
    adDelivered_ = true;
    adSource_ = placements ? source : Source::None;
    if (delegate_) delegate_->onAdMediationResponse(placements);
}

void BrivoHTTPServiceX::deliverCrossPromo(const CrossPromoList& games, Source source) {
    crossPromoDelivered_ = true;
    crossPromoSource_ = games.empty() ? Source::None : source;
    sendCrossromoDelegate(games);
}

// The pointer is never null; no games means an empty list. On failure that list is a temporary, so
// a delegate must copy what it wants to keep.
void BrivoHTTPServiceX::sendCrossromoDelegate(const CrossPromoList& games) {
    if (delegate_) delegate_->onCrossPromoResponse(&games, superCrossPromoMode_);
}

// Without a delegate it returns before the deliver methods, so the delivered flags and sources
// stay as they were.
void BrivoHTTPServiceX::sendResponseCallBacksInCaseOfFailure(int part) {
    if (!delegate_) return;
    if (part == kAllParts || part == kAdPlacements) deliverAdMediation(nullptr, Source::None);
    if (part == kAllParts || part == kCrossPromo) deliverCrossPromo(CrossPromoList(), Source::None);
}

// The flag ends the recursion. A broken network part goes to the file once, and that parse comes
// back here with fromCache true and delivers the failure; without it an unusable file part would
// be read again without end.
void BrivoHTTPServiceX::failAdPart(bool fromCache) {
    if (fromCache) {
        deliverAdMediation(nullptr, Source::None);
    } else {
        getGameImplementationFromFile(kAdPlacements);
    }
}

void BrivoHTTPServiceX::failCrossPromoPart(bool fromCache) {
    if (fromCache) {
        deliverCrossPromo(CrossPromoList(), Source::None);
    } else {
        getGameImplementationFromFile(kCrossPromo);
    }
}

// One pass over the text, so that an answer repeating a secret costs its length, not the square
// of it: at each step the earliest secret found next (the longest of those found there) is cut.
std::string BrivoHTTPServiceX::withoutSecrets(const std::string& text) const {
    // next[i] is the position of the first hit of secret i at or after done, or npos. Being the
    // largest size_t, npos loses every comparison against a real hit.
    std::vector<size_t> next;
    for (const std::string& secret : secrets_)
        next.push_back(text.find(secret));
    std::string out;
    size_t done = 0;
    for (;;) {
        size_t found = 0;
        // Taking the longer of two hits at one place keeps the rest of it from showing. With the
        // secrets "abc" and "abcd", "xabcdy" has both at 1; the second wins, done becomes 5 and
        // the result is "x<hidden>y".
        for (size_t i = 1; i < secrets_.size(); ++i) {
            if (next[i] < next[found] ||
                (next[i] == next[found] && secrets_[i].size() > secrets_[found].size()))
                found = i;
        }
        // The check for an empty list must come first, as next[0] does not exist then.
        if (secrets_.empty() || next[found] == std::string::npos) break;
        out.append(text, done, next[found] - done);
        out += "<hidden>";
        done = next[found] + secrets_[found].size();
        // Only hits that now lie inside the cut text are searched again, from its end; the others
        // still hold.
        for (size_t i = 0; i < secrets_.size(); ++i)
            if (next[i] != std::string::npos && next[i] < done)
                next[i] = text.find(secrets_[i], done);
    }
    out.append(text, done, std::string::npos);
    return out;
}

void BrivoHTTPServiceX::sayAnswer(const char* label, const std::string& answer) const {
    // Secrets are taken out of the whole answer first, so that the cut never leaves half of one.
    const std::string shown = withoutSecrets(answer);
    if (shown.size() <= GameConfig::kMostLoggedAnswerBytes) {
        engine::log("%s%s", label, shown.c_str());
        return;
    }
    engine::log("%s%s... (%zu bytes in all)", label,
                engine::utf8::headBytes(shown, GameConfig::kMostLoggedAnswerBytes).c_str(),
                answer.size());
}

// Secrets are taken out after formatting because they arrive through the arguments. The finished
// line is logged through "%s", so a percent sign in an answer is not read as a format.
void BrivoHTTPServiceX::say(const char* format, ...) const {
    va_list args;
    va_start(args, format);
    const std::string line = withoutSecrets(engine::formatText(format, args));
    va_end(args);
    engine::log("%s", line.c_str());
}

void BrivoHTTPServiceX::writeError(const char* format, ...) const {
    va_list args;
    va_start(args, format);
    std::string line = withoutSecrets(engine::formatText(format, args));
    va_end(args);
    // Parser messages quote the answer: only the format's own line end stays a line end.
    const bool ended = !line.empty() && line.back() == '\n';
    // The line end comes off before the escaping, which would otherwise turn it into visible text,
    // and is put back afterwards.
    if (ended) line.pop_back();
    line = engine::escapeControlCharacters(line) + (ended ? "\n" : "");
    std::fputs(line.c_str(), stderr);
}
