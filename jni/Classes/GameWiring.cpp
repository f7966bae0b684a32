#include "GameWiring.h"

#include "GameManager.h"
#include "ads/BrivoAdServiceX.h"
#include "backend/BrivoGRPServer.h"
#include "backend/CrossPromoX.h"

namespace {

// The loading scene waits in the cross promotion for the games service's answer.
void signInAnswered() {
    CrossPromoX::sharedCrossPromoX()->CPX_onSignedInResponse();
}

// Whether the backend switched on super cross-promotion; off until the backend is started.
bool backendSuperCrossPromo() {
    const BrivoGRPServer* backend = GameManager::sharedGameManager()->backendServer;
    return backend && backend->isSuperCrossPromoMode();
}

} // namespace

void wireGameLayers() {
    BrivoAdServiceX::setSignInListener(&signInAnswered);
    BrivoAdServiceX::setSuperCrossPromoSource(&backendSuperCrossPromo);
}
