#pragma once
// Sound output on SDL2_mixer. Files are decoded whole into chunks, cached
// by path up to a byte budget (least recently used chunks that are not
// playing are freed first), and played on mixer channels; the channel
// count grows when all are busy, up to kMaxChannels.
//
// Uses SDL's audio driver as configured (SDL_AUDIODRIVER=dummy in headless
// runs). When no device opens, it falls back to the dummy driver, so ids
// stay valid without a sound card.

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

struct MixerAudioOptions {
  size_t cacheBudgetBytes = 96u << 20;
  int initialChannels = 16;
};

class MixerAudioBackend : public AudioBackend {
 public:
  static constexpr int kMaxChannels = 128;

  explicit MixerAudioBackend(MixerAudioOptions options = {});
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  bool play(int audioId, const std::string& file, const std::string& fullPath, bool loop, float volume) override;
  void stop(int audioId) override;
  void stopAll() override;
  void pauseAll() override;
  void resumeAll() override;
  bool isPlaying(int audioId) const override;

  bool isOpen() const { return _open; }
  // Decoded bytes held by the cache.
  size_t cachedBytes() const { return _cachedBytes; }
  size_t cachedChunkCount() const { return _chunks.size(); }

 private:
  struct CachedChunk {
    Mix_Chunk* chunk = nullptr;
    std::list<std::string>::iterator recency;
  };
  Mix_Chunk* chunkFor(const std::string& fullPath, const std::string& file);
  // `head`: the file's first bytes (kMp3HeadBytes at most).
  void reportIfCutShort(const Mix_Chunk* chunk, const std::vector<uint8_t>& head, const std::string& fullPath,
                        const std::string& file);
  // Enough of a file's start for an ID3 tag and the first frame.
  static constexpr size_t kMp3HeadBytes = 64 * 1024;
  void evictUnusedChunks();
  bool isChunkInUse(const Mix_Chunk* chunk) const;
  int freeChannel();

  MixerAudioOptions _options;
  bool _open = false;
  std::unordered_map<std::string, CachedChunk> _chunks;
  std::list<std::string> _recency;  // front: most recently played
  std::unordered_set<std::string> _reportedShort;
  size_t _cachedBytes = 0;
  // Which audio id each channel plays (0: none), and the reverse.
  std::vector<int> _channelOwner;
  std::unordered_map<int, int> _channelOfId;
};

}  // namespace eng
