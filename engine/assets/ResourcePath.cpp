/*
 * Resolves resource names through the platform's FileUtils, answering an empty name without a
 * lookup.
 */
#include "assets/ResourcePath.h"

#include "platform/FileUtils.h"

namespace engine {

std::string resourcePath(const std::string& name) {
    if (name.empty()) return {};
    return FileUtils::getInstance()->fullPathForFilename(name);
}

} // namespace engine
