#pragma once
// The game's process-wide state, put back as a fresh start has it: the
// shared values of AudioManager, the language texts and font, the game
// services' flags and start settings, the ads and analytics managers, the
// desktop ad placeholders and the ads and analytics SDKs (the defaults
// again, made on next use). Tests call it after eng::resetServices() and
// after pointing the engine at their files, because the start settings are
// written into the settings store of that moment. Main thread only.

void resetSharedGameState();
