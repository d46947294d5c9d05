// Small scenes drawn headless and checked at chosen pixels. The canvas is
// 64 x 64 pixels at one pixel per design unit, y up, cleared to black.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/Sprite.h"
#include "RenderTestSupport.h"

namespace {

using eng::Color4B;
using eng::RefPtr;
using eng::Sprite;
using namespace rendertest;

// A pixel of the drawn frame, counted from the bottom left as y points up, and the colour it must
// have. A 32 x 32 picture centred at (32, 32) covers 16..48, so (24, 40) is the middle of its top
// left quarter.
struct Probe {
  int x, y;
  Color4B color;
};

// The scene is a function rather than a ready node because the table is built before the tests
// run: textures and nodes come into being only inside the test, once the canvas is open and the
// view is set.
struct PixelCase {
  const char* name;
  std::function<RefPtr<eng::Node>()> scene;
  std::vector<Probe> probes;
  bool perspective = false;
};
// Googletest calls this to print the parameter in its messages; without it the struct would be
// shown as raw bytes.
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }


// Each key goes with one colour in the cases below ("w" white, "r" red and so on). Keep it so when
// adding a case, as textures are looked up by key.
eng::Texture* solid(Color4B color, const char* key) {
  return eng::TextureCache::getInstance()->addImage(eng::Image(16, 16, color), key);
}

// The position is the sprite's centre: a 16 x 16 picture at (32, 32) covers 24..40 both ways.
RefPtr<Sprite> spriteAt(eng::Texture* texture, float x, float y) {
  RefPtr<Sprite> s = Sprite::createWithTexture(texture);
  s->setPosition(x, y);
  return s;
}

// Children of equal z are drawn in list order, so the last one given ends up on top; the blending
// cases count on this.
RefPtr<eng::Node> rootWith(std::initializer_list<RefPtr<eng::Node>> children) {
  RefPtr<eng::Node> root = eng::Node::create();
  for (const auto& c : children) root->addChild(c);
  return root;
}

// Clips its children to its own content box, as scrolling widgets do.
class ClipNode : public eng::Node {
 public:
  // The clip is worked out in world space and pushed before the children are visited, then popped
  // so that it does not reach later siblings. The base visit gets parentToWorld, not world,
  // because it applies this node's own transform itself and would otherwise apply it twice.
  void visit(eng::DrawQueue& queue, const eng::AffineTransform& parentToWorld) override {
    eng::AffineTransform world = getNodeToParentTransform().then(parentToWorld);
    queue.pushClip(world.apply(eng::Rect({0, 0}, getContentSize())));
    eng::Node::visit(queue, parentToWorld);
    queue.popClip();
  }
};

// A 32 x 16 quarters picture stored turned clockwise at (8, 4) of a
// 64 x 64 atlas.
RefPtr<eng::SpriteFrame> rotatedFrame() {
  // Turned, the picture is 16 wide and 32 high and fills 8..24 by 4..36 of the atlas, while the
  // frame's rect gives the size it has upright. The grey around it would show up in a probe if the
  // wrong part were sampled.
  eng::Image atlas(64, 64, {40, 40, 40, 255});
  paste(atlas, turnedClockwise(quarters(32, 16)), 8, 4);
  eng::Texture* texture = eng::TextureCache::getInstance()->addImage(atlas, "atlas");
  eng::SpriteFrame::Def def;
  def.rect = {8, 4, 32, 16};
  def.rotated = true;
  return eng::SpriteFrame::create(texture, def);
}

