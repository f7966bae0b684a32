/*
 * Asks the host for a screenshot; the signature takes one string, so the sizes have no place in
 * the call.
 */
#include "ScreenshotX.h"

#include "HostBridge.h"

void ScreenshotX::saveScreenshotToGallery(const std::string& prefix, int /*width*/,
                                          int /*height*/) {
    HostBridge::call(HostCall::SaveScreenshotToGallery, {prefix});
}
