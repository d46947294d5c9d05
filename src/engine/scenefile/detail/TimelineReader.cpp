/*
 * Turns the JSON of a timeline into a TimelineDefinition: frame rate, duration, tracks of
 * keyframes and events, and named frame ranges. One error string runs through the whole read: the
 * loops go on only while it is empty, and readTimeline succeeds only if it still is at the end, so
 * it must be empty on entry. Tracks are read before the duration is settled, because a missing
 * duration is worked out from their last frames. The output is filled along the way, so after a
 * failure it may hold part of a timeline.
 */
#include "engine/scenefile/detail/TimelineReader.h"

#include <algorithm>

#include "engine/scenefile/detail/JsonFields.h"

namespace eng {

namespace {

// Keyframe frames are limited so that frame arithmetic in floats stays exact.
constexpr int kMaxFrame = 1 << 20;

// Takes whole numbers 0 to 255 only: 256 is refused, and so is 128.0, which RapidJSON holds as a
// double.
bool toOpacity(const rapidjson::Value& v, float& out) {
  if (!v.IsInt() || v.GetInt() < 0 || v.GetInt() > 255) return false;
  out = float(v.GetInt());
  return true;
}
// Strict about the type: 0 and 1 do not pass for false and true.
bool toBool(const rapidjson::Value& v, bool& out) {
  if (!v.IsBool()) return false;
  out = v.GetBool();
  return true;
}

// Reads one property's keyframe list; `convert` turns a JSON value into T.
template <class T, class Convert>
void readKeyframes(JsonFields& track, const char* key, Convert convert, std::vector<Keyframe<T>>& out,
                   std::string& error) {
  const rapidjson::Value* list = track.array(key);
  if (!list) return;
  for (rapidjson::SizeType i = 0; i < list->Size() && error.empty(); ++i) {
    JsonFields fields((*list)[i], track.where() + "." + key + "[" + std::to_string(i) + "]", error);
    Keyframe<T> keyframe;
    // Stays -1 when the document gives no frame, so the range test below refuses it.
    keyframe.frame = -1;
    fields.read("frame", keyframe.frame);
    fields.read("tween", keyframe.tween);
    // The object and "value" tests must come before the lookup by key below, which RapidJSON
    // allows only on an object and for a member that exists.
    if (!(*list)[i].IsObject() || !fields.has("value") || keyframe.frame < 0 || keyframe.frame > kMaxFrame) {
      fields.fail("frame", "and value are required (frame 0..1048576)");
      return;
    }
    if (!convert((*list)[i]["value"], keyframe.value)) {
      fields.fail("value", "has the wrong type for this property");
      return;
    }
    // Frames must strictly rise, so 0, 10, 10 fails at the third keyframe. lastKeyframe relies on
    // this order.
    if (!out.empty() && keyframe.frame <= out.back().frame) {
      fields.fail("frame", "must be larger than the previous keyframe's");
      return;
    }
    out.push_back(std::move(keyframe));
  }
}

void readTrack(const rapidjson::Value& json, const std::string& where, TimelineDefinition::Track& track,
               std::string& error) {
  JsonFields fields(json, where, error);
  if (!json.IsObject()) {
    error = where + " must be an object";
    return;
  }
  fields.read("node", track.nodeName);
  // Needs no return: once an error is set, the keyframe and event loops below do not run.
  if (track.nodeName.empty()) fields.fail("node", "must name a node");
  TrackKeyframes& keys = track.keys;
  readKeyframes<Vec2>(fields, "position", jsonToVec2, keys.position, error);
  readKeyframes<Vec2>(fields, "scale", jsonToScale, keys.scale, error);
  readKeyframes<float>(fields, "rotation", jsonToFloat, keys.rotation, error);
  readKeyframes<float>(fields, "opacity", toOpacity, keys.opacity, error);
  readKeyframes<Color3B>(fields, "color", jsonToColor, keys.color, error);
  readKeyframes<bool>(fields, "visible", toBool, keys.visible, error);
  readKeyframes<ui::ImageReference>(fields, "spriteFrame", jsonToImage, keys.spriteFrame, error);
  if (const rapidjson::Value* events = fields.array("events")) {
    for (rapidjson::SizeType i = 0; i < events->Size() && error.empty(); ++i) {
      JsonFields event((*events)[i], where + ".events[" + std::to_string(i) + "]", error);
      // Event frames are not compared with each other, so events may come in any order and share a
      // frame.
      int frame = -1;
      std::string name;
      event.read("frame", frame);
      event.read("name", name);
      if (frame < 0 || frame > kMaxFrame || name.empty()) event.fail("frame", "and a non-empty name are required");
      else track.events.emplace_back(frame, name);
    }
  }
}

// The highest frame the track uses, 0 for an empty one. With positions ending at 30 and an event
// at 45 it gives 45.
int lastKeyframe(const TimelineDefinition::Track& track) {
  int last = 0;
  // Looking at the last element is enough, since readKeyframes keeps each list in rising order.
  auto consider = [&last](const auto& list) {
    if (!list.empty()) last = std::max(last, list.back().frame);
  };
  const TrackKeyframes& k = track.keys;
  consider(k.position), consider(k.scale), consider(k.rotation), consider(k.opacity);
  consider(k.color), consider(k.visible), consider(k.spriteFrame);
  // Events are not sorted, so each one has to be looked at.
  for (const auto& event : track.events) last = std::max(last, event.first);
  return last;
}

}  // namespace

bool readTimeline(const rapidjson::Value& json, TimelineDefinition& out, std::string& error) {
  if (!json.IsObject()) {
    error = "timeline must be an object";
    return false;
  }
  JsonFields fields(json, "timeline", error);
  fields.read("frameRate", out.frameRate);
  if (out.frameRate <= 0.f || out.frameRate > 1000.f) fields.fail("frameRate", "must be above 0 and at most 1000");
  // Marks the duration as not given, which keeps an explicit 0 apart from a missing one.
  out.duration = -1;
  fields.read("duration", out.duration);
  // The range is tested only when the key is present, so the -1 set above gets through, while a -1
  // written in the document is refused.
  if (fields.has("duration") && (out.duration < 0 || out.duration > kMaxFrame))
    fields.fail("duration", "must be a frame 0..1048576");

  if (const rapidjson::Value* tracks = fields.array("tracks")) {
    for (rapidjson::SizeType i = 0; i < tracks->Size() && error.empty(); ++i) {
      TimelineDefinition::Track track;
      readTrack((*tracks)[i], "timeline.tracks[" + std::to_string(i) + "]", track, error);
      out.tracks.push_back(std::move(track));
    }
  }
  // Leaves before a duration is derived from tracks that may be incomplete; a track that failed
  // has been added to the list too.
  if (!error.empty()) return false;
  // No duration was given: the longest track decides. Tracks ending at 30 and 45 give 45, and no
  // tracks give 0.
  if (out.duration < 0) {
    out.duration = 0;
    for (const auto& track : out.tracks) out.duration = std::max(out.duration, lastKeyframe(track));
  }

  if (const rapidjson::Value* animations = fields.array("animations")) {
    for (rapidjson::SizeType i = 0; i < animations->Size() && error.empty(); ++i) {
      JsonFields animation((*animations)[i], "timeline.animations[" + std::to_string(i) + "]", error);
      AnimationInfo info;
      info.startFrame = info.endFrame = -1;
      animation.read("name", info.name);
      animation.read("start", info.startFrame);
      animation.read("end", info.endFrame);
      // Testing the end against the limit bounds the start as well, as start <= end. Equal frames
      // are accepted, making a range of a single frame.
      if (!(*animations)[i].IsObject() || info.name.empty() || info.startFrame < 0 ||
          info.endFrame < info.startFrame || info.endFrame > kMaxFrame)
        animation.fail("name", "start and end are required, with 0 <= start <= end");
      else out.animations.push_back(std::move(info));
    }
  }
  return error.empty();
}

}  // namespace eng
