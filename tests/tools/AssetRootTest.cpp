// Opens everything the content build wrote to the asset root and checks that
// nothing the game looks for is missing or unreadable.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "assetc/LanguageFile.h"
#include "assetc/OutputFile.h"
#include "assetc/PngFile.h"
#include "assetc/TextureKeyFile.h"
#include "assetc/Utf8.h"
#include "engine/core/Log.h"
#include "engine/platform/Plist.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/skeleton/SkeletonJson.h"

namespace assetc {
namespace {

namespace fs = std::filesystem;
// The relative paths the tests look up are joined to this root, which the build passes in as a
// macro, as it does TG_SOURCE_DIR for the checked-in settings.
const fs::path kRoot = TG_ASSET_ROOT;

// Walks the whole tree again on each call. The extension includes its dot and is compared exactly,
// and the order of the result is whatever the file system gives. A root that does not exist
// throws; no match gives an empty list, over which a caller's loop passes without checking
// anything, so several tests also count what they visited.
std::vector<fs::path> filesWithExtension(const std::string& extension) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot)) {
    // CMake keeps its own working files in folders of this name, and they are not content. The
    // search runs over the full path, so the root itself must not lie below such a folder.
    if (entry.path().string().find("CMakeFiles") != std::string::npos) continue;
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  }
  return files;
}

// "{{x,y},{w,h}}" or "{w,h}" -> the numbers in order.
std::vector<int> numbersIn(const std::string& text) {
  std::vector<int> numbers;
  std::string digits;
  // The added comma ends the last number, which would otherwise stay in digits when the text ends
  // in one. "{{2,3},{40,20}}" gives 2, 3, 40, 20. A point also ends a number, so "{12.5,3}" gives
  // three numbers and fails the callers' checks on the count.
  for (char c : text + ",") {
    if ((c >= '0' && c <= '9') || c == '-') {
      digits += c;
    } else if (!digits.empty()) {
      numbers.push_back(std::stoi(digits));
      digits.clear();
    }
  }
  return numbers;
}

// A plist dictionary is a flat run of siblings, key, value, key, value, so the value is the node
// right after its key. A missing key gives a null node, and pugixml lets null nodes be queried
// further, so calls can be chained and tested once at the end.
pugi::xml_node valueOf(pugi::xml_node dict, const std::string& key) {
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
    if (key == k.text().get()) return k.next_sibling();
  }
  return {};
}

// Ties one language to its three assets: a text file in Language, a folder of spoken names in
// Music/Speaker, and the stem of the .fnt file that must draw its texts.
struct LanguageRow {
  const char* textFile;
  const char* voiceFolder;
  const char* font;
};

// Rows may share a font, and the font must then hold the characters of all of them. A new row also
// needs one recording for each vehicle, which EveryNamedSoundIsThere checks.
const std::vector<LanguageRow> kLanguages = {
    {"en.json", "english", "font_latin"},  {"nl.json", "netherland", "font_latin"}, {"kr.json", "korea", "font_kr"},
    {"pt.json", "potu", "font_latin"},     {"ru.json", "russian", "font_ru"},       {"sp.json", "spanish", "font_latin"},
    {"tk.json", "turkey", "font_latin"},   {"cn.json", "china", "font_cn"},         {"jp.json", "japan", "font_jp"},
    {"fr.json", "french", "font_latin"},   {"ge.json", "german", "font_latin"},     {"id.json", "indo", "font_latin"},
    {"th.json", "thai", "font_th"},        {"vi.json", "vietnam", "font_latin"},    {"it.json", "italy", "font_latin"},
};

