/*
 * Puts a ParticleEmitter into the node tree. Loading reads the settings from a plist and finds a
 * texture for them; after that update steps the emitter, and draw turns its particles into
 * textured quads sent to the renderer in one call. The vertex and index buffers are members that
 * each draw with something to show fills anew. With auto-remove on, the node leaves its parent
 * once the emitter has finished.
 */
#include "nodes/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "assets/Compression.h"
#include "assets/PropertyList.h"
#include "assets/ResourcePath.h"
#include "assets/TextureCache.h"
#include "core/Log.h"
#include "platform/FileUtils.h"
#include "render/Renderer.h"

namespace engine {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Keeps the slash so that a file name can be appended: "fx/fire.plist" gives "fx/", and
// "fire.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Texture2D* embeddedTexture(const ParticleConfig& config, const std::string& plistPath) {
    const std::vector<uint8_t> packed = base64Decode(config.textureImageData);
    std::vector<uint8_t> image;
    // Usually gzip-compressed; plain image bytes are taken as they are.
    if (!inflateData(packed.data(), packed.size(), image)) image = packed;
    // The plist path is part of the cache name, as in "fx/fire.plist#fire.png", which keeps images
    // of the same name in different plists apart.
    Texture2D* texture = TextureCache::getInstance()->addImageData(
        plistPath + "#" + config.textureFileName, image.data(), image.size());
    // Null sends loadTexture on to the image files.
    return texture->isEmpty() ? nullptr : texture;
}

// The image inside the plist when there is one (the file name is then only a name), else the
// file next to the plist, else the resource of that name.
Texture2D* loadTexture(const ParticleConfig& config, const std::string& plistPath) {
    if (!config.textureImageData.empty()) {
        if (Texture2D* texture = embeddedTexture(config, plistPath)) return texture;
    }
    const std::string& name = config.textureFileName;
    FileUtils* files = FileUtils::getInstance();
    const std::string sibling = directoryOf(plistPath) + name;
    std::string path;
    // A name that starts with a slash is not joined to the plist's directory and is only tried as
    // it stands.
    if (!name.empty() && name[0] != '/' && files->isFileExist(sibling))
        path = resourcePath(sibling);
    else if (!name.empty() && files->isFileExist(name))
        path = resourcePath(name);
    if (!path.empty()) {
        Texture2D* texture = TextureCache::getInstance()->addImage(path);
        if (!texture->isEmpty()) return texture;
    }
    log("ParticleSystemQuad: no texture for %s", plistPath.c_str());
    return nullptr;
}

Color4B toBytes(const Color4F& c) {
    // Clamping comes before the cast, so values outside 0 to 1 cannot wrap round. 0.5 gives 127.5,
    // which rounds to 128.
    const auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

} // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* system = new ParticleSystemQuad();
    // The result is not used: after a failed load the caller still gets a node, one that is empty
    // and already finished.
    system->initWithFile(plistFile);
    return autoreleased(system);
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleConfig& config,
                                                         Texture2D* texture) {
    auto* system = new ParticleSystemQuad();
    system->initWithConfig(config, texture);
    return autoreleased(system);
}

bool ParticleSystemQuad::initWithConfig(const ParticleConfig& config, Texture2D* texture) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    emitter_ = ParticleEmitter(config);
    texture_ = texture;
    return true;
}

bool ParticleSystemQuad::initWithFile(const std::string& plistFile) {
    const std::string path = resourcePath(plistFile);
    PropertyList plist;
    if (path.empty() || !plist.parse(FileUtils::getInstance()->getStringFromFile(path))) {
        log("ParticleSystemQuad: cannot load %s", plistFile.c_str());
        // The default duration of -1 never runs out, so without the stop that follows isFinished
        // would stay false and auto-remove would never take the node away.
        initWithConfig(ParticleConfig(), nullptr);
        emitter_.stop(); // an empty system that counts as finished
        return false;
    }
    const ParticleConfig config = ParticleConfig::fromPropertyList(plist);
    // A missing texture does not fail the load; the particles are then simulated but not drawn.
    return initWithConfig(config, loadTexture(config, path));
}

void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystemQuad::update(float dt) {
    emitter_.update(dt);
    // Must stay the last step: the parent may hold the last reference, and removal can then delete
    // this node.
    if (autoRemove_ && emitter_.isFinished() && getParent()) removeFromParent(true);
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& world) {
    const auto& particles = emitter_.particles();
    if (particles.empty() || !texture_ || texture_->isEmpty()) return;
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles) {
        const float half = p.size / 2;
        // Spin is clockwise, as node rotation is.
        const float c = std::cos(-p.rotation * kDegrees), s = std::sin(-p.rotation * kDegrees);
        // Turns the corner about the particle's centre, then applies the node's transform.
        // Particle positions are relative to the emitter, so living particles move along with the
        // node.
        const auto corner = [&](float x, float y) {
            return world.apply(p.position + Vec2(x * c - y * s, x * s + y * c));
        };
        const Color4B colour = toBytes(p.colour);
        const int base = int(vertices_.size());
        // The corners run from top left round to bottom left, with y up in the node but the second
        // texture coordinate growing downwards, so the image stands upright.
        vertices_.push_back({corner(-half, half), colour, {0, 0}});
        vertices_.push_back({corner(half, half), colour, {1, 0}});
        vertices_.push_back({corner(half, -half), colour, {1, 1}});
        vertices_.push_back({corner(-half, -half), colour, {0, 1}});
        // Two triangles share the diagonal from corner 0 to corner 2. The second particle has base
        // 4 and adds 4, 5, 6, 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3})
            indices_.push_back(base + i);
    }
    renderer.drawTriangles(texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()), emitter_.config().blend);
}

} // namespace engine
