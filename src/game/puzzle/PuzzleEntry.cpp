#include "game/puzzle/PuzzleEntry.h"

eng::RefPtr<eng::Scene> createPuzzleScene() { return nullptr; }
