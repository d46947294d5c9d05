#pragma once
// The game's way out when content it cannot go on without is damaged (the
// home scene, which every path returns to): it says so once, on the log
// and on standard error, and the application finishes with a failure code
// instead of leaving a screen with nothing to press.

#include <optional>
#include <string>

// `what` names the content and what became of it ("the home scene could
// not be built from res/Home.csb").
void endGameForBrokenContent(const std::string& what);
// The code the application finishes with, once the game has ended.
std::optional<int> gameEndCode();
// Part of resetSharedGameState: a new run has not ended.
void clearGameEnd();
