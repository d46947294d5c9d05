/*
 * Feeds atlas dictionaries and plist files to the sprite frame cache, then checks the frames that
 * come out, their geometry and what is logged for bad input. Helpers build a ValueMap shaped like
 * a parsed atlas; a test hands it over with a ready texture, or writes it as a plist into the
 * temporary asset root, so that the cache has to find file and texture itself. The caches are
 * singletons shared by the whole process, so the fixtures derive from CacheReset. The last group
 * also draws the frame, to see when a texture's pixels are decoded and when they are dropped.
 */
#include "engine/render/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Plist.h"
#include "engine/render/EncryptedTexture.h"
#include "engine/render/Sprite.h"
#include "RenderTestSupport.h"

namespace {

using eng::SpriteFrameCache;
using eng::Value;
using eng::ValueMap;

// Geometry goes in as text, so a test can pass broken strings such as "{{0,0}}" and leave the
// parsing to the cache. The rect holds the size of the unturned picture: "{{2,4},{20,10}}" with
// `rotated` covers 10 columns and 20 rows of the texture.
ValueMap frameDict(const char* rect, bool rotated, const char* offset, const char* sourceSize) {
  return ValueMap{{"frame", Value(rect)},
                  {"rotated", Value(rotated)},
                  {"offset", Value(offset)},
                  {"sourceColorRect", Value("{{0,0},{0,0}}")},
                  {"sourceSize", Value(sourceSize)}};
}

// The declared size matches the 64 x 32 texture of the fixture below. The texture name has no
// folder, so an atlas loaded from a file must resolve it against the folder of the plist.
ValueMap atlas(ValueMap frames) {
  return ValueMap{{"frames", Value(std::move(frames))},
                  {"metadata", Value(ValueMap{{"format", Value(2)},
                                              {"textureFileName", Value("VEHICLE.png")},
                                              {"size", Value("{64,32}")}})}};
}

// Both members are built before SetUp() runs its reset. The reference therefore relies on reset()
// emptying the singleton, not replacing it, and the RefPtr holds the texture for the whole test.
class SpriteFrameCacheTest : public rendertest::CacheReset {
 protected:
  SpriteFrameCache& cache = *SpriteFrameCache::getInstance();
  eng::RefPtr<eng::Texture> texture = eng::Texture::createWithImage(eng::Image(64, 32), "VEHICLE.png");
};

TEST_F(SpriteFrameCacheTest, ReadsRectRotationOffsetAndSourceSize) {
  // The turned wheel takes rows 4 to 23, inside the 32 of the texture. The last argument is just
  // the name the atlas is filed under; no such file exists here.
  cache.addSpriteFramesWithDictionary(
      atlas({{"wheel.png", Value(frameDict("{{2,4},{20,10}}", true, "{1.5,-2}", "{24,16}"))},
             {"door.png", Value(frameDict("{{30,0},{8,8}}", false, "{0,0}", "{8,8}"))}}),
      texture, "Plist/VEHICLE.plist");
  eng::SpriteFrame* wheel = cache.getSpriteFrameByName("wheel.png");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->getTexture(), texture.get());
  // The rect is reported as written, 20 x 10, with width and height not swapped for the turn.
  EXPECT_EQ(wheel->getRect(), eng::Rect(2, 4, 20, 10));
  EXPECT_TRUE(wheel->isRotated());
  EXPECT_EQ(wheel->getOffset(), eng::Vec2(1.5f, -2.f));
  EXPECT_EQ(wheel->getOriginalSize(), eng::Size(24, 16));
  EXPECT_FALSE(cache.getSpriteFrameByName("door.png")->isRotated());
  EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("Plist/VEHICLE.plist"));
}

