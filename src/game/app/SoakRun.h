#pragma once
// A soak (tinygarage --soak N): the scripted child plays N games in a row,
// chained by the end layers' next buttons, and the run ends. This object
// watches: it taps a vehicle when the home screen shows, counts a game each
// time a new puzzle follows a finished one, logs one line of figures per
// game (resident memory and its peak, textures, listeners, open files),
// and gives up with a line when nothing has moved on for ten minutes of
// play. A vehicle whose game is not built yet goes through a stand-in
// scene that shows the end layer at once, so the chain goes on past it.

#include <optional>
#include <string>

#include "engine/scene/Scene.h"

class SoakRun {
 public:
  explicit SoakRun(int games) : _games(games) {}
  ~SoakRun();
  SoakRun(const SoakRun&) = delete;
  SoakRun& operator=(const SoakRun&) = delete;

  // Watches from the next frame on, on the director's scheduler.
  void start();
  void update(float dt);

  int gamesPlayed() const { return _gamesPlayed; }
  // Set when the run is over: 0 after N games, 3 when it got stuck.
  std::optional<int> finishedWithCode() const { return _finished; }

  // A scene that stands in for a game that is not built: the end layer of
  // a won game over an empty stage, with the home button.
  static eng::RefPtr<eng::Scene> createStandInScene(const std::string& gameName);

  // The process's resident memory now and its peak, in kB (0 when the
  // system does not say), and its open file descriptors (-1 unknown).
  struct ProcessFigures {
    long residentKb = 0;
    long peakResidentKb = 0;
    int openFiles = -1;
  };
  static ProcessFigures processFigures();

  static constexpr float kStallSeconds = 600.f;

 private:
  void tapAVehicleOnTheHomeScreen(eng::Scene* scene, float dt);
  void logGame();

  const int _games;
  bool _started = false;
  int _gamesPlayed = 0;
  int _puzzlesSeen = 0;
  float _sinceProgress = 0.f;
  float _homeWait = 0.f;
  // Held so that a new scene made at a freed scene's address is still
  // told apart from it.
  eng::RefPtr<eng::Scene> _lastPuzzleScene;
  std::optional<int> _finished;
};
