/*
 * Hands three texts to the host's share method in the order title, message, share id.
 */
#include "ViralX.h"

#include "HostBridge.h"

void ViralX::viralShare(const std::string& title, const std::string& message,
                        const std::string& shareId) {
    HostBridge::call(HostCall::ViralShare, {title, message, shareId});
}