// The characters a BMFont file can draw; empty when it does not parse.
std::set<char32_t> fontCharacters(const fs::path& fnt, std::string& problem) {
  std::istringstream lines(readTextFile(fnt.string()));
  std::string line;
  std::set<char32_t> chars;
  int scaleW = 0, scaleH = 0;
  std::string page;
  while (std::getline(lines, line)) {
    // Looks for the key with a space before it and "=" after it, so a longer key that merely ends
    // the same way does not match. In "char id=65 x=10 y=4" the key x gives "10". A missing key
    // gives an empty string, on which std::stoi throws and fails the test. The value ends at the
    // next space, so a file name with a space would be cut.
    auto field = [&line](const std::string& key) {
      const auto at = line.find(" " + key + "=");
      if (at == std::string::npos) return std::string();
      const auto start = at + key.size() + 2;
      const auto end = line.find(' ', start);
      return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    };
    // rfind with position 0 is a test for a prefix. The space after each word matters: without it
    // the "chars count=" line would be read as a glyph.
    if (line.rfind("common ", 0) == 0) {
      scaleW = std::stoi(field("scaleW"));
      scaleH = std::stoi(field("scaleH"));
    } else if (line.rfind("page ", 0) == 0) {
      page = field("file");
      // Drops the quotes around the name: "a.png" is seven characters with them, and five are kept
      // from index 1.
      page = page.substr(1, page.size() - 2);
    } else if (line.rfind("char ", 0) == 0) {
      const int x = std::stoi(field("x")), y = std::stoi(field("y"));
      // Right and bottom edges are exclusive, so a glyph may end exactly at the border: x 250 with
      // width 6 fits a page 256 wide, width 7 does not.
      if (x + std::stoi(field("width")) > scaleW || y + std::stoi(field("height")) > scaleH) {
        problem = "a char lies outside the page: " + line;
      }
      chars.insert(static_cast<char32_t>(std::stoul(field("id"))));
    }
  }
  const fs::path pagePath = fnt.parent_path() / page;
  if (page.empty() || !fs::exists(pagePath)) {
    problem = "page \"" + page + "\" is missing";
  } else {
    const Image image = readPng(pagePath.string());
    // The glyphs were measured against the declared size, which proves something about the picture
    // only if the picture really has that size.
    if (image.width != scaleW || image.height != scaleH) problem = "page size differs from scaleW/scaleH";
  }
  return chars;
}

// Goes from each plist to its texture, compares the declared size with the decoded picture, then
// holds each frame against that size. Plain PNG textures and encrypted containers take different
// ways to the same comparison.
TEST(AssetRootTest, EveryAtlasOpensWithItsTextureAndFramesInside) {
  const std::set<std::string> shared = {"Plist/TRUCK.plist", "Plist/VEHICLE.plist", "Plist/TRUCK_CHAR.plist",
                                        "Home/spriteSmall.plist"};
  std::set<std::string> found;
  for (const fs::path& plist : filesWithExtension(".plist")) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(plist.c_str())) << plist;
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node frames = valueOf(root, "frames");
    const pugi::xml_node metadata = valueOf(root, "metadata");
    // Both parts are needed to count as an atlas. An atlas that lost one would be passed over here
    // without a failure, which is why the required ones are looked up by name after the loop.
    if (!frames || !metadata) continue;  // a particle or shape file
    found.insert(fs::relative(plist, kRoot).string());
    const fs::path texture = plist.parent_path() / valueOf(metadata, "textureFileName").text().get();
    ASSERT_TRUE(fs::exists(texture)) << plist << " names a missing texture " << texture;
    const std::vector<int> size = numbersIn(valueOf(metadata, "size").text().get());
    // Stops the test here because size[0] and size[1] are read below.
    ASSERT_EQ(size.size(), 2u) << plist;
    if (texture.extension() == ".png") {
      const Image image = readPng(texture.string());
      EXPECT_EQ(image.width, size[0]) << texture;
      EXPECT_EQ(image.height, size[1]) << texture;
    } else {
      // The encrypted container opens with the key of the deployment settings.
      const std::vector<unsigned char> png = eng::readEncryptedTexture(
          readFileBytes(texture.string()), readTextureKey(std::string(TG_SOURCE_DIR) + "/config/deployment.json"),
          texture.string());
      // An empty result means the container did not open, so the test ends before the decoder is
      // given nothing to read.
      ASSERT_FALSE(png.empty()) << texture;
      const Image image = decodePng(png, texture.string());
      EXPECT_EQ(image.width, size[0]) << texture;
      EXPECT_EQ(image.height, size[1]) << texture;
    }
    int count = 0;
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
      // The node after the frame's name is its own dictionary, whose "frame" text yields x, y,
      // width, height in that order. A frame "{{90,2},{30,10}}" ends at 120 and fits a texture 128
      // wide.
      const std::vector<int> rect = numbersIn(valueOf(k.next_sibling(), "frame").text().get());
      ASSERT_EQ(rect.size(), 4u) << plist << " " << k.text().get();
      EXPECT_LE(rect[0] + rect[2], size[0]) << plist << " " << k.text().get();
      EXPECT_LE(rect[1] + rect[3], size[1]) << plist << " " << k.text().get();
      ++count;
    }
    EXPECT_GT(count, 0) << plist;
  }
  for (const std::string& name : shared) EXPECT_TRUE(found.count(name)) << "missing atlas " << name;
}

