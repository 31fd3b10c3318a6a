#pragma once
// The recipes of every synthesised clip, grouped by where they sound. Each returns the dry-to-finished
// mono signal at kRate; the catalogue then trims, fades and levels it. Variants of one sound take a
// variant number, which also seeds their randomness, so each variant is distinct but fixed.

#include "app/soundgen/Dsp.h"

namespace soundgen {

// ---- small building blocks shared by the recipes
// Noise through a band (lowHz..highHz; 0 leaves that side open) under an attack/decay envelope.
Buffer NoiseBurst(Rng& rng, double seconds, double attack, double tau, double lowHz, double highHz);
// Decaying sine partials: {frequency in Hz, amplitude, decay time constant in seconds}.
struct Mode {
    double hz, gain, tau;
};
Buffer Modes(const std::vector<Mode>& modes, double seconds, double attack = 0.0005);
// A sine whose pitch falls from startHz to endHz with time constant sweepTau, decaying with tau.
Buffer Thump(double startHz, double endHz, double sweepTau, double tau, double seconds);
// A struck-metal click: a noise tick and three inharmonic partials above baseHz.
Buffer MetalClick(Rng& rng, double baseHz, double tau);
// A bell-like note (sine with a few partials) of the given MIDI note.
Buffer Bell(double midiNote, double tau, double seconds);

// ---- rifle and world (WeaponSounds.cpp)
// The player's shot: loud, dry crack and blast, then echoes and an outdoor tail. variant 0..
Buffer PlayerShot(int variant);
// An enemy's shot heard from far away: duller, quieter, more tail than body.
Buffer DistantShot(int variant);
Buffer RifleRecoil();
Buffer RifleReload();
Buffer ScopeOpen();
Buffer ScopeClose();
enum class Surface { Concrete, Metal, Wood, Dirt, Glass };
Buffer Impact(Surface surface);
Buffer Ricochet(int variant);
Buffer Explosion(int variant);
Buffer BodyHit(int variant);
Buffer ActionCamBodyHit();
Buffer PlayerHit();
Buffer PlayerDeath();
Buffer BodyFall();
Buffer Footstep(int variant);

// ---- interface (InterfaceSounds.cpp)
Buffer ButtonClick(bool secondary);
Buffer PanelOpen();
Buffer PanelSlide();
Buffer LevelStart();
Buffer LevelComplete();
Buffer LevelFail();
Buffer Coin();
Buffer RewardCoins();
Buffer WarningAlert();
Buffer Upgrade();
Buffer TypewriterTick();
Buffer TimerTick();
// A low hit under an announcer's word.
Buffer StingerHit();

// ---- loops (Music.cpp); each is one seamless period
Buffer MenuMusic();
Buffer GameplayMusic();
Buffer CombatMusic();
Buffer WindLoop();

}  // namespace soundgen
