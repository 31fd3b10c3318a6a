/*
 * Gives each sound effect a fixed number and a text name. Code passes the enum value around, while
 * the table below the enum pairs that value with its spelling for the engine's enum-name support.
 * Enum and table are two hand-kept lists, so they have to be edited together.
 */
#pragma once
// AudioEventType: the game's sound-effect vocabulary. Every sound a component makes is named by one of these
// events; the numbers are fixed because authored data refers to them.

#include "engine/assets/EnumNames.h"

namespace game {

// The values run from 0 to 29 without a gap. A new event takes the next number at the end;
// inserting one in the middle or reusing a number would make stored data play a different sound.
enum class AudioEventType {
    None = 0,
    PanelOpen = 1,
    PanelSlide = 2,
    LevelComplete = 3,
    LevelFail = 4,
    LevelStart = 5,
    Reward = 6,
    Warning = 7,
    Upgrade = 8,
    TypeWriterTick = 9,
    PlayerScopeOpen = 10,
    PlayerScopeClose = 11,
    PlayerReload = 12,
    PlayerShoot = 13,
    PlayerBodyHit = 14,
    PlayerDeath = 15,
    PlayerRecoil = 16,
    EnemyShoot = 17,
    EnemyBodyHit = 18,
    EnemyDeath = 19,
    Blast = 20,
    Headshot = 21,
    DoubleKill = 22,
    Scream = 23,
    HelpMe = 24,
    EnemyActionCamBodyHit = 25,
    CinematicWindLoop = 26,
    ExplosiveKill = 27,
    NPCDeath = 28,
    TimerTick = 29,
};

}  // namespace game

// Stands outside namespace game because a specialization has to be declared in a namespace that
// encloses the engine's template.
template <>
struct engine::EnumNames<game::AudioEventType> {
    using E = game::AudioEventType;
    // An enumerator added without a row here still compiles but has no name in this table.
    static constexpr engine::EnumEntry<E> entries[] = {
        {E::None, "None"},
        {E::PanelOpen, "PanelOpen"},
        {E::PanelSlide, "PanelSlide"},
        {E::LevelComplete, "LevelComplete"},
        {E::LevelFail, "LevelFail"},
        {E::LevelStart, "LevelStart"},
        {E::Reward, "Reward"},
        {E::Warning, "Warning"},
        {E::Upgrade, "Upgrade"},
        {E::TypeWriterTick, "TypeWriterTick"},
        {E::PlayerScopeOpen, "PlayerScopeOpen"},
        {E::PlayerScopeClose, "PlayerScopeClose"},
        {E::PlayerReload, "PlayerReload"},
        {E::PlayerShoot, "PlayerShoot"},
        {E::PlayerBodyHit, "PlayerBodyHit"},
        {E::PlayerDeath, "PlayerDeath"},
        {E::PlayerRecoil, "PlayerRecoil"},
        {E::EnemyShoot, "EnemyShoot"},
        {E::EnemyBodyHit, "EnemyBodyHit"},
        {E::EnemyDeath, "EnemyDeath"},
        {E::Blast, "Blast"},
        {E::Headshot, "Headshot"},
        {E::DoubleKill, "DoubleKill"},
        {E::Scream, "Scream"},
        {E::HelpMe, "HelpMe"},
        {E::EnemyActionCamBodyHit, "EnemyActionCamBodyHit"},
        {E::CinematicWindLoop, "CinematicWindLoop"},
        {E::ExplosiveKill, "ExplosiveKill"},
        {E::NPCDeath, "NPCDeath"},
        {E::TimerTick, "TimerTick"},
    };
};
