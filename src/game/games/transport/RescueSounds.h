#pragma once
// Effects of the rescue games at the shared effect volume.

#include <string>

namespace rescue {

// Plays `file` once (or looped) at AudioManager::volume; the audio id.
int playEffect(const std::string& file, bool loop = false);

}  // namespace rescue
