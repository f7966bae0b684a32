/*
 * Gives the game one shared object that passes its calls on to a BrivoHTTPServiceX made in the
 * constructor. The delegate should be set before gameImplementationAPI starts a request, so that
 * the results have a receiver.
 */
#include "backend/BrivoGRPServer.h"

#include "backend/BrivoHTTPServiceX.h"
#include "core/Singletons.h"

BrivoGRPServer* BrivoGRPServer::brivoAdService = nullptr;

BrivoGRPServer::BrivoGRPServer() : httpService(BrivoHTTPServiceX::create()) {}

BrivoGRPServer* BrivoGRPServer::instance() {
    if (!brivoAdService) {
        // Retained here until the registry resets it (tests); in the game it lives for the run.
        brivoAdService = new BrivoGRPServer();
        // Registered on each creation, so an instance made after a purge can be purged too.
        engine::registerSingleton("BrivoGRPServer", purgeInstance);
        brivoAdService->init();
    }
    return brivoAdService;
}

void BrivoGRPServer::purgeInstance() {
    BrivoGRPServer* old = brivoAdService;
    // Cleared before the release, so an instance() call made during destruction creates a new
    // object instead of returning the dying one.
    brivoAdService = nullptr;
    if (old) old->release();
}

bool BrivoGRPServer::init() {
    return true;
}

void BrivoGRPServer::setAdDelegate(BrivoServiceDelegate* delegate) {
    httpService->setDelagate(delegate);
}

void BrivoGRPServer::forgetAdDelegate(const BrivoServiceDelegate* delegate) {
    httpService->forgetDelegate(delegate);
}

void BrivoGRPServer::gameImplementationAPI(const std::string& gameImplementationKey,
                                           const std::string& email, const std::string& token) {
    httpService->makeGameImplementationCall(gameImplementationKey, email, token);
}

bool BrivoGRPServer::isSuperCrossPromoMode() const {
    return httpService->getSuperCrossPromoMode();
}
