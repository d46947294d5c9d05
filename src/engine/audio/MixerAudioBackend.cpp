/*
 * Decodes sound files into cached SDL_mixer chunks and plays them on mixer channels. play takes
 * the chunk from the cache or the file, starts it on a free channel, records id and channel in
 * both directions, then trims the cache. Channels are reused once a sound ends, so stop and
 * isPlaying trust an id only while its channel still names it as owner. If no device opened, _open
 * stays false and play refuses every sound, which leaves the other calls nothing to act on.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fstream>
#include <optional>

#include "engine/audio/Mp3Length.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr const char* kTag = "AudioEngine";
// SDL_mixer's device is process-wide: one backend owns it at a time.
int gLiveBackends = 0;

// Stereo with a buffer of 1024 sample frames, which at 44100 Hz would be about 23 ms.
bool openDevice() {
  return Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

}  // namespace

MixerAudioBackend::MixerAudioBackend(MixerAudioOptions options) : _options(options) {
  assert(gLiveBackends == 0 && "only one MixerAudioBackend may exist at a time");
  ++gLiveBackends;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !openDevice()) {
    // Copied now, because the SDL calls that follow may overwrite the error text.
    std::string problem = SDL_GetError();
    // SDL picks the driver when the subsystem initialises, so it is shut down before the hint
    // names another one.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Without a device the game still runs and ids stay valid.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !openDevice()) {
      logWithLevel(LogLevel::Warning, kTag, "no audio output (%s; dummy driver: %s); sounds are not played",
                   problem.c_str(), SDL_GetError());
      return;
    }
    logWithLevel(LogLevel::Warning, kTag, "no audio device (%s); playing on the dummy driver", problem.c_str());
  }
  Mix_Init(MIX_INIT_MP3);
  _open = true;
  // Sized by the count the mixer reports, so every index into _channelOwner is a real channel.
  _channelOwner.assign(static_cast<size_t>(Mix_AllocateChannels(_options.initialChannels)), 0);
}

MixerAudioBackend::~MixerAudioBackend() {
  --gLiveBackends;
  if (!_open) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // Channels play straight from the chunks' memory, so they are halted before it is freed.
  Mix_HaltChannel(-1);
  for (auto& [path, cached] : _chunks) Mix_FreeChunk(cached.chunk);
  _chunks.clear();
  // Mix_Quit is left out on purpose: decoders stay loaded for a later
  // backend of this process.
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::isChunkInUse(const Mix_Chunk* chunk) const {
  for (int channel = 0; channel < static_cast<int>(_channelOwner.size()); ++channel) {
    // Mix_GetChunk can still name the last chunk of a channel that has finished, so Mix_Playing
    // has to agree.
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
  }
  return false;
}

void MixerAudioBackend::evictUnusedChunks() {
  // Oldest first; a chunk that a channel still plays stays.
  for (auto it = _recency.end(); _cachedBytes > _options.cacheBudgetBytes && it != _recency.begin();) {
    // After an erase `it` stands just behind the next newer path, so stepping back first is right
    // in both cases. With a budget of 100 and chunks of 60 (newest), 30 and 50 bytes, freeing the
    // 50 leaves 90 and the loop ends. If everything is playing, the cache stays over budget.
    --it;
    auto cached = _chunks.find(*it);
    if (isChunkInUse(cached->second.chunk)) continue;
    _cachedBytes -= cached->second.chunk->alen;
    Mix_FreeChunk(cached->second.chunk);
    _chunks.erase(cached);
    it = _recency.erase(it);
  }
}

// The cache keeps ownership of the returned chunk; null means the file was refused, with the
// reason logged.
Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& fullPath, const std::string& file) {
  auto found = _chunks.find(fullPath);
  if (found != _chunks.end()) {
    // splice moves the list node itself, so the iterator stored in the chunk's entry stays valid.
    _recency.splice(_recency.begin(), _recency, found->second.recency);
    return found->second.chunk;
  }
  std::vector<uint8_t> head(kMp3HeadBytes);
  std::ifstream in(fullPath, std::ios::binary);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  // A file that is empty or cannot be opened leaves no bytes, and looksLikeMp3 then rejects it.
  head.resize(static_cast<size_t>(in.gcount()));
  if (!looksLikeMp3(head.data(), head.size())) {
    logWithLevel(LogLevel::Warning, kTag, "cannot decode \"%s\": not an MP3 sound", file.c_str());
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
  if (!chunk) {
    logWithLevel(LogLevel::Warning, kTag, "cannot decode \"%s\": %s", file.c_str(), Mix_GetError());
    return nullptr;
  }
  reportIfCutShort(chunk, head, fullPath, file);
  _recency.push_front(fullPath);
  _chunks[fullPath] = CachedChunk{chunk, _recency.begin()};
  _cachedBytes += chunk->alen;
  return chunk;
}

// A file cut short (a damaged download, a full disk while copying) still
// decodes, to a shorter sound; say so once per file.
void MixerAudioBackend::reportIfCutShort(const Mix_Chunk* chunk, const std::vector<uint8_t>& head,
                                         const std::string& fullPath, const std::string& file) {
  if (_reportedShort.count(fullPath)) return;
  const std::optional<Mp3Length> declared = declaredMp3Length(head.data(), head.size());
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!declared || declared->samples == 0 || !Mix_QuerySpec(&rate, &format, &channels) || channels <= 0) return;
  // Mix_LoadWAV has converted the chunk to the output format, so the output's figures apply: 44100
  // Hz, 2 channels and 16 bits make 176400 bytes a second.
  const double bytesPerSecond = static_cast<double>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  const double decoded = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0;
  // Encoders add a start-up delay and pad the last frame: a few frames,
  // under a tenth of a second.
  if (decoded + 0.1 >= declared->seconds() * 0.95) return;
  // Reached with 9 s decoded of 10 s declared (9.1 is under 9.5), but not with 9.45 s.
  _reportedShort.insert(fullPath);
  logWithLevel(LogLevel::Warning, kTag, "\"%s\" is cut short: %.2f s of the %.2f s it declares decode", file.c_str(),
               decoded, declared->seconds());
}

// Goes by what the mixer still plays, not by _channelOwner, which can name a sound that has ended.
// When all are busy the count doubles, and the old count is the first new channel: growing from 16
// to 32 returns 16. Gives -1 at kMaxChannels or when the mixer adds none.
int MixerAudioBackend::freeChannel() {
  for (int channel = 0; channel < static_cast<int>(_channelOwner.size()); ++channel) {
    if (!Mix_Playing(channel)) return channel;
  }
  int count = static_cast<int>(_channelOwner.size());
  if (count >= kMaxChannels) return -1;
  int grown = Mix_AllocateChannels(std::min(kMaxChannels, count * 2));
  _channelOwner.resize(static_cast<size_t>(grown), 0);
  return grown > count ? count : -1;
}

bool MixerAudioBackend::play(int audioId, const std::string& file, const std::string& fullPath, bool loop,
                             float volume) {
  if (!_open) return false;
  Mix_Chunk* chunk = chunkFor(fullPath, file);
  if (!chunk) return false;
  int channel = freeChannel();
  if (channel < 0) {
    logWithLevel(LogLevel::Warning, kTag, "cannot play \"%s\": all %d channels are busy", file.c_str(), kMaxChannels);
    return false;
  }
  // The volume is set before the channel starts, so that it never plays a
  // moment at the previous sound's volume.
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  // A loop count of -1 repeats until the channel is halted; 0 plays the chunk once.
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    logWithLevel(LogLevel::Warning, kTag, "cannot play \"%s\": %s", file.c_str(), Mix_GetError());
    return false;
  }
  // Dropping the ended sound's id here keeps _channelOfId from growing beyond one entry a channel.
  int previousOwner = _channelOwner[static_cast<size_t>(channel)];
  if (previousOwner != 0) _channelOfId.erase(previousOwner);
  _channelOwner[static_cast<size_t>(channel)] = audioId;
  _channelOfId[audioId] = channel;
  // Trimmed only after the start, so that the chunk just loaded counts as in use and is not freed
  // before it plays.
  evictUnusedChunks();
  return true;
}

void MixerAudioBackend::stop(int audioId) {
  auto it = _channelOfId.find(audioId);
  if (it == _channelOfId.end()) return;
  int channel = it->second;
  _channelOfId.erase(it);
  // The channel may have moved on to a newer sound since; only its owner
  // stops it.
  if (_channelOwner[static_cast<size_t>(channel)] != audioId) return;
  _channelOwner[static_cast<size_t>(channel)] = 0;
  Mix_HaltChannel(channel);
}

void MixerAudioBackend::stopAll() {
  if (!_open) return;
  Mix_HaltChannel(-1);
  std::fill(_channelOwner.begin(), _channelOwner.end(), 0);
  _channelOfId.clear();
}

// Acts on the channels in use at this moment; a sound started afterwards plays at once.
void MixerAudioBackend::pauseAll() {
  if (_open) Mix_Pause(-1);
}

void MixerAudioBackend::resumeAll() {
  if (_open) Mix_Resume(-1);
}

// A sound that ended by itself keeps its entries until its channel is reused, so the mixer is
// asked last. It also reports paused channels as playing.
bool MixerAudioBackend::isPlaying(int audioId) const {
  auto it = _channelOfId.find(audioId);
  if (it == _channelOfId.end()) return false;
  return _channelOwner[static_cast<size_t>(it->second)] == audioId && Mix_Playing(it->second);
}

}  // namespace eng
