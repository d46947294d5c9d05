#pragma once
// When the puzzle helps a child who is stuck. Pure bookkeeping: the puzzle
// reports drops and time, and does what the answers say (the hint hand
// from a waiting piece to its outline, or the piece gliding home by
// itself). A child who places pieces gets no help at all.

#include <cstddef>
#include <map>

class PuzzleHelp {
 public:
  // Nothing placed for this long while pieces wait: the hint hand shows.
  static constexpr float kIdleSeconds = 10.f;
  // Wrong drops of one piece before its hint, and before it glides home.
  static constexpr int kWrongDropsForHint = 2;
  static constexpr int kWrongDropsForGlide = 3;

  enum class Answer { None, ShowHint, GlideHome };

  // A drag of piece `index` that ended away from its outline.
  Answer onWrongDrop(size_t index);
  // A piece placed (by the child or by a glide): the idle clock restarts.
  void onPiecePlaced(size_t index);
  // Time passes. `waiting`: pieces wait in the tray and none is held or
  // sliding in. True when the idle hint is due; the clock then restarts,
  // so the next hint needs another full idle stretch.
  bool update(float dt, bool waiting);

 private:
  std::map<size_t, int> _wrongDrops;
  float _idle = 0.f;
};
