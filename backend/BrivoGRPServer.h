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
    // Tests (through the singleton registry): drops the instance; whoever still holds it keeps
    // it alive, and the next instance() makes a new one.
    static void purgeInstance();

    virtual bool init();

    // Results of the request go to this delegate (not owned).
    void setAdDelegate(BrivoServiceDelegate* delegate);
    // A delegate going away calls this; results arriving later go nowhere.
    void forgetAdDelegate(const BrivoServiceDelegate* delegate);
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
