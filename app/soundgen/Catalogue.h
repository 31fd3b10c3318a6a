#pragma once
// The list of every clip the game ships, and which clips answer each of the game's sound events, surfaces,
// music slots and button kinds. Adding a clip means adding a line here; the generator, the manifest and the
// tests all follow this list.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/soundgen/Dsp.h"
#include "app/soundgen/Speech.h"

namespace soundgen {

// Highest peak any clip may reach, dBFS.
inline constexpr double kPeakCeilingDb = -0.5;

struct ClipDef {
    std::string name;      // file stem and manifest key: lower_snake_case
    std::string category;  // weapon, impact, body, voice, announcer, interface, music, ambience
    bool loop = false;     // a seamless period meant to repeat
    double volume = 1.0;   // suggested source volume, 0..1
    double levelDb = -20;  // short-term level of the finished file, dBFS: this is where the mix is set
                           // (the peak never passes kPeakCeilingDb, which may leave a clip quieter)
    // Synthesised clips: the recipe.
    std::function<Buffer()> synth;
    // Spoken clips: the line, and what to do with the trimmed voice (reverb, a thud after it...).
    std::optional<SpeechLine> speech;
    std::function<Buffer(Buffer)> afterSpeech;
};

std::vector<ClipDef> Catalogue();

// A named slot and the clips that can fill it (one is picked at random when there are several).
struct ClipSlot {
    std::string key;
    std::vector<std::string> clips;
};

// One slot per sound event of the game except None, keyed by the event's name ("PlayerShoot").
std::vector<ClipSlot> EventSlots();
// Bullet impacts keyed by surface name ("Concrete", "Metal", ...).
std::vector<ClipSlot> SurfaceSlots();
// "menu", "gameplay", "combat" music; "primary" and "secondary" button clicks; other groups the game may
// pick from ("footsteps", "ricochets", "coin").
std::vector<ClipSlot> MusicSlots();
std::vector<ClipSlot> ButtonSlots();
std::vector<ClipSlot> ExtraSlots();

}  // namespace soundgen
