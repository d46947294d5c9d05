// Feeds arbitrary bytes to the MP3 length reader and to the decoder the
// game plays sounds with: neither may crash, and a declared length has a
// sample rate an MP3 can have.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>

#include "engine/audio/Mp3Length.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool audioOpen = [] {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL keeps its error text in a buffer made on first use and kept for
    // the thread's life: make it before the leak checker counts.
    SDL_SetError("%s", "");
    return SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  }();
  if (auto length = eng::declaredMp3Length(data, size)) {
    const int rate = length->sampleRate;
    if (rate != 44100 && rate != 48000 && rate != 32000 && rate != 22050 && rate != 24000 && rate != 16000 &&
        rate != 11025 && rate != 12000 && rate != 8000)
      std::abort();
  }
  // As the game does: only what starts as an MP3 reaches the decoder.
  if (audioOpen && eng::looksLikeMp3(data, size)) {
    // The stream is closed here: the decoder's own closing is not kept on
    // every damaged file, and the game reads files, not memory.
    if (SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size))) {
      if (Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0)) Mix_FreeChunk(chunk);
      SDL_RWclose(stream);
    }
  }
  return 0;
}
