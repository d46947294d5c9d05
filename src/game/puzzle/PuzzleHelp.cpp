/*
 * Counts wrong drops per piece and idle time for the whole puzzle.
 */
#include "game/puzzle/PuzzleHelp.h"

PuzzleHelp::Answer PuzzleHelp::onWrongDrop(size_t index) {
  _idle = 0.f;
  // A new entry starts at 0, so successive drops answer None, ShowHint, then GlideHome from the
  // third on.
  const int drops = ++_wrongDrops[index];
  if (drops >= kWrongDropsForGlide) return Answer::GlideHome;
  if (drops == kWrongDropsForHint) return Answer::ShowHint;
  return Answer::None;
}

void PuzzleHelp::onPiecePlaced(size_t index) {
  _wrongDrops.erase(index);
  _idle = 0.f;
}

bool PuzzleHelp::update(float dt, bool waiting) {
  if (!waiting) {
    _idle = 0.f;
    return false;
  }
  _idle += dt;
  if (_idle < kIdleSeconds) return false;
  _idle = 0.f;
  return true;
}