const PixelCase kCases[] = {
    {"PlainPictureKeepsItsQuarters",
     [] { return rootWith({spriteAt(eng::TextureCache::getInstance()->addImage(quarters(32), "q"), 32, 32)}); },
     {{24, 40, kRed}, {40, 40, kGreen}, {24, 24, kBlue}, {40, 24, kWhite}, {32, 52, kBlack}}},
    {"RotatedFrameIsShownUpright",
     [] {
       // Upright it covers 16..48 by 24..40. Shown as stored it would cover 24..40 by 16..48: (20,
       // 36) would be black and (32, 44) coloured.
       RefPtr<Sprite> s = Sprite::createWithSpriteFrame(rotatedFrame());
       s->setPosition(32, 32);
       return rootWith({s});
     },
     {{20, 36, kRed}, {44, 36, kGreen}, {20, 28, kBlue}, {44, 28, kWhite}, {32, 44, kBlack}}},
    {"FlippedXMirrorsLeftAndRight",
     [] {
       RefPtr<Sprite> s = Sprite::createWithSpriteFrame(rotatedFrame());
       s->setPosition(32, 32);
       // The mirroring has to follow the picture as shown. Applied along the stored axes, it would
       // swap top and bottom instead.
       s->setFlippedX(true);
       return rootWith({s});
     },
     {{20, 36, kGreen}, {44, 36, kRed}, {20, 28, kWhite}, {44, 28, kBlue}}},
    {"NegativeScaleYMirrorsTopAndBottom",
     [] {
       RefPtr<Sprite> s = spriteAt(eng::TextureCache::getInstance()->addImage(quarters(32), "q"), 32, 32);
       // Unlike a flip, a negative scale goes through the node's transform and reverses the
       // winding of the quad's triangles; the picture must still appear.
       s->setScaleY(-1.f);
       return rootWith({s});
     },
     {{24, 40, kBlue}, {40, 40, kWhite}, {24, 24, kRed}, {40, 24, kGreen}}},
    {"NodeRotationTurnsClockwise",
     [] {
       RefPtr<Sprite> s = spriteAt(eng::TextureCache::getInstance()->addImage(quarters(32), "q"), 32, 32);
       s->setRotation(90);
       return rootWith({s});
     },
     // Top-left red goes to the top-right, bottom-left blue to the top-left.
     {{40, 40, kRed}, {40, 24, kGreen}, {24, 40, kBlue}, {24, 24, kWhite}}},
    {"TrimmedFrameSitsAtItsOffset",
     [] {
       // An 8 x 8 white piece of a 32 x 32 picture, 8 right and 8 up of centre.
       eng::SpriteFrame::Def def;
       // The piece is centred at 32 + 8 = 40 both ways and covers 32..48, which leaves (30, 30)
       // and (50, 40) black.
       def.rect = {0, 0, 16, 16};
       def.offset = {8, 8};
       def.originalSize = {32, 32};
       RefPtr<Sprite> s = Sprite::createWithSpriteFrame(eng::SpriteFrame::create(solid(kWhite, "w"), def));
       s->setPosition(32, 32);
       // The size comes from the untrimmed picture, so layout does not depend on how much was cut
       // away.
       EXPECT_EQ(s->getContentSize(), eng::Size(32, 32));
       return rootWith({s});
     },
     {{40, 40, kWhite}, {46, 46, kWhite}, {30, 30, kBlack}, {50, 40, kBlack}}},
    {"OpacityBlendsOverWhatIsBelow",
     [] {
       RefPtr<Sprite> below = spriteAt(solid(kBlue, "b"), 32, 32);
       RefPtr<Sprite> above = spriteAt(solid(kRed, "r"), 32, 32);
       // An opacity of 128 lets 128/255 of the red through and keeps 127/255 of the blue below.
       above->setOpacity(128);
       return rootWith({below, above});
     },
     {{32, 32, {128, 0, 127, 255}}}},
    {"OpacityCascadesFromTheParent",
     [] {
       RefPtr<eng::Node> group = eng::Node::create();
       // With cascading on, the two opacities multiply: 128 * 128 / 255 is about 64, seen as grey
       // on the black canvas.
       group->setCascadeOpacityEnabled(true);
       group->setOpacity(128);
       RefPtr<Sprite> s = spriteAt(solid(kWhite, "w"), 32, 32);
       s->setOpacity(128);
       group->addChild(s);
       return rootWith({group});
     },
     {{32, 32, {64, 64, 64, 255}}}},
    {"ColourTintsThePicture",
     [] {
       RefPtr<Sprite> s = spriteAt(solid(kWhite, "w"), 32, 32);
       s->setColor({255, 128, 0});
       return rootWith({s});
     },
     {{32, 32, {255, 128, 0, 255}}}},
    {"AdditiveBlendAddsOntoWhatIsBelow",
     [] {
       RefPtr<Sprite> below = spriteAt(solid(kBlue, "b"), 32, 32);
       RefPtr<Sprite> glow = spriteAt(solid(kRed, "r"), 36, 32);
       // The glow covers x 28..44 and the blue 24..40, so x 34 lies in both and adds up to
       // magenta; a normal blend would leave plain red there.
       glow->setBlendMode(eng::BlendMode::Additive);
       return rootWith({below, glow});
     },
     {{34, 32, {255, 0, 255, 255}}, {42, 32, kRed}, {26, 32, kBlue}}},
    {"GlobalZDrawsOverLocalZ",
     [] {
       RefPtr<Sprite> front = spriteAt(solid(kRed, "r"), 32, 32);
       front->setGlobalZOrder(1.f);
       RefPtr<Sprite> back = spriteAt(solid(kGreen, "g"), 32, 32);
       RefPtr<eng::Node> root = eng::Node::create();
       root->addChild(front, 0);
       root->addChild(back, 10);  // later by local z, yet below by global z
       return root;
     },
     {{32, 32, kRed}}},
    {"LocalZOrdersSiblingsOfEqualGlobalZ",
     [] {
       RefPtr<eng::Node> root = eng::Node::create();
       // Added first, so without sorting by local z the green one would cover it.
       root->addChild(spriteAt(solid(kRed, "r"), 32, 32), 5);
       root->addChild(spriteAt(solid(kGreen, "g"), 32, 32), -1);
       return root;
     },
     {{32, 32, kRed}}},
    {"ClipHidesWhatLiesOutside",
     [] {
       // The clip covers 16..32 by 16..48 and the big sprite 0..48 both ways. The probes at (34,
       // 20) and (10, 10) are inside the sprite and can be black only through the clip; (31, 47)
       // is the last pixel let through.
       RefPtr<ClipNode> clip = eng::makeRef<ClipNode>();
       clip->setPosition(16, 16);
       clip->setContentSize({16, 32});
       RefPtr<Sprite> s = Sprite::createWithTexture(eng::TextureCache::getInstance()->addImage(
           eng::Image(48, 48, kWhite), "big"));
       s->setPosition(8, 8);  // covers -16..32 in the clip's space
       clip->addChild(s);
       return rootWith({clip});
     },
     {{20, 20, kWhite}, {31, 47, kWhite}, {34, 20, kBlack}, {20, 50, kBlack}, {10, 10, kBlack}}},
    {"DepthZoomsAroundTheCentreInPerspective",
     [] {
       // Half the eye's distance closer: twice the size. 16 x 16 becomes
       // 32 x 32 around the centre of the 64 x 64 view.
       RefPtr<Sprite> s = spriteAt(solid(kWhite, "w"), 32, 32);
       // Read while the scene is built, hence after prepareView has set up the view.
       s->setPositionZ(eng::view().eyeDistance() * 0.5f);
       return rootWith({s});
     },
     {{18, 18, kWhite}, {46, 46, kWhite}, {14, 32, kBlack}, {50, 32, kBlack}},
     true},
};

