#pragma once

#include <string>

#include "core/Ref.h"
#include "core/RefPtr.h"

class BrivoHTTPServiceX;
class BrivoServiceDelegate;

// The backend client as the game sees it: one shared instance for the whole run.
class BrivoGRPServer : public engine::Ref {
public:
    static BrivoGRPServer* instance();

    virtual bool init();

    // Results of the request go to this delegate (not owned).
    void setAdDelegate(BrivoServiceDelegate* delegate);
    // Starts the request for this game (key), signed in when the token is not empty.
    void gameImplementationAPI(const std::string& gameImplementationKey, const std::string& email,
                               const std::string& token);
    // The backend's "crossPromoMode", false until an answer or the cache sets it.
    bool isSuperCrossPromoMode() const;

    BrivoHTTPServiceX* getHTTPService() const { return httpService; }

private:
    BrivoGRPServer();

    static BrivoGRPServer* brivoAdService;
    engine::RefPtr<BrivoHTTPServiceX> httpService;
};