TEST_F(SpriteFrameCacheTest, FrameOutsideItsTextureIsRefusedAndNamed) {
  // The capture has to exist before the atlas is added, as the refusals are logged during that
  // call.
  eng::LogCapture capture;
  // Rotated, this 10-wide frame needs 20 rows from y = 20: past the 32 rows.
  cache.addSpriteFramesWithDictionary(
      atlas({{"tall.png", Value(frameDict("{{0,20},{20,10}}", true, "{0,0}", "{20,10}"))},
             {"bad.png", Value(frameDict("{{0,0}}", false, "{0,0}", "{1,1}"))},
             {"nan.png", Value(frameDict("{{0,0},{nan,nan}}", false, "{0,0}", "{1,1}"))},
             {"inf.png", Value(frameDict("{{0,0},{inf,8}}", false, "{0,0}", "{1,1}"))},
             {"fine.png", Value(frameDict("{{0,20},{20,10}}", false, "{0,0}", "{20,10}"))}}),
      texture, "a.plist");
  // Frames are judged one by one: fine.png has the same rect as tall.png but is not turned, so it
  // ends at row 20 + 10 = 30 and stays. NaN needs its own case because each ordered comparison
  // with it is false, so a test of the form "beyond the edge" would let it through.
  EXPECT_EQ(cache.findSpriteFrame("tall.png"), nullptr);
  EXPECT_EQ(cache.findSpriteFrame("bad.png"), nullptr);
  EXPECT_EQ(cache.findSpriteFrame("nan.png"), nullptr);
  EXPECT_EQ(cache.findSpriteFrame("inf.png"), nullptr);
  EXPECT_NE(cache.findSpriteFrame("fine.png"), nullptr);
  EXPECT_TRUE(capture.contains("a.plist: frame tall.png lies outside"));
  EXPECT_TRUE(capture.contains("a.plist: frame bad.png"));
}

// A scene may ask for a missing frame again and again; three lookups must still give null each
// time but only one log line.
TEST_F(SpriteFrameCacheTest, UnknownNameIsLoggedOncePerName) {
  eng::LogCapture capture;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cache.getSpriteFrameByName("ghost.png"), nullptr);
  EXPECT_EQ(capture.count("sprite frame ghost.png: not in the cache"), 1);
}

// Both atlases use the same texture, so removal has to go by the plist name; going by texture
// would take b.png away too.
TEST_F(SpriteFrameCacheTest, RemovingAnAtlasLeavesTheOthers) {
  cache.addSpriteFramesWithDictionary(atlas({{"a.png", Value(frameDict("{{0,0},{4,4}}", false, "{0,0}", "{4,4}"))}}),
                                      texture, "one.plist");
  cache.addSpriteFramesWithDictionary(atlas({{"b.png", Value(frameDict("{{4,0},{4,4}}", false, "{0,0}", "{4,4}"))}}),
                                      texture, "two.plist");
  cache.removeSpriteFramesFromFile("one.plist");
  EXPECT_EQ(cache.findSpriteFrame("a.png"), nullptr);
  EXPECT_NE(cache.findSpriteFrame("b.png"), nullptr);
  EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("one.plist"));
}

TEST_F(SpriteFrameCacheTest, AtlasFileFindsItsTextureBesideIt) {
  assets.writePng("Plist/VEHICLE.png", eng::Image(64, 32, rendertest::kGreen));
  assets.writeBytes("Plist/VEHICLE.plist", eng::writePlist(Value(atlas(
      {{"bus_9_2", Value(frameDict("{{0,0},{10,10}}", false, "{0,0}", "{10,10}"))}}))));
  cache.addSpriteFramesWithFile("Plist/VEHICLE.plist");
  // This name has no extension and must be found just as the plist spells it.
  eng::SpriteFrame* frame = cache.getSpriteFrameByName("bus_9_2");
  ASSERT_NE(frame, nullptr);
  // Comparing pointers shows that the frame uses the texture cache's own object, filed under the
  // plist's folder plus the name from the metadata.
  EXPECT_EQ(frame->getTexture(), eng::TextureCache::getInstance()->getTextureForKey("Plist/VEHICLE.png"));
}

// The metadata still names VEHICLE.png, which is not written here, so the frame can only get its
// picture from the texture path passed as second argument.
TEST_F(SpriteFrameCacheTest, EncryptedAtlasTextureOpensWithTheRunTimeKey) {
  std::array<uint32_t, 4> parts = {1u, 2u, 3u, 4u};
  assets.writeBytes("Plist/TRUCK.pvr.ccz", eng::writeEncryptedTexture(eng::Image(32, 32, rendertest::kRed).encodePng(),
                                                                      eng::TextureKey::fromParts(parts)));
  assets.writeBytes("Plist/TRUCK.plist", eng::writePlist(Value(atlas(
      {{"truck_1", Value(frameDict("{{0,0},{32,32}}", false, "{0,0}", "{32,32}"))}}))));
  // The four parts must be set before the atlas is added: it is not marked for later decoding, so
  // its texture is read during that call. They are the same parts the file was written with.
  for (int i = 0; i < 4; ++i) eng::TextureCache::getInstance()->setEncryptionKeyPart(i, parts[static_cast<size_t>(i)]);
  cache.addSpriteFramesWithFile("Plist/TRUCK.plist", "Plist/TRUCK.pvr.ccz");
  ASSERT_NE(cache.findSpriteFrame("truck_1"), nullptr);
  EXPECT_EQ(cache.findSpriteFrame("truck_1")->getTexture()->getImage().pixelAt(5, 5), rendertest::kRed);
}

