#pragma once
// Reads the "timeline" object of a scene document (see docs/formats.md).

#include <rapidjson/document.h>

#include <string>

#include "engine/scenefile/ActionTimeline.h"

namespace eng {

// False with `error` set when the timeline is malformed.
bool readTimeline(const rapidjson::Value& timeline, TimelineDefinition& out, std::string& error);

}  // namespace eng