// The vehicle atlas is drawn by neither the home scene nor a puzzle: loading
// it reads no texture, and its first draw decodes the picture it declared.
TEST(AssetRootTest, TheVehicleAtlasTextureIsDecodedOnlyWhenFirstUsed) {
  // The root comes first, since the atlas paths that follow are relative to it.
  eng::FileUtils::getInstance()->setAssetRoot(kRoot.string());
  eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Plist/VEHICLE.plist", "Plist/VEHICLE.png");
  eng::SpriteFrame* bus = eng::SpriteFrameCache::getInstance()->findSpriteFrame("Bus.png");
  ASSERT_NE(bus, nullptr);
  eng::Texture* texture = bus->getTexture();
  // The two checks for an undecoded state must stay ahead of getImage, which is the first use that
  // needs the pixels.
  EXPECT_FALSE(texture->hasPixels());
  // Counts the whole cache, not just this texture, so it relies on earlier tests in the process
  // having emptied it.
  EXPECT_EQ(eng::TextureCache::getInstance()->getTextureBytes(), 0u);
  // The declared size was known before decoding; the real picture has to agree with it, or frames
  // would be cut from the wrong places.
  EXPECT_EQ(texture->getImage().getWidth(), texture->getPixelsWide());
  EXPECT_EQ(texture->getImage().getHeight(), texture->getPixelsHigh());
  // These singletons live as long as the process, so the atlas, textures and root are cleared for
  // the tests that run after this one.
  eng::SpriteFrameCache::getInstance()->reset();
  eng::TextureCache::getInstance()->reset();
  eng::FileUtils::getInstance()->reset();
}

// First collects the characters of each font by file stem, then walks the texts of each language
// and asks its font for every code point. Stems must be unique across folders, since a second font
// of the same name would replace the first in the map.
TEST(AssetRootTest, EveryFontParsesAndDrawsEveryCharacterOfItsTexts) {
  std::map<std::string, std::set<char32_t>> fonts;
  for (const fs::path& fnt : filesWithExtension(".fnt")) {
    std::string problem;
    fonts[fnt.stem().string()] = fontCharacters(fnt, problem);
    EXPECT_EQ(problem, "") << fnt;
  }
  for (const LanguageRow& row : kLanguages) {
    // Has to come before the lookups below, because operator[] would quietly add an empty set for
    // an unknown font and report each character instead of the missing file.
    ASSERT_TRUE(fonts.count(row.font)) << "missing font " << row.font;
    const fs::path file = kRoot / "Language" / row.textFile;
    for (const auto& [key, text] : readLanguageFile(file.string(), vehicleNames())) {
      for (char32_t c : codePointsOf(text, file.string())) {
        EXPECT_TRUE(fonts[row.font].count(c)) << row.font << " cannot draw U+" << std::hex << static_cast<unsigned>(c)
                                              << " of " << key << " in " << row.textFile;
      }
    }
  }
  // No language row names these three, so the loop above does not require them.
  ASSERT_TRUE(fonts.count("fontDam") && fonts.count("fontNhat") && fonts.count("font_number"));
  for (char c : std::string("0123456789")) EXPECT_TRUE(fonts["font_number"].count(static_cast<char32_t>(c)));
}

TEST(AssetRootTest, DeploymentSettingsTravelWithTheContent) {
  // Compares bytes, so even a change of white space fails. The atlas test reads its texture key
  // from the source copy, and equality here makes that result hold for the shipped copy too.
  EXPECT_EQ(readFileBytes((kRoot / "deployment.json").string()),
            readFileBytes(std::string(TG_SOURCE_DIR) + "/config/deployment.json"));
}

