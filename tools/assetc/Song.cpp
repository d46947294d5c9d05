/*
 * Turns a JSON score into the samples of a seamless music loop. parseSong checks the score and
 * resolves each token to a start beat, a length and a list of frequencies; renderSong then adds
 * every voice into one circular buffer and scales the result to the wanted peak. The renderer does
 * no checking of its own and depends on the limits the parser enforces, such as a positive tempo
 * and a loop of some length.
 */
#include "assetc/Song.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <sstream>

#include "assetc/BuildError.h"
#include "assetc/JsonFile.h"

namespace assetc {

namespace {

// An instrument added here also needs a branch in voiceSample, which otherwise returns silence,
// and a look at tailSeconds and isDrum.
const std::set<std::string> kInstruments = {"bell", "pluck", "bass", "pad", "kick", "hat", "shaker"};
bool isDrum(const std::string& instrument) { return instrument == "kick" || instrument == "hat" || instrument == "shaker"; }

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

// A small deterministic noise source, so that drums sound the same every build.
struct Noise {
  uint32_t state = 0x1234567u;
  float next() {
    // The 32-bit overflow is intended: it is the modulus of the generator.
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits give 0 to 2^24 - 1; dividing by 2^23 and taking away 1 maps them to -1 up
    // to just below 1. A shifted state of 2^23 gives 0.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
};

// One voice of an instrument at time t (seconds) after the note's start;
// length is the note's written length. Returns 0 once the note has rung out.
double voiceSample(const std::string& instrument, double frequency, double t, double length, Noise& noise) {
  constexpr double twoPi = 2 * std::numbers::pi;
  // Linear fade-in that is 0 at t = 0, so no voice starts with a jump.
  auto attack = [t](double seconds) { return std::min(1.0, t / seconds); };
  // Full level for the written length, then a straight fall to 0. The release times used below
  // must not exceed the instrument's tailSeconds, or the voice is cut off before it reaches
  // silence.
  auto release = [t, length](double seconds) {
    return t <= length ? 1.0 : std::max(0.0, 1.0 - (t - length) / seconds);
  };
  const double phase = twoPi * frequency * t;
  if (instrument == "bell") {
    return attack(0.004) * std::exp(-t / 0.45) * release(0.25) *
           (std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase));
  }
  if (instrument == "pluck") {
    // Odd harmonics weighted by 1/n squared, the proportions of a triangle wave.
    return attack(0.003) * std::exp(-t / 0.3) * release(0.08) *
           (std::sin(phase) + std::sin(3 * phase) / 9 + std::sin(5 * phase) / 25);
  }
  if (instrument == "bass") {
    return attack(0.01) * std::exp(-t / 0.8) * release(0.06) * (std::sin(phase) + 0.2 * std::sin(2 * phase));
  }
  if (instrument == "pad") {
    // No exponential decay here: a pad holds its level until the written length is over.
    return attack(0.12) * release(0.2) * (std::sin(phase) + 0.3 * std::sin(2 * phase + 0.5));
  }
  if (instrument == "kick") {
    // The phase is the integral of the frequency 45 + 75 * exp(-t / 0.04), so the pitch drops
    // smoothly from 120 Hz towards 45 Hz. Multiplying a falling frequency by t instead would give
    // a different sweep.
    const double sweep = twoPi * (45 * t + 75 * 0.04 * (1 - std::exp(-t / 0.04)));
    return attack(0.002) * std::exp(-t / 0.12) * std::sin(sweep);
  }
  if (instrument == "hat") {
    // Noise is drawn only while the hit sounds, so the cut-off time also decides how far the
    // shared generator advances.
    return t > 0.06 ? 0.0 : attack(0.001) * std::exp(-t / 0.015) * noise.next() * 0.5;
  }
  if (instrument == "shaker") {
    return t > 0.12 ? 0.0 : attack(0.02) * std::exp(-t / 0.04) * noise.next() * 0.35;
  }
  return 0;
}

// How long a voice rings after its written length.
double tailSeconds(const std::string& instrument) {
  if (instrument == "bell") return 0.25;
  if (instrument == "pad") return 0.2;
  // The kick has no release and fades by its decay alone, hence the longer tail.
  if (instrument == "kick") return 0.5;
  return 0.1;
}

}  // namespace

// Converts the name to a MIDI note number and tunes from A4 = 69 = 440 Hz. C4 is 12 * 5 + 0 = 60,
// nine semitones lower, about 261.6 Hz. Accidentals may cross the octave: Cb4 gives 59, the same
// as B3.
double pitchFrequency(const std::string& name) {
  static const int semitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semitone = semitoneOfLetter[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') { ++semitone; ++i; }
  else if (name[i] == 'b') { --semitone; ++i; }
  // Exactly one octave digit must remain. The length is tested first, so "C#" is refused before a
  // character past its end is looked at.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0;
  const int octave = name[i] - '0';
  const int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Song parseSong(const std::string& text, const std::string& file) {
  rapidjson::Document doc = parseJsonText(text, file);
  if (!doc.IsObject()) throw BuildError(file, "a song is a JSON object");
  Song song;
  song.tempo = numberOr(doc, "tempo", 0, file);
  song.beats = numberOr(doc, "beats", 0, file);
  song.peakDb = numberOr(doc, "peakDb", -6, file);
  // A missing tempo was read as 0 and is refused here, before seconds() divides by it.
  if (song.tempo < 90 || song.tempo > 120) {
    throw BuildError(file, "tempo must be 90 to 120 beats per minute");
  }
  if (song.seconds() < 8 || song.seconds() > 20) {
    throw BuildError(file, "the loop must last 8 to 20 s; it lasts " + std::to_string(song.seconds()) + " s");
  }
  const auto& tracks = requireMember(doc, "tracks", file);
  if (!tracks.IsArray() || tracks.Empty()) throw BuildError(file, "\"tracks\" must be a non-empty list");
  for (const auto& t : tracks.GetArray()) {
    SongTrack track;
    track.instrument = requireString(t, "instrument", file);
    if (!kInstruments.count(track.instrument)) {
      throw BuildError(file, "unknown instrument \"" + track.instrument + "\"");
    }
    track.volume = numberOr(t, "volume", 0.5, file);
    std::istringstream notes(requireString(t, "notes", file));
    std::string token;
    double beat = 0;
    while (notes >> token) {
      const auto colon = token.rfind(':');
      char* end = nullptr;
      const double beats = colon == std::string::npos ? 0 : std::strtod(token.c_str() + colon + 1, &end);
      // Refuses a missing colon, an empty or non-positive length, and anything left over after the
      // number, as in "C4:1x".
      if (colon == std::string::npos || beats <= 0 || (end && *end != '\0')) {
        throw BuildError(file, "note \"" + token + "\" needs a length in beats, as in C4:1");
      }
      SongNote note;
      note.startBeat = beat;
      note.beats = beats;
      const std::string pitch = token.substr(0, colon);
      if (pitch == "x") {
        note.frequencies.push_back(0);
      } else if (pitch != "r") {
        for (const auto& p : split(pitch, '+')) {
          const double f = pitchFrequency(p);
          if (f <= 0) throw BuildError(file, "unknown pitch \"" + p + "\" in \"" + token + "\"");
          note.frequencies.push_back(f);
        }
      }
      // A rest is allowed on every track. Otherwise the two conditions must agree: "C4:1" on a
      // kick and "x:1" on a bell both fail.
      if (isDrum(track.instrument) != (pitch == "x") && pitch != "r") {
        throw BuildError(file, "\"" + token + "\": drums play x, other instruments play pitches");
      }
      track.notes.push_back(note);
      beat += beats;
    }
    // A tolerance is needed because fractional lengths do not add up exactly in binary; ten notes
    // of 0.1 beats come to slightly less than 1.
    if (std::abs(beat - song.beats) > 1e-6) {
      throw BuildError(file, "a " + track.instrument + " track lasts " + std::to_string(beat) + " beats, not " +
                                 std::to_string(song.beats));
    }
    song.tracks.push_back(track);
  }
  return song;
}

std::vector<float> renderSong(const Song& song) {
  const double secondsPerBeat = 60.0 / song.tempo;
  const auto length = static_cast<size_t>(std::lround(song.seconds() * kSongSampleRate));
  std::vector<double> mix(length, 0.0);
  // One generator serves all tracks, so adding or moving a hat or shaker note changes the noise of
  // those rendered after it.
  Noise noise;
  for (const SongTrack& track : song.tracks) {
    for (const SongNote& note : track.notes) {
      const double noteSeconds = note.beats * secondsPerBeat;
      const auto start = static_cast<size_t>(std::lround(note.startBeat * secondsPerBeat * kSongSampleRate));
      const auto count = static_cast<size_t>((noteSeconds + tailSeconds(track.instrument)) * kSongSampleRate);
      // A rest has no frequencies and adds nothing; a drum's single 0 makes this loop run once.
      for (double frequency : note.frequencies) {
        for (size_t i = 0; i < count; ++i) {
          const double t = static_cast<double>(i) / kSongSampleRate;
          // The index wraps: in a loop of 100 samples, a voice starting at 90 puts its sample 15
          // at position 5. Dividing by the root of the chord's size keeps a chord from being much
          // louder than a single note; three voices are each scaled by about 0.58.
          mix[(start + i) % length] +=
              track.volume * voiceSample(track.instrument, frequency, t, noteSeconds, noise) /
              std::sqrt(static_cast<double>(note.frequencies.size()));
        }
      }
    }
  }
  double peak = 0;
  for (double s : mix) peak = std::max(peak, std::abs(s));
  // The loudest sample lands on peakDb: -6 dB is a factor of about 0.501. A silent mix gets a gain
  // of 0 instead of a division by zero.
  const double gain = peak > 0 ? std::pow(10.0, song.peakDb / 20.0) / peak : 0.0;
  std::vector<float> samples(length);
  for (size_t i = 0; i < length; ++i) samples[i] = static_cast<float>(mix[i] * gain);
  return samples;
}

}  // namespace assetc
