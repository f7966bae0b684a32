// Link-time stand-in while the renderer's implementation is not part of this branch: the node
// kinds reference its draw calls, which these tests never make. Built only when
// engine/render/Renderer.cpp is absent (see CMakeLists.txt).
#include "render/Renderer.h"

namespace engine {

void Renderer::drawTexture(Texture2D*, const Rect&, const Rect&, const AffineTransform&, Color4B,
                           BlendMode) {}
void Renderer::drawRect(const Rect&, const AffineTransform&, Color4B) {}
void Renderer::drawTriangles(Texture2D*, const Vertex*, int, const int*, int, BlendMode) {}
void Renderer::pushClip(const Rect&) {}
void Renderer::popClip() {}

} // namespace engine