TEST(AssetRootTest, EveryNamedPictureIsAReadablePng) {
  std::vector<std::string> named = {"Home/Home.png",      "Home/guide.png",         "Home/btnNext.png",
                                    "Home/white.png",     "Home/white2.png",        "Home/next.png",
                                    "Home/cham.png",      "Home/shareInfo_bt.png",  "icon/Icon.png",
                                    "Language/popup_bg.png", "Language/close.png",  "Language/choose_bg.png",
                                    "Language/line.png",  "Language/banhxe1.png",   "Language/LogoCountry/info.png"};
  // Picture codes differ from the stems in kLanguages ("es" and "ko" here, "sp" and "kr" there),
  // so neither list can be derived from the other. Each code adds two pictures.
  for (const char* code : {"en", "fr", "de", "it", "pt", "es", "nl", "ru", "tr", "jp", "ko", "cn", "vi", "id", "th"}) {
    named.push_back(std::string("Language/Country/") + code + ".png");
    named.push_back(std::string("Language/LogoCountry/") + code + ".png");
  }
  for (const std::string& path : named) {
    ASSERT_TRUE(fs::exists(kRoot / path)) << "missing " << path;
    const Image image = readPng((kRoot / path).string());
    EXPECT_GT(image.width, 0) << path;
  }
}

TEST(AssetRootTest, InfoFileHoldsEveryTitleAndText) {
  const auto texts = readLanguageFile((kRoot / "Language/infoGame.json").string(), {});
  for (const char* key : {"COMPANY", "FANPAGE", "IOS", "ANDROID", "MUSIC", "COMPANY_CONTENT", "FANPAGE_CONTENT",
                          "IOS_CONTENT", "ANDROID_CONTENT", "MUSIC_CONTENT"}) {
    // Only the presence of the key is checked; an empty text passes.
    EXPECT_TRUE(texts.count(key)) << key;
  }
}

TEST(AssetRootTest, EverySkeletonLoadsWithEveryAttachmentOnItsAtlas) {
  int skeletons = 0;
  for (const fs::path& atlasPath : filesWithExtension(".atlas")) {
    const fs::path json = fs::path(atlasPath).replace_extension(".json");
    ASSERT_TRUE(fs::exists(json)) << atlasPath << " has no skeleton beside it";
    const eng::SkeletonAtlas atlas = eng::SkeletonAtlas::parse(readTextFile(atlasPath.string()), atlasPath.string());
    ASSERT_FALSE(atlas.pages().empty()) << atlasPath;
    for (const std::string& page : atlas.pages()) {
      EXPECT_TRUE(fs::exists(atlasPath.parent_path() / page)) << atlasPath << " names a missing page " << page;
    }
    // Has to exist before the parse to catch what it logs. A fresh one per skeleton keeps the
    // lines apart, and a single logged line is enough to fail.
    eng::LogCapture log;
    const eng::SkeletonDataPtr data = eng::SkeletonJson::parse(readTextFile(json.string()), atlas, 1.0f, json.string());
    EXPECT_TRUE(log.lines().empty()) << json << ": " << (log.lines().empty() ? "" : log.lines().front());
    EXPECT_FALSE(data->bones.empty()) << json;
    for (const eng::Skin& skin : data->skins) {
      for (const auto& [key, attachment] : skin.attachments) EXPECT_GE(attachment.page, 0) << json << " skin " << skin.name;
    }
    ++skeletons;
  }
  // Without this the test would pass on a root that holds no skeleton.
  EXPECT_GT(skeletons, 0);
  const auto end = eng::SkeletonJson::parse(readTextFile((kRoot / "res/Spine/EndSpine/end_game_anim.json").string()),
                                            eng::SkeletonAtlas::parse(readTextFile((kRoot / "res/Spine/EndSpine/end_game_anim.atlas").string()), "end"),
                                            1.0f, "end");
  EXPECT_NE(end->findAnimation("end"), nullptr);
  EXPECT_NE(end->findAnimation("end_idle"), nullptr);
  EXPECT_NE(end->findSkin("default"), nullptr);
}