struct BadAtlasCase {
  const char* name;
  const char* plist;     // content of the atlas file, nullptr for none
  const char* expected;  // in the log line
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(const BadAtlasCase& c, std::ostream* os) { *os << c.name; }


class SpriteFrameCacheBadAtlasTest : public rendertest::CacheReset,
                                     public ::testing::WithParamInterface<BadAtlasCase> {};

// With a null `plist` nothing is written, which makes the missing-file case. The atlas must not
// count as loaded after any of these failures.
TEST_P(SpriteFrameCacheBadAtlasTest, BadAtlasIsNamedAndAddsNothing) {
  if (GetParam().plist) assets.writeBytes("bad.plist", std::string(GetParam().plist));
  eng::LogCapture capture;
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bad.plist");
  EXPECT_FALSE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("bad.plist"));
  EXPECT_TRUE(capture.contains("atlas bad.plist")) << (capture.lines().empty() ? "" : capture.lines()[0]);
  EXPECT_TRUE(capture.contains(GetParam().expected));
}

// NoFrames gives no texture name either, so the cache falls back to the plist's own name with
// .png: bad.plist leads to bad.png, which does not exist. The case names become part of the test
// names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteFrameCacheBadAtlasTest,
    ::testing::Values(BadAtlasCase{"Missing", nullptr, "file not found"},
                      BadAtlasCase{"NotXml", "frames = {}", "not a property list"},
                      BadAtlasCase{"NoFrames", "<plist><dict><key>metadata</key><dict/></dict></plist>",
                                   "texture bad.png cannot be loaded"}),
    [](const auto& info) { return std::string(info.param.name); });

// One trimmed, turned frame as each format the packers write gives it: the
// same picture whatever the format. Format 0 knows no turning.
struct FormatCase {
  const char* name;
  Value format;  // Null: the file names no format
  ValueMap frame;
  // The turn expected of the loaded frame, which can differ from the flag in its dictionary.
  bool rotated;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class SpriteFrameCacheFormatTest : public rendertest::CacheReset, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SpriteFrameCacheFormatTest, EveryFormatGivesTheSamePicture) {
  ValueMap metadata{{"textureFileName", Value("VEHICLE.png")}};
  // A Null format leaves the key out altogether, so the cache has to tell the format from the keys
  // of the frame.
  if (GetParam().format.getType() != Value::Type::Null) metadata["format"] = GetParam().format;
  eng::RefPtr<eng::Texture> texture = eng::Texture::createWithImage(eng::Image(64, 32), "VEHICLE.png");
  eng::LogCapture capture;
  SpriteFrameCache::getInstance()->addSpriteFramesWithDictionary(
      ValueMap{{"frames", Value(ValueMap{{"wheel.png", Value(GetParam().frame)}})}, {"metadata", Value(metadata)}},
      texture, "Plist/VEHICLE.plist");
  // The streamed message is evaluated only when the check fails, and then there is a first line to
  // show.
  EXPECT_TRUE(capture.lines().empty()) << capture.lines()[0];
  eng::SpriteFrame* wheel = SpriteFrameCache::getInstance()->findSpriteFrame("wheel.png");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->getRect(), eng::Rect(2, 4, 20, 10));
  EXPECT_EQ(wheel->isRotated(), GetParam().rotated);
  EXPECT_EQ(wheel->getOffset(), eng::Vec2(1.5f, -2.f));
  EXPECT_EQ(wheel->getOriginalSize(), eng::Size(24, 16));
}

// Here the geometry is plain numbers, not text. The original width is negative on purpose: the
// test expects 24, so the sign must be dropped.
ValueMap formatZero() {
  return ValueMap{{"x", Value(2)},          {"y", Value(4)},          {"width", Value(20)},
                  {"height", Value(10)},    {"offsetX", Value(1.5)},  {"offsetY", Value(-2.0)},
                  {"originalWidth", Value(-24)}, {"originalHeight", Value(16)}};
}

// The size comes from both `spriteSize` and `textureRect`, which agree. The alias does not disturb
// the format test and is checked in a test of its own.
ValueMap formatThree() {
  return ValueMap{{"aliases", Value(eng::ValueVector{Value("tyre.png")})},
                  {"spriteOffset", Value("{1.5,-2}")},
                  {"spriteSize", Value("{20,10}")},
                  {"spriteSourceSize", Value("{24,16}")},
                  {"textureRect", Value("{{2,4},{20,10}}")},
                  {"textureRotated", Value(true)}};
}