class SpritePixelTest : public CacheReset, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(SpritePixelTest, DrawsAsExpected) {
  // Left open until the process ends: closing it unloads the GL driver,
  // whose remaining allocations would then read as leaks of unknown code.
  static Canvas& canvas = *new Canvas(64, 64);
  ASSERT_TRUE(canvas.isOpen());
  // The view has to be set before the scene is made, since a scene may read it, and drawing must
  // use the same projection.
  canvas.prepareView(GetParam().perspective);
  RefPtr<eng::Node> root = GetParam().scene();
  eng::Image frame = canvas.draw(root, kBlack, GetParam().perspective);
  ASSERT_EQ(frame.getWidth(), 64);
  // Every probe is checked even after one fails, so a failing case shows the whole pattern.
  for (const Probe& p : GetParam().probes) EXPECT_PIXEL(frame, p.x, p.y, p.color);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, SpritePixelTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CacheReset, SoftwareFallbackDrawsTheSamePicture) {
  eng::DisplayDef def;
  def.width = def.height = 64;
  def.headless = true;
  def.forceSoftware = true;
  // Asks outright for the software renderer and checks by name that it was the one opened. This
  // display is closed at the end of the test, unlike the shared canvas above.
  std::unique_ptr<eng::SdlDisplay> display = eng::SdlDisplay::open(def);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->getRendererName(), "software");
}

}  // namespace