// Each carousel vehicle is a skin of one of two skeletons, with an animation
// of the same name; the sun has its three animations.
TEST(AssetRootTest, HomeSkeletonsHoldEverySkinAndAnimationTheHomeSceneAsksFor) {
  // Takes a path without extension, relative to the root, and reads the .json and .atlas that
  // share it.
  auto load = [](const std::string& base) {
    return eng::SkeletonJson::parse(readTextFile((kRoot / (base + ".json")).string()),
                                    eng::SkeletonAtlas::parse(readTextFile((kRoot / (base + ".atlas")).string()), base),
                                    1.0f, base);
  };
  const std::vector<std::pair<std::string, std::vector<std::string>>> skeletons = {
      {"res/Spine/car", {"airplane", "ambulance", "bus", "car", "fireTruck", "loader", "motocycle", "police", "ship",
                         "truck", "train"}},
      {"res/Spine/car_v2", {"v2_DumpTruck", "v2_Road roller", "v2_Minicrane", "v2_Submarine", "v2_Excavator",
                            "v2_CementMixerTruck"}},
  };
  for (const auto& [base, skins] : skeletons) {
    const eng::SkeletonDataPtr data = load(base);
    for (const std::string& skin : skins) {
      // Names are matched exactly, including case and the space in "v2_Road roller". The same
      // string must exist both as skin and as animation.
      EXPECT_NE(data->findSkin(skin), nullptr) << base << " skin " << skin;
      EXPECT_NE(data->findAnimation(skin), nullptr) << base << " animation " << skin;
    }
  }
  const eng::SkeletonDataPtr sun = load("res/Spine/sun");
  EXPECT_NE(sun->findSkin("default"), nullptr);
  for (const char* animation : {"wheel", "wheel_smile", "click"}) EXPECT_NE(sun->findAnimation(animation), nullptr) << animation;
}

TEST(AssetRootTest, EveryParticleFileParsesAndFindsItsTexture) {
  int systems = 0;
  for (const fs::path& plist : filesWithExtension(".plist")) {
    std::string error;
    const auto dict = eng::parsePlistDictionary(readTextFile(plist.string()), &error);
    ASSERT_TRUE(dict) << plist << ": " << error;
    // All plists must parse, whatever their kind; this key then picks out the particle systems.
    if (!dict->count("maxParticles")) continue;  // an atlas or shape file
    ++systems;
    EXPECT_GT(dict->at("maxParticles").asInt(), 0) << plist;
    const std::string texture = dict->count("textureFileName") ? dict->at("textureFileName").asString() : "";
    EXPECT_TRUE(fs::exists(plist.parent_path() / texture) || fs::exists(kRoot / texture))
        << plist << " names a missing texture \"" << texture << "\"";
  }
  EXPECT_GT(systems, 0);
  for (const char* named : {"Par/pHoa.plist", "Par/lunglinhsau.plist", "Par/sungPHoa.plist"}) {
    EXPECT_TRUE(fs::exists(kRoot / named)) << "missing " << named;
  }
}

TEST(AssetRootTest, EveryParticleFileLoadsInTheEngineWithItsTexture) {
  eng::FileUtils::getInstance()->setAssetRoot(kRoot.string());
  for (const fs::path& plist : filesWithExtension(".plist")) {
    // A plain text search sorts out the other plists before the engine is asked to load one as a
    // particle system.
    if (readTextFile(plist.string()).find("<key>maxParticles</key>") == std::string::npos) continue;
    const std::string path = fs::relative(plist, kRoot).string();
    eng::LogCapture log;
    const eng::RefPtr<eng::ParticleSystem> system = eng::ParticleSystem::create(path);
    ASSERT_TRUE(system) << path;
    EXPECT_NE(system->getTexture(), nullptr) << path;
    // The front line is safe to read although the log is normally empty, because GoogleTest
    // evaluates the streamed message only when the check fails, and then there is at least one
    // line.
    EXPECT_TRUE(log.lines().empty()) << path << ": " << log.lines().front();
  }
  eng::TextureCache::getInstance()->reset();
  eng::FileUtils::getInstance()->reset();
}