// Format 1 carries a `rotated` flag set to true and is still expected unturned: the flag counts
// only from format 2 on. Its keys are also found in format 2, so there is no case that recognises
// it by keys alone.
INSTANTIATE_TEST_SUITE_P(
    Formats, SpriteFrameCacheFormatTest,
    ::testing::Values(
        FormatCase{"Zero", Value(0), formatZero(), false},
        FormatCase{"ZeroByItsKeys", Value(), formatZero(), false},
        FormatCase{"One", Value(1),
                   ValueMap{{"frame", Value("{{2,4},{20,10}}")}, {"offset", Value("{1.5,-2}")},
                            {"sourceSize", Value("{24,16}")}, {"rotated", Value(true)}},
                   false},
        FormatCase{"Two", Value(2), frameDict("{{2,4},{20,10}}", true, "{1.5,-2}", "{24,16}"), true},
        FormatCase{"TwoByItsKeys", Value(), frameDict("{{2,4},{20,10}}", true, "{1.5,-2}", "{24,16}"), true},
        FormatCase{"Three", Value(3), formatThree(), true},
        FormatCase{"ThreeByItsKeys", Value(), formatThree(), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteFrameCacheTest, FormatThreeAliasesNameTheSamePicture) {
  cache.addSpriteFramesWithDictionary(
      ValueMap{{"frames", Value(ValueMap{{"wheel.png", Value(formatThree())}})},
               {"metadata", Value(ValueMap{{"format", Value(3)}})}},
      texture, "Plist/VEHICLE.plist");
  // Checked first, because two null results would also compare equal below. The alias must lead to
  // the same frame object, not to an equal one.
  ASSERT_NE(cache.findSpriteFrame("wheel.png"), nullptr);
  EXPECT_EQ(cache.findSpriteFrame("tyre.png"), cache.findSpriteFrame("wheel.png"));
}

// The frame itself is a good format 3 one, so only the number 4 can be the cause of the refusal.
TEST_F(SpriteFrameCacheTest, AnUnknownFormatIsNamedAndAddsNothing) {
  eng::LogCapture capture;
  cache.addSpriteFramesWithDictionary(
      ValueMap{{"frames", Value(ValueMap{{"wheel.png", Value(formatThree())}})},
               {"metadata", Value(ValueMap{{"format", Value(4)}})}},
      texture, "Plist/VEHICLE.plist");
  EXPECT_EQ(cache.findSpriteFrame("wheel.png"), nullptr);
  EXPECT_TRUE(capture.contains("format 4 is not read"));
}

// An atlas marked "decodeOnFirstUse" reads its texture when a frame is
// first drawn; an unmarked one, or one whose size is not given, at once.
struct FirstUseCase {
  const char* name;
  Value mark;            // "decodeOnFirstUse"; Null: not written
  const char* size;      // "size"; nullptr: not written
  // Whether the pixels are in memory after loading, before anything is drawn.
  bool decodedAtLoad;
  const char* logged;    // nullptr: nothing
};
void PrintTo(const FirstUseCase& c, std::ostream* os) { *os << c.name; }

class SpriteFrameCacheFirstUseTest : public rendertest::CacheReset {
 protected:
  // Opened on first use and shared by the tests of this group. It is deliberately not deleted, so
  // no display is torn down while static objects are destroyed at exit.
  static rendertest::Canvas& canvas() {
    static rendertest::Canvas& shared = *new rendertest::Canvas(32, 32);
    return shared;
  }
  // The atlas "Plist/LATER.plist" of one 16 x 16 frame "pic" on a texture
  // of the quarters picture.
  void writeAtlas(const Value& mark, const char* size) {
    // The picture and the frame are 16 x 16 whatever `size` says, so a test can declare a size
    // that disagrees with the file.
    assets.writePng("Plist/LATER.png", rendertest::quarters(16));
    ValueMap metadata{{"format", Value(2)}, {"textureFileName", Value("LATER.png")}};
    if (size) metadata["size"] = Value(size);
    if (mark.getType() != Value::Type::Null) metadata["decodeOnFirstUse"] = mark;
    ValueMap frames{{"pic", Value(frameDict("{{0,0},{16,16}}", false, "{0,0}", "{16,16}"))}};
    assets.writeBytes("Plist/LATER.plist",
                      eng::writePlist(Value(ValueMap{{"frames", Value(frames)}, {"metadata", Value(metadata)}})));
  }
  // Needs the atlas loaded first, since the sprite is looked up by frame name. Centred at (16,
  // 16), it covers 8 to 24 both ways on the 32 x 32 canvas, with the black clear colour around it.
  eng::Image drawFrame() {
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName("pic");
    sprite->setPosition(16, 16);
    eng::RefPtr<eng::Node> root = eng::Node::create();
    root->addChild(sprite);
    return canvas().draw(root);
  }
};

class SpriteFrameCacheFirstUseCaseTest : public SpriteFrameCacheFirstUseTest,
                                         public ::testing::WithParamInterface<FirstUseCase> {};

TEST_P(SpriteFrameCacheFirstUseCaseTest, TextureIsDecodedWhenTheAtlasSaysAndDrawsRight) {
  ASSERT_TRUE(canvas().isOpen());
  writeAtlas(GetParam().mark, GetParam().size);
  eng::LogCapture capture;
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Plist/LATER.plist");
  ASSERT_NE(SpriteFrameCache::getInstance()->findSpriteFrame("pic"), nullptr);
  eng::Texture* texture = SpriteFrameCache::getInstance()->findSpriteFrame("pic")->getTexture();
  eng::TextureCache& textures = *eng::TextureCache::getInstance();
  const size_t bytes = 16 * 16 * 4;

  // The size must be right even while nothing is decoded; it then comes from the metadata. Both
  // byte counters stay at 0 until the pixels are read.
  EXPECT_EQ(texture->getContentSize(), eng::Size(16, 16));
  EXPECT_EQ(texture->hasPixels(), GetParam().decodedAtLoad);
  EXPECT_EQ(textures.getCpuPixelBytes(), GetParam().decodedAtLoad ? bytes : 0u);
  EXPECT_EQ(textures.getTextureBytes(), GetParam().decodedAtLoad ? bytes : 0u);
  if (GetParam().logged)
    EXPECT_TRUE(capture.contains(GetParam().logged));
  else
    EXPECT_TRUE(capture.lines().empty()) << capture.lines()[0];

  // Points are y up. (12, 20) is image row 31 - 20 = 11, so column 4 and row 3 of the sprite: its
  // top-left quarter, red.
  eng::Image frame = drawFrame();
  EXPECT_PIXEL(frame, 12, 20, rendertest::kRed);
  EXPECT_PIXEL(frame, 20, 20, rendertest::kGreen);
  EXPECT_PIXEL(frame, 12, 12, rendertest::kBlue);
  EXPECT_PIXEL(frame, 20, 12, rendertest::kWhite);
  // After the draw the two ways of loading end alike: the pixels in main memory are dropped, while
  // the texture still counts 16 * 16 * 4 = 1024 bytes.
  EXPECT_FALSE(texture->hasPixels());
  EXPECT_EQ(textures.getTextureBytes(), bytes);
}

// A mark without a usable size falls back to decoding at once and says why. A size of 16.5 is
// treated like a missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteFrameCacheFirstUseCaseTest,
    ::testing::Values(FirstUseCase{"Marked", Value(true), "{16,16}", false, nullptr},
                      FirstUseCase{"NotMarked", Value(), "{16,16}", true, nullptr},
                      FirstUseCase{"MarkedFalse", Value(false), "{16,16}", true, nullptr},
                      FirstUseCase{"MarkedWithoutSize", Value(true), nullptr, true, "needs the texture's \"size\""},
                      FirstUseCase{"MarkedWithAFractionalSize", Value(true), "{16.5,16}", true,
                                   "needs the texture's \"size\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteFrameCacheFirstUseTest, TextureOfAnotherSizeThanDeclaredDrawsNothingAndSaysSoOnce) {
  ASSERT_TRUE(canvas().isOpen());
  writeAtlas(Value(true), "{32,32}");  // the file is 16 x 16
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Plist/LATER.plist");
  ASSERT_NE(SpriteFrameCache::getInstance()->findSpriteFrame("pic"), nullptr);
  // Loading succeeds, because the file's real size is unknown until it is decoded. The capture
  // starts here, so it sees only what the two draws log.
  eng::LogCapture capture;
  for (int i = 0; i < 2; ++i) {
    eng::Image frame = drawFrame();
    // These points would be red and white if the picture were drawn; black is the clear colour.
    // The second round shows that a failed texture stays undrawn without a second log line.
    EXPECT_PIXEL(frame, 12, 20, rendertest::kBlack);
    EXPECT_PIXEL(frame, 20, 12, rendertest::kBlack);
  }
  EXPECT_EQ(capture.count("Plist/LATER.png: decoded as 16x16, but it is 32x32"), 1);
}

}  // namespace
