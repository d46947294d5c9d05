/*
 * Turns a skeleton's JSON text into SkeletonData, resolving names to indices and atlas regions to
 * quads. SkeletonJson::parse refuses a document that is nested too deep, is no JSON object, names
 * a version out of range or has no bones array, and then returns data without bones; otherwise it
 * hands the root to a Reader. The Reader takes bones, slots, skins and animations in that order,
 * because later parts look up names stored by earlier ones. Features it does not read are gathered
 * for one log line. Page paths and the default skin are set last.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

using JsonValue = rapidjson::Value;

// Deeper documents are refused before parsing: rapidjson frees values
// recursively, and no skeleton needs more than a handful of levels.
constexpr int kMaxNesting = 64;

// `object` must be a JSON object, since FindMember asserts on other kinds; the same goes for
// string() and member(), so callers settle that first. A missing member or one that is no number
// gives `fallback`.
float number(const JsonValue& object, const char* key, float fallback) {
  auto it = object.FindMember(key);
  if (it == object.MemberEnd() || !it->value.IsNumber()) return fallback;
  double v = it->value.GetDouble();
  // The bound keeps the cast well inside float's range of about 3.4e38 and leaves room for the
  // scaling that follows.
  return std::isfinite(v) && std::fabs(v) < 1e30 ? static_cast<float>(v) : fallback;
}

// The text belongs to the parsed document and lives as long as it does, so whatever is kept longer
// is copied into a std::string.
const char* string(const JsonValue& object, const char* key) {
  auto it = object.FindMember(key);
  return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : nullptr;
}

// Null means the member is absent. A JSON null comes back as a value, so a caller that needs a
// certain type still has to test for it.
const JsonValue* member(const JsonValue& object, const char* key) {
  auto it = object.FindMember(key);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

// "RRGGBB" or "RRGGBBAA"; anything else gives `fallback`.
Color4F parseColor(const char* text, Color4F fallback) {
  if (!text) return fallback;
  std::string s(text);
  // Checking the digits first matters because strtol would accept signs and blanks and stop
  // quietly at a bad character.
  if ((s.size() != 6 && s.size() != 8) || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return fallback;
  // "FF8000" gives 1, 128 / 255 (about 0.502) and 0, with alpha 1 because there is no fourth pair.
  auto channel = [&](size_t at) {
    return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.f;
  };
  return {channel(0), channel(2), channel(4), s.size() == 8 ? channel(6) : 1.f};
}

KeyCurve parseCurve(const JsonValue& key) {
  const char* curve = string(key, "curve");
  // A Bezier curve comes out as Linear here, just like a missing one; hasBezierCurve() tells them
  // apart for the log.
  return curve && std::string(curve) == "stepped" ? KeyCurve::Stepped : KeyCurve::Linear;
}

// Whether a key eases along a Bezier curve (a number, or an array of them,
// in every version), which is drawn as a straight change.
bool hasBezierCurve(const JsonValue& key) {
  const JsonValue* curve = key.IsObject() ? member(key, "curve") : nullptr;
  return curve && (curve->IsNumber() || curve->IsArray());
}

// The versions whose files are read: "3.7" up to "4.2"; a file that names
// no version is taken as ours.
bool isReadVersion(const char* version) {
  if (!version) return true;
  int major = 0, minor = 0;
  // Scanning ends after the second number, so "4.2.10" counts as 4.2. Text that does not start
  // with two numbers joined by a dot is refused.
  if (std::sscanf(version, "%d.%d", &major, &minor) != 2) return false;
  // "3.7" becomes 307 and "3.10" becomes 310, so minor versions compare as numbers and not as
  // text; "4.3" becomes 403 and is refused.
  const int both = major * 100 + minor;
  return both >= 307 && both <= 402;
}

// Fills one SkeletonData from one document. It holds references to the data and the atlas, so both
// must outlive it. _bezierCurves and _unread gather over the whole read and are logged at its end,
// so a Reader serves a single document.
class Reader {
 public:
  Reader(SkeletonData& data, const SkeletonAtlas& atlas, float scale)
      : _data(data), _atlas(atlas), _scale(scale) {}

  void read(const JsonValue& root) {
    // parse() has already checked that "bones" is present and an array, so the pointer is not null
    // here.
    readBones(*member(root, "bones"));
    if (const JsonValue* slots = member(root, "slots"); slots && slots->IsArray()) readSlots(*slots);
    if (const JsonValue* skins = member(root, "skins")) {
      // An object of skins up to 3.7, an array of named skins from 3.8 on.
      if (skins->IsObject()) {
        // In this form the value is itself the map from slots to attachments, which the array form
        // keeps under "attachments".
        for (const auto& skin : skins->GetObject()) readSkin(skin.name.GetString(), skin.value);
      } else if (skins->IsArray()) {
        for (const JsonValue& skin : skins->GetArray()) {
          const char* name = skin.IsObject() ? string(skin, "name") : nullptr;
          const JsonValue* attachments = name ? member(skin, "attachments") : nullptr;
          if (name && attachments) readSkin(name, *attachments);
          else if (!name) log("skeleton %s: a skin without a name is skipped", path());
        }
      }
    }
    if (const JsonValue* animations = member(root, "animations"); animations && animations->IsObject())
      readAnimations(*animations);
    // Empty arrays and objects are passed over, so a file that merely writes "ik": [] causes no
    // notice.
    for (const char* unread : {"ik", "transform", "path", "physics", "events"})
      if (const JsonValue* part = member(root, unread);
          part && ((part->IsArray() && !part->Empty()) || (part->IsObject() && !part->ObjectEmpty())))
        noteUnread(std::string("\"") + unread + "\"");
    if (_bezierCurves) log("skeleton %s: eased keys are drawn as straight changes", path());
    if (!_unread.empty()) log("skeleton %s: %s not read", path(), _unread.c_str());
  }

 private:
  const char* path() const { return _data.path.c_str(); }

  void readBones(const JsonValue& bones) {
    for (const JsonValue& b : bones.GetArray()) {
      const char* name = b.IsObject() ? string(b, "name") : nullptr;
      if (!name) {
        log("skeleton %s: a bone without a name is skipped", path());
        continue;
      }
      BoneData bone;
      bone.name = name;
      if (const char* parent = string(b, "parent")) {
        // The search covers just the bones stored so far, which is what keeps a parent's index
        // below its child's. A bone that was skipped is not found either, so its children are
        // skipped with it.
        bone.parent = _data.findBone(parent);
        if (bone.parent < 0) {
          log("skeleton %s: bone \"%s\" has an unknown parent \"%s\" (parents come first), skipped", path(),
              name, parent);
          continue;
        }
      }
      // Position and length take the scale; the angle and the scale factors do not, or the scale
      // would count twice for whatever hangs on the bone.
      bone.x = number(b, "x", 0.f) * _scale;
      bone.y = number(b, "y", 0.f) * _scale;
      bone.rotation = number(b, "rotation", 0.f);
      bone.scaleX = number(b, "scaleX", 1.f);
      bone.scaleY = number(b, "scaleY", 1.f);
      bone.length = number(b, "length", 0.f) * _scale;
      _data.bones.push_back(bone);
    }
  }

  void readSlots(const JsonValue& slots) {
    for (const JsonValue& s : slots.GetArray()) {
      const char* name = s.IsObject() ? string(s, "name") : nullptr;
      const char* boneName = name ? string(s, "bone") : nullptr;
      int bone = boneName ? _data.findBone(boneName) : -1;
      // A slot that is no object, has no name or sits on a skipped bone ends here too. Skipping
      // moves the later slots down by one, so skins and animations find slots by name and not by
      // their place in the file.
      if (bone < 0) {
        log("skeleton %s: slot \"%s\" has no known bone, skipped", path(), name ? name : "");
        continue;
      }
      SlotData slot;
      slot.name = name;
      slot.bone = bone;
      // Interning works before any skin has been read: readSkin() gets the same index later for
      // the same name.
      if (const char* attachment = string(s, "attachment")) slot.attachment = _data.internAttachmentName(attachment);
      slot.color = parseColor(string(s, "color"), Color4F{});
      _data.slots.push_back(slot);
    }
  }

  void readSkin(const char* skinName, const JsonValue& slots) {
    if (!slots.IsObject()) return;
    Skin skin;
    skin.name = skinName;
    for (const auto& slotMember : slots.GetObject()) {
      int slot = _data.findSlot(slotMember.name.GetString());
      if (slot < 0 || !slotMember.value.IsObject()) {
        log("skeleton %s: skin \"%s\" names an unknown slot \"%s\", skipped", path(), skin.name.c_str(),
            slotMember.name.GetString());
        continue;
      }
      for (const auto& attachmentMember : slotMember.value.GetObject()) {
        if (!attachmentMember.value.IsObject()) continue;
        const char* attachmentName = attachmentMember.name.GetString();
        const char* type = string(attachmentMember.value, "type");
        // An attachment without a type is taken as a region.
        if (type && std::string(type) != "region") {
          noteUnread(std::string("attachments of type \"") + type + "\"");
          continue;
        }
        // Assigning lets a repeated attachment of the same slot replace the earlier one. Slot 2
        // with name index 5 is stored under 2 << 32 | 5.
        skin.attachments[Skin::key(slot, _data.internAttachmentName(attachmentName))] =
            readAttachment(attachmentMember.value, attachmentName);
      }
    }
    _data.skins.push_back(std::move(skin));
  }

  // One line per file for everything it holds that is not drawn or played.
  void noteUnread(const std::string& what) {
    // A kind noted before is not added again, so a hundred attachments of one unread type give a
    // single mention.
    if (_unread.find(what) != std::string::npos) return;
    _unread += _unread.empty() ? what : ", " + what;
  }

  // Builds the attachment's quad in bone space: the trimmed share of its box, scaled, turned about
  // the box's centre and moved to its position. The texture coordinates are left to setPageSize().
  // A region the atlas does not have leaves page at -1.
  RegionAttachment readAttachment(const JsonValue& a, const char* attachmentName) {
    RegionAttachment attachment;
    // The region is the attachment's "path" (4.x), "name" (3.x) or
    // "region" (ours), else the attachment's own name.
    const char* regionName = string(a, "path");
    if (!regionName) regionName = string(a, "name");
    if (!regionName) regionName = string(a, "region");
    if (!regionName) regionName = attachmentName;
    Size size;
    // The packed part of a trimmed region, as fractions of its untrimmed
    // picture: the quad covers only that part of the attachment's box.
    float left = 0.f, bottom = 0.f, right = 1.f, top = 1.f;
    if (const AtlasRegion* region = _atlas.findRegion(regionName)) {
      attachment.page = region->page;
      attachment.pixels = region->pixels;
      attachment.rotated = region->rotated;
      size = region->original;
      const Size packed = region->packedSize();
      // Without a size there is nothing to divide by, and the fractions stay at the full box.
      if (size.width > 0.f && size.height > 0.f) {
        left = region->offset.x / size.width;
        bottom = region->offset.y / size.height;
        // With a 100 x 50 original, offset (10, 5) and a packed part of 60 x 40, left is 0.1,
        // right 0.7, bottom 0.1 and top 0.9.
        right = left + packed.width / size.width;
        top = bottom + packed.height / size.height;
      }
    } else if (_atlas.regionCount() > 0) {  // an empty atlas was reported once already
      log("skeleton %s: atlas region \"%s\" not found, attachment \"%s\" draws nothing", path(), regionName,
          attachmentName);
    }
    // A size given in the file wins over the picture's and may stretch it; the trim still fits,
    // because it is kept as fractions.
    float width = number(a, "width", size.width) * _scale;
    float height = number(a, "height", size.height) * _scale;
    float scaleX = number(a, "scaleX", 1.f), scaleY = number(a, "scaleY", 1.f);
    float radians = degreesToRadians(number(a, "rotation", 0.f));
    Vec2 centre{number(a, "x", 0.f) * _scale, number(a, "y", 0.f) * _scale};
    const float w = width * scaleX, h = height * scaleY;
    // The box is centred on the origin, so a fraction of 0.5 is its middle. In the 100 x 50
    // example at scale 1, x runs from -40 to 20 and y from -20 to 20: the quad sits off centre,
    // yet turns about the centre of the untrimmed picture.
    const float x0 = w * (left - 0.5f), x1 = w * (right - 0.5f);
    const float y0 = h * (bottom - 0.5f), y1 = h * (top - 0.5f);
    // This is the corner order in which setPageSize() writes uvs; changing one means changing the
    // other.
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) attachment.corners[i] = centre + corners[i].rotated(radians);
    return attachment;
  }

  void readAnimations(const JsonValue& animations) {
    for (const auto& animationMember : animations.GetObject()) {
      if (!animationMember.value.IsObject()) continue;
      SkeletonClip clip;
      clip.name = animationMember.name.GetString();
      const JsonValue& body = animationMember.value;
      if (const JsonValue* bones = member(body, "bones"); bones && bones->IsObject()) readBoneTimelines(clip, *bones);
      if (const JsonValue* slots = member(body, "slots"); slots && slots->IsObject()) readSlotTimelines(clip, *slots);
      // Unread timelines are noted but do not cost the clip, which is kept with the timelines that
      // are read.
      for (const char* unread : {"ik", "transform", "path", "deform", "attachments", "drawOrder", "draworder", "events"})
        if (member(body, unread)) noteUnread(std::string("animation timelines \"") + unread + "\"");
      _data.animations.push_back(std::move(clip));
    }
  }

  // Reads the keys' times, or returns false (logged) when the list is not
  // usable: not an array of objects, empty, or out of time order.
  bool readTimes(const JsonValue& keys, std::vector<float>& times, const SkeletonClip& clip, const char* owner) {
    if (!keys.IsArray() || keys.Empty()) return false;
    for (const JsonValue& key : keys.GetArray()) {
      _bezierCurves |= hasBezierCurve(key);
      // A key without a time counts as 0. One that is no object gets -1 and fails the test below,
      // so after a true result the callers can read the members of every key.
      float time = key.IsObject() ? number(key, "time", 0.f) : -1.f;
      // Equal times pass: 0, 0.5, 0.5, 1 is accepted, and at 0.5 the clip's search settles on the
      // later of the two keys.
      if (time < 0.f || (!times.empty() && time < times.back())) {
        log("skeleton %s: animation \"%s\": keys of \"%s\" are not in time order, timeline skipped", path(),
            clip.name.c_str(), owner);
        // `times` still holds the keys before the bad one, so the caller has to drop the whole
        // timeline.
        return false;
      }
      times.push_back(time);
    }
    return true;
  }

  void readBoneTimelines(SkeletonClip& clip, const JsonValue& bones) {
    // The fallback is the value that leaves the setup pose unchanged: 0 for rotation and
    // translation, which a clip adds, and 1 for scale, which it multiplies.
    static const struct {
      const char* name;
      BoneTimeline::Property property;
      const char* xKey;
      const char* yKey;
      float fallback;
    } kProperties[] = {{"rotate", BoneTimeline::Property::Rotate, "angle", nullptr, 0.f},
                       {"translate", BoneTimeline::Property::Translate, "x", "y", 0.f},
                       {"scale", BoneTimeline::Property::Scale, "x", "y", 1.f}};
    for (const auto& boneMember : bones.GetObject()) {
      int bone = _data.findBone(boneMember.name.GetString());
      if (bone < 0 || !boneMember.value.IsObject()) {
        log("skeleton %s: animation \"%s\" moves an unknown bone \"%s\", skipped", path(), clip.name.c_str(),
            boneMember.name.GetString());
        continue;
      }
      for (const auto& p : kProperties) {
        const JsonValue* keys = member(boneMember.value, p.name);
        if (!keys) continue;
        BoneTimeline timeline;
        timeline.bone = bone;
        timeline.property = p.property;
        if (!readTimes(*keys, timeline.times, clip, boneMember.name.GetString())) continue;
        // Translations are lengths and take the file's scale; angles and scale factors are used as
        // written.
        float lengthScale = p.property == BoneTimeline::Property::Translate ? _scale : 1.f;
        for (const JsonValue& key : keys->GetArray()) {
          // 4.x keeps a rotation under "value".
          const char* xKey = p.property == BoneTimeline::Property::Rotate && member(key, "value") ? "value" : p.xKey;
          float x = number(key, xKey, p.fallback) * lengthScale;
          float y = p.yKey ? number(key, p.yKey, p.fallback) * lengthScale : 0.f;
          // One value and one curve go in for each key, so both vectors match `times` in length;
          // sampling uses one index for all three.
          timeline.values.push_back({x, y});
          timeline.curves.push_back(parseCurve(key));
        }
        // This has to come before the move below, which takes the times away with the timeline.
        extendDuration(clip, timeline.times);
        clip.boneTimelines.push_back(std::move(timeline));
      }
    }
  }

  void readSlotTimelines(SkeletonClip& clip, const JsonValue& slots) {
    for (const auto& slotMember : slots.GetObject()) {
      int slot = _data.findSlot(slotMember.name.GetString());
      if (slot < 0 || !slotMember.value.IsObject()) {
        log("skeleton %s: animation \"%s\" changes an unknown slot \"%s\", skipped", path(), clip.name.c_str(),
            slotMember.name.GetString());
        continue;
      }
      for (const char* unread : {"rgb", "alpha", "rgba2", "rgb2", "sequence"})
        if (member(slotMember.value, unread)) noteUnread(std::string("slot timelines \"") + unread + "\"");
      // "color" up to 3.x, "rgba" from 4.0 on; both keep "color" in each key.
      const JsonValue* keys = member(slotMember.value, "color");
      // When a slot has both, "color" is used and "rgba" is left alone.
      if (!keys) keys = member(slotMember.value, "rgba");
      if (keys) {
        SlotColorTimeline timeline;
        timeline.slot = slot;
        if (readTimes(*keys, timeline.times, clip, slotMember.name.GetString())) {
          for (const JsonValue& key : keys->GetArray()) {
            // A missing or malformed colour still adds an entry, the default Color4F, so the
            // colours stay lined up with the times.
            timeline.colors.push_back(parseColor(string(key, "color"), Color4F{}));
            timeline.curves.push_back(parseCurve(key));
          }
          extendDuration(clip, timeline.times);
          clip.colorTimelines.push_back(std::move(timeline));
        }
      }
      if (const JsonValue* keys = member(slotMember.value, "attachment")) {
        SlotAttachmentTimeline timeline;
        timeline.slot = slot;
        if (readTimes(*keys, timeline.times, clip, slotMember.name.GetString())) {
          for (const JsonValue& key : keys->GetArray()) {
            const char* name = string(key, "name");
            // A key whose name is missing or JSON null gives -1, which hides the slot. A name that
            // no skin holds is interned all the same.
            timeline.attachments.push_back(name ? _data.internAttachmentName(name) : -1);
          }
          extendDuration(clip, timeline.times);
          clip.attachmentTimelines.push_back(std::move(timeline));
        }
      }
    }
  }

  // A clip lasts as long as its longest timeline: timelines ending at 0.8 and 1.2 give 1.2. A clip
  // whose keys all sit at 0 keeps duration 0.
  static void extendDuration(SkeletonClip& clip, const std::vector<float>& times) {
    if (!times.empty() && times.back() > clip.duration) clip.duration = times.back();
  }

  SkeletonData& _data;
  const SkeletonAtlas& _atlas;
  float _scale;
  bool _bezierCurves = false;
  std::string _unread;  // what the file holds that is not read, for one line
};

}  // namespace

// Never returns null. A refused document gives data that has its path but no bones, which the
// cache takes as a sign not to keep it.
std::shared_ptr<SkeletonData> SkeletonJson::parse(const std::string& json, const SkeletonAtlas& atlas, float scale,
                                    const std::string& sourceName) {
  auto data = std::make_shared<SkeletonData>();
  data->path = sourceName;
  // An infinite or NaN scale would spread into the positions and lengths it multiplies.
  if (!std::isfinite(scale)) scale = 1.f;
  if (!jsonNestingWithin(json, kMaxNesting)) {
    log("skeleton %s: nested more than %d levels deep, not read", sourceName.c_str(), kMaxNesting);
    return data;
  }
  rapidjson::Document document;
  // The iterative parser keeps its state on the heap, so nesting in the text does not use up the
  // call stack.
  document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
  if (document.HasParseError() || !document.IsObject()) {
    log("skeleton %s: not a JSON object (offset %zu), nothing to draw", sourceName.c_str(),
        document.HasParseError() ? document.GetErrorOffset() : size_t{0});
    return data;
  }
  const JsonValue* about = member(document, "skeleton");
  const char* version = about && about->IsObject() ? string(*about, "spine") : nullptr;
  // A null version is accepted, so `version` is not null in the log call below.
  if (!isReadVersion(version)) {
    log("skeleton %s: written by version %s; versions 3.7 to 4.2 are read, nothing to draw", sourceName.c_str(),
        version);
    return data;
  }
  const JsonValue* bones = member(document, "bones");
  if (!bones || !bones->IsArray()) {
    log("skeleton %s: no \"bones\" array, not a skeleton", sourceName.c_str());
    return data;
  }
  // This is a notice and no refusal: the bones and animations are still read, and readAttachment()
  // then leaves out its message for each region.
  if (atlas.regionCount() == 0) log("skeleton %s: the atlas has no regions, nothing will draw", sourceName.c_str());
  Reader(*data, atlas, scale).read(document);
  // The atlas order is kept, because AtlasRegion::page and the attachments count pages by it. The
  // textures stay null until the images are loaded.
  for (size_t i = 0; i < atlas.pages().size(); ++i) data->pages.push_back(AtlasPage{atlas.pages()[i], nullptr});
  // Comes after the Reader is done, since it takes a pointer into the finished skins.
  data->finish();
  return data;
}

}  // namespace eng
