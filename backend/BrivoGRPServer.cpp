#include "backend/BrivoGRPServer.h"

#include "backend/BrivoHTTPServiceX.h"

BrivoGRPServer* BrivoGRPServer::brivoAdService = nullptr;

BrivoGRPServer::BrivoGRPServer() : httpService(BrivoHTTPServiceX::create()) {}

BrivoGRPServer* BrivoGRPServer::instance() {
    if (!brivoAdService) {
        // Retained here and never released: the client lives for the rest of the run.
        brivoAdService = new BrivoGRPServer();
        brivoAdService->init();
    }
    return brivoAdService;
}

bool BrivoGRPServer::init() {
    return true;
}

void BrivoGRPServer::setAdDelegate(BrivoServiceDelegate* delegate) {
    httpService->setDelagate(delegate);
}

void BrivoGRPServer::gameImplementationAPI(const std::string& gameImplementationKey,
                                           const std::string& email, const std::string& token) {
    httpService->makeGameImplementationCall(gameImplementationKey, email, token);
}

bool BrivoGRPServer::isSuperCrossPromoMode() const {
    return httpService->getSuperCrossPromoMode();
}
