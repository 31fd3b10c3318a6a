/*
 * Copies each default constant back into its live field, dropping whatever was assigned at run
 * time; a new field needs its own line here, or its old value survives the reset.
 */
#include "game/state/GlobalConstant.h"

namespace game {

void GlobalConstant::ResetToDefaults() {
    ShowAppOpen = DefaultShowAppOpen;
    ShowAppOpenFirstSession = DefaultShowAppOpenFirstSession;
    ShowBanner = DefaultShowBanner;
    ShowRectBanner = DefaultShowRectBanner;
    IntAdStartLvl = DefaultIntAdStartLvl;
    RateUsPanelLevel = DefaultRateUsPanelLevel;
    DoubleRewardStartFrom = DefaultDoubleRewardStartFrom;
    intertimerstatus = DefaultIntertimerstatus;
    intertimerFirst = DefaultIntertimerFirst;
    intertimersecond = DefaultIntertimersecond;
    useIdleSway = DefaultUseIdleSway;
    idleSwayStartFrom = DefaultIdleSwayStartFrom;
}

}  // namespace game
