/*
 * Forwards to PuzzelMode::createScene, so callers need not include PuzzelMode.h.
 */
#include "game/puzzle/PuzzleEntry.h"

#include "game/puzzle/PuzzelMode.h"

eng::RefPtr<eng::Scene> createPuzzleScene() { return PuzzelMode::createScene(); }
