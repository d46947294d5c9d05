#include "game/games/construction/LoaderChildScript.h"

#include "game/games/construction/Loader.h"
#include "game/games/transport/ScriptedFinger.h"

LoaderChildScript::LoaderChildScript(Loader& loader)
    : _paced(std::make_unique<PacedChildScript>([&loader](ScriptedFinger& finger) {
        switch (loader.phase()) {
          case Loader::Phase::Scooping:
            if (loader.scoop().acceptsTap()) finger.tap(ChildHands::centreOf(loader.scoop().touchArea()));
            break;
          case Loader::Phase::Full:
            // The button answers a moment after the win; until then a press does nothing.
            if (loader.gameWon()) finger.tap(ChildHands::centreOf(loader.truckButton()));
            break;
          default:  // arriving, leaving, ended: nothing to touch
            break;
        }
      })) {}

LoaderChildScript::~LoaderChildScript() = default;

void LoaderChildScript::update(float dt, ChildHands& hands) { _paced->update(dt, hands); }
