/*
 * Writes progress straight into the store: Progress(3, 6) completes ten levels in missions 1 and 2
 * and levels 1 to 5 of mission 3, then makes level 6 current.
 */
#include "game/menu/MenuSceneFixture.h"

#include "game/state/DataSaver.h"

namespace game::testing {

void MenuSceneFixture::Progress(int mission, int level) {
    for (int m = 1; m <= mission; ++m) {
        DataSaver::SetMissionUnlocked(m);
        for (int l = 1; l <= 10 && (m < mission || l < level); ++l) {
            DataSaver::SetLevelUnlocked(m, l);
            DataSaver::SetLevelCompleted(m, l);
        }
    }
    DataSaver::SetLevelUnlocked(mission, level);
    DataSaver::SetCurrentMission(mission);
    DataSaver::SetCurrentMissionLevel(level);
}

}  // namespace game::testing
