#pragma once
// IEncounterProgress: what the rest of the level may ask of the layout's encounter without knowing it. The
// encounter spawner answers it and registers itself with the level's context on its first frame.

namespace game {

class IEncounterProgress {
public:
    virtual ~IEncounterProgress() = default;
    // True while an encounter runs, is not spawning a part, is on its last part and has one enemy alive.
    virtual bool IsLastEnemyInEncounter() = 0;
    // The enemies still to beat: those alive and those of the parts not yet spawned (the HUD's counter).
    virtual int EnemiesLeft() = 0;
};

}  // namespace game