TEST(AssetRootTest, EverySceneDocumentLoadsInTheEngineWithItsLookedUpNodes) {
  eng::FileUtils::getInstance()->setAssetRoot(kRoot.string());
  for (const fs::path& csb : filesWithExtension(".csb")) {
    const std::string path = fs::relative(csb, kRoot).string();
    EXPECT_TRUE(eng::SceneDocument::load(path)) << path;
  }
  // A slash steps down to a child, so "dad/LoadingBar" must hang below "dad". Renaming or moving
  // such a node in the scene breaks the lookup even though the document still loads.
  const std::map<std::string, std::vector<std::string>> lookedUp = {
      {"Home/Loading/Loading.csb", {"bg_1", "dad", "dad/LoadingBar", "dad/Node_1"}},
      {"res/EndLayer.csb", {"bgBlack", "btnNext", "btnPlayAgain"}},
  };
  for (const auto& [document, paths] : lookedUp) {
    const eng::RefPtr<eng::Node> root = eng::SceneDocument::load(document);
    ASSERT_TRUE(root) << document;
    for (const std::string& path : paths) EXPECT_NE(eng::findNodeByPath(root, path), nullptr) << document << " " << path;
  }
  eng::TextureCache::getInstance()->reset();
  eng::FileUtils::getInstance()->reset();
}

// Opens the mixer once for the suite, since decoding needs an open device but no state per test.
// Teardown runs the setup backwards: the device, then the mixer, then SDL.
class SoundDecoder : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Decoding needs no sound device; keep a driver the caller chose.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    // Mix_LoadWAV converts to the format of the open device, so nothing can be decoded before this
    // call succeeds.
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
  // Length in seconds of the decoded sound; 0 when it does not decode.
  static double decodedSeconds(const fs::path& mp3) {
    Mix_Chunk* chunk = Mix_LoadWAV(mp3.c_str());
    if (!chunk) return 0;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Asks for the format actually opened, which may differ from the one requested, because the
    // chunk's bytes are in that format.
    Mix_QuerySpec(&rate, &format, &channels);
    // Bytes divided by bytes per second. At 44100 Hz, two channels and 16 bits a second takes
    // 44100 * 2 * 2 = 176400 bytes, so a chunk of 1764000 bytes lasts 10 seconds.
    const double seconds = chunk->alen / static_cast<double>(rate * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    Mix_FreeChunk(chunk);
    return seconds;
  }
};

TEST_F(SoundDecoder, EverySoundDecodes) {
  const auto sounds = filesWithExtension(".mp3");
  EXPECT_FALSE(sounds.empty());
  for (const fs::path& mp3 : sounds) {
    // The small minimum rejects both a failed decode, which returns 0, and a file with next to no
    // sound in it.
    EXPECT_GT(decodedSeconds(mp3), 0.05) << mp3 << ": " << Mix_GetError();
  }
}

TEST_F(SoundDecoder, EveryNamedSoundIsThere) {
  std::vector<std::string> named = {"Music/click.mp3", "Music/Right.mp3", "Music/Yay.mp3", "Music/yeah3.mp3",
                                    "Music/magic1.mp3", "Music/Fail.mp3"};
  for (const char* music : {"musicHome", "music2", "musicBusLoader", "musicPoliceTruckTrain", "music_air",
                            "music_race", "music_ship"}) {
    named.push_back(std::string("Music/BgMusic/") + music + ".mp3");
  }
  // Each vehicle brings 16 files: its own sound and one spoken name for each of the 15 language
  // rows. Only their presence is checked here; EverySoundDecodes opens them.
  for (const std::string& vehicle : vehicleNames()) {
    named.push_back("Music/" + vehicle + "/" + vehicle + ".mp3");
    for (const LanguageRow& row : kLanguages) {
      named.push_back(std::string("Music/Speaker/") + row.voiceFolder + "/" + vehicle + ".mp3");
    }
  }
  for (const std::string& path : named) EXPECT_TRUE(fs::exists(kRoot / path)) << "missing " << path;
}

TEST_F(SoundDecoder, MusicLoopsLastEightToTwentySeconds) {
  for (const fs::path& mp3 : filesWithExtension(".mp3")) {
    // Looks only at the folder directly around the file, so music in a deeper folder would not be
    // measured.
    if (mp3.parent_path().filename() != "BgMusic") continue;
    const double seconds = decodedSeconds(mp3);
    EXPECT_GE(seconds, 8.0) << mp3;
    // Half a second of slack over the twenty: 20.3 seconds passes, 20.6 does not. A loop that
    // fails to decode counts as 0 and is caught by the lower bound.
    EXPECT_LE(seconds, 20.5) << mp3;
  }
}

}  // namespace
}  // namespace assetc
