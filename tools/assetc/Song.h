#pragma once
// Background music loops from a small score (JSON):
//
//   { "tempo": 104, "beats": 32, "peakDb": -6,
//     "tracks": [ { "instrument": "bell", "volume": 0.5,
//                   "notes": "C5:1 E5:1 G5:2 r:1 C5+E5+G5:3 ..." } ] }
//
// A note is pitch:beats, a rest r:beats, a chord pitches joined by "+", a
// drum hit x:beats. Every track must fill exactly "beats" beats. The loop is
// rendered on a circle: a note that rings past the end sounds at the start,
// so the loop has no seam.

#include <string>
#include <vector>

namespace assetc {

struct SongNote {
  std::vector<double> frequencies;  // empty for a rest; a drum hit holds one 0
  double startBeat = 0;
  double beats = 0;
};

struct SongTrack {
  std::string instrument;
  double volume = 0.5;
  std::vector<SongNote> notes;
};

struct Song {
  double tempo = 100;
  double beats = 32;
  double peakDb = -6;
  std::vector<SongTrack> tracks;

  double seconds() const { return beats * 60.0 / tempo; }
};

// Throws BuildError naming the file on unknown pitches or instruments, a
// track that does not fill the loop, or a loop outside 8..20 s or a tempo
// outside 90..120 bpm (the music's house rules).
Song parseSong(const std::string& text, const std::string& nameForErrors);

constexpr int kSongSampleRate = 44100;
std::vector<float> renderSong(const Song& song);

// Frequency of a pitch name such as "C4", "F#5", "Bb3"; 0 when malformed.
double pitchFrequency(const std::string& name);

}  // namespace assetc
