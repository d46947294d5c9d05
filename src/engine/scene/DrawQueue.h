#pragma once
// What a frame draws: textured triangles gathered while the scene graph is
// visited, then sorted by global z-order (ties keep scene order) and handed
// to a Renderer. Nodes add to it from their draw(); nothing here touches SDL.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace eng {

class Texture;

enum class BlendMode : uint8_t {
  Normal,    // source over, straight alpha
  Additive,  // source added onto what is below (sparkles, glows)
};

struct Vertex {
  Vec2 position;  // world space, design units, y up
  Vec2 uv;        // texture coordinates in [0, 1], v down the image
  Color4B color;  // multiplied with the texel
};

struct DrawCommand {
  Texture* texture = nullptr;  // nullptr draws flat colour
  BlendMode blend = BlendMode::Normal;
  float globalZ = 0.f;
  uint32_t sequence = 0;     // scene order, for stable sorting
  uint32_t firstIndex = 0;   // into DrawQueue::indices()
  uint32_t indexCount = 0;
  int clipIndex = -1;        // into DrawQueue::clips(), -1 for none
};

class DrawQueue {
 public:
  // Adds a quad given as bottom-left, bottom-right, top-right, top-left.
  void addQuad(Texture* texture, const Vertex quad[4], BlendMode blend, float globalZ);
  // Adds the quad of `corners` (bottom-left, bottom-right, top-right,
  // top-left, in the space `toWorld` maps from), all in one colour: its four
  // vertices and six indices go in at once. Draws as addQuad does.
  void addTransformedQuad(Texture* texture, const AffineTransform& toWorld, const Vec2 corners[4],
                          const Vec2 uvs[4], Color4B color, BlendMode blend, float globalZ);
  // Adds triangles indexed into `vertices`.
  void addTriangles(Texture* texture, const Vertex* vertices, uint32_t vertexCount,
                    const uint16_t* indices, uint32_t indexCount, BlendMode blend, float globalZ);

  // Axis-aligned world-space clipping for everything added until popClip.
  // Nested clips intersect.
  void pushClip(const Rect& worldRect);
  void popClip();
  // The clip everything is added under now; nullptr for none.
  const Rect* currentClip() const {
    return _clipStack.empty() ? nullptr : &_clips[static_cast<size_t>(_clipStack.back())];
  }

  // The area the frame shows, in world space: what lies wholly outside it
  // (or outside its clip) is not added, only counted. nullptr (the start)
  // adds everything.
  void setView(const Rect* view);
  // Triangles left out this frame because nothing of them would show.
  size_t unseenCount() const { return _unseen; }

  // Orders the commands for drawing: by global z, then by scene order.
  void sort();
  void clear();

  const std::vector<DrawCommand>& commands() const { return _commands; }
  const std::vector<Vertex>& vertices() const { return _vertices; }
  const std::vector<int>& indices() const { return _indices; }
  const std::vector<Rect>& clips() const { return _clips; }

 private:
  std::vector<DrawCommand> _commands;
  std::vector<Vertex> _vertices;
  std::vector<int> _indices;  // int: what SDL_RenderGeometry takes
  std::vector<Rect> _clips;
  std::vector<int> _clipStack;
  uint32_t _sequence = 0;
  bool _hasView = false;
  Rect _view;
  size_t _unseen = 0;

  bool isSeen(const Vertex* vertices, uint32_t vertexCount) const;
  // Makes room for `indexCount` more indices under this state: the last
  // command grows when it has the same state, else a new one starts.
  void extendCommands(Texture* texture, BlendMode blend, float globalZ, uint32_t indexCount);
};

// A backend that turns a sorted DrawQueue into pixels.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void beginFrame(Color4B clearColor) = 0;
  virtual void draw(const DrawQueue& queue) = 0;
  virtual void endFrame() = 0;
};

}  // namespace eng
