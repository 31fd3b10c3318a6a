/*
 * Describes the clips as data: a table of definitions holding callables, and slot tables that
 * refer to those clips by name. Building the tables renders no audio. Generate later runs the
 * synth recipes on a few threads, and passes each spoken line through its treatment once the voice
 * has been cleaned. The small builders decide which of the two routes a clip takes by the fields
 * they fill in. A clip's name ties everything together, as file stem, manifest key and slot entry,
 * so a rename has to be made in the slot tables too.
 */
#include "app/soundgen/Catalogue.h"

#include <cmath>
#include <string>

#include "app/soundgen/Sounds.h"

namespace soundgen {

namespace {

// Spoken lines outdoors: a touch of space so they sit in the same world as the shots.
Buffer Outdoors(Buffer voice, double wet) {
    // The dry gain keeps its default of 1, so wet sets the room against an unchanged voice. The
    // tail adds 0.6 s: a 1 s line grows to 1.6 s, and Finish later trims whatever part of that is
    // inaudible.
    ApplyReverb(voice, {.roomSize = 0.7, .damping = 0.6, .wet = wet, .predelay = 0.02, .width = 1.2}, 0.6);
    return voice;
}

// A scream wavers and sags in pitch; the synthesiser's flat delivery would grate on repetition.
Buffer Wavering(Buffer voice, double lift) {
    // The pitch is bent before the reverb, so the room's tail is not warped along with the voice.
    Buffer varied = Vary(voice, [lift](double t) {
        // The ratio swings 3.5% either way 6.5 times a second, while its centre falls 12% over the
        // first 0.8 s and then holds. With a lift of 1.08 the centre goes from 1.08 to 1.08 * 0.88
        // = 0.95, so the cry starts above its spoken pitch and ends below it.
        return lift * (1.0 + 0.035 * std::sin(2.0 * kPi * 6.5 * t)) * (1.0 - 0.12 * std::min(t / 0.8, 1.0));
    });
    return Outdoors(std::move(varied), 0.2);
}

// A death cry followed by the body hitting the ground.
Buffer ThenFall(Buffer voice) {
    Buffer out = Outdoors(std::move(voice), 0.12);
    // Counted back from the end of the reverb tail, not of the voice: a 1 s cry is 1.6 s long
    // here, so the fall starts at 1.35 s, after the words. A buffer of 0.25 s or less starts it at
    // 0, which keeps the unsigned subtraction from wrapping.
    std::size_t at = out.size() > Frames(0.25) ? out.size() - Frames(0.25) : 0;
    // The peak is taken before the mix, so the thud follows the loudness of the reverberated
    // voice.
    MixInto(out, BodyFall(), at, 0.8 * Peak(out));
    return out;
}

// The announcer's word over a low hit, in a big space.
Buffer Announced(Buffer voice) {
    Buffer out = StingerHit();
    // Ties the hit to the voice. CleanVoice brings a voice to a peak of 1, so the hit is normally
    // halved; a silent voice would mute it as well.
    const auto gain = static_cast<float>(0.5 * Peak(voice));
    for (float& x : out) x *= gain;
    // The word enters 20 ms (882 frames) after the hit, so the attack of the hit is heard first.
    MixInto(out, voice, Frames(0.02), 1.0);
    // Applied to the finished mix, so that word and hit share one room.
    ApplyReverb(out, {.roomSize = 0.8, .damping = 0.5, .wet = 0.22, .predelay = 0.03, .width = 1.3}, 0.8);
    return out;
}

// Filling synth and leaving speech empty sends the clip to Generate's worker threads. Recipes may
// run at the same time as each other, so they must not share mutable state.
ClipDef Synth(std::string name, std::string category, double levelDb, std::function<Buffer()> recipe,
              double volume = 1.0) {
    ClipDef def;
    def.name = std::move(name);
    def.category = std::move(category);
    def.levelDb = levelDb;
    def.volume = volume;
    def.synth = std::move(recipe);
    return def;
}

// The loop flag makes Finish rotate the buffer instead of trimming and fading it. No later step
// smooths the join, so the recipe itself must return a period whose end runs into its start.
ClipDef Looped(std::string name, std::string category, double levelDb, std::function<Buffer()> recipe, double volume) {
    ClipDef def = Synth(std::move(name), std::move(category), levelDb, std::move(recipe), volume);
    def.loop = true;
    return def;
}

// With synth left empty the worker threads pass over this clip; its buffer is filled after the
// voices arrive. The treatment receives a voice already filtered, trimmed and normalised.
ClipDef Spoken(std::string name, std::string category, double levelDb, SpeechLine line,
               std::function<Buffer(Buffer)> after) {
    ClipDef def;
    def.name = std::move(name);
    def.category = std::move(category);
    def.levelDb = levelDb;
    def.speech = std::move(line);
    def.afterSpeech = std::move(after);
    return def;
}

// Footsteps are the most repeated sound of all; they play a little under the other effects.
ClipDef FootstepClip(int variant) {
    // Variants count from 0 and names from 1, so variant 0 is footstep_1. The variant is captured
    // by value because the recipe runs long after this call has returned. A further variant also
    // needs its name in ExtraSlots.
    ClipDef def =
        Synth("footstep_" + std::to_string(variant + 1), "body", -25.0, [variant] { return Footstep(variant); });
    def.volume = 0.8;
    return def;
}

}  // namespace

// Names must be unique, since a repeated one would overwrite the earlier file and manifest entry.
// Levels are targets for the loudest 50 ms, and the peak ceiling can win: a clip whose peak is 12
// dB above that level cannot reach -3, because its peak would be at +9; it stops at -0.5 and ends
// up at -12.5.
std::vector<ClipDef> Catalogue() {
    // Fixes the wet amount, because afterSpeech takes nothing but the buffer.
    auto outdoors = [](Buffer voice) { return Outdoors(std::move(voice), 0.12); };
    // The levels set the mix: the player's shot and explosions at the top, an enemy's distant shot 10 dB
    // under it, voices, bodies and impacts in between, the interface well under the action, ticks barely
    // there. Music sits under the effects at its suggested volume.
    return {
        Synth("rifle_shot_1", "weapon", -3.0, [] { return PlayerShot(0); }),
        Synth("rifle_shot_2", "weapon", -3.0, [] { return PlayerShot(1); }),
        Synth("rifle_recoil", "weapon", -16.0, RifleRecoil),
        Synth("rifle_reload", "weapon", -20.0, RifleReload),
        Synth("scope_open", "weapon", -24.0, ScopeOpen),
        Synth("scope_close", "weapon", -27.0, ScopeClose),
        Synth("enemy_shot_1", "weapon", -13.0, [] { return DistantShot(0); }),
        Synth("enemy_shot_2", "weapon", -13.0, [] { return DistantShot(1); }),
        Synth("impact_concrete", "impact", -18.0, [] { return Impact(Surface::Concrete); }),
        Synth("impact_metal", "impact", -18.0, [] { return Impact(Surface::Metal); }),
        Synth("impact_wood", "impact", -18.0, [] { return Impact(Surface::Wood); }),
        Synth("impact_dirt", "impact", -18.0, [] { return Impact(Surface::Dirt); }),
        Synth("impact_glass", "impact", -19.0, [] { return Impact(Surface::Glass); }),
        Synth("ricochet_1", "impact", -16.0, [] { return Ricochet(0); }),
        Synth("ricochet_2", "impact", -16.0, [] { return Ricochet(1); }),
        Synth("explosion_1", "impact", -3.0, [] { return Explosion(0); }),
        Synth("explosion_2", "impact", -3.0, [] { return Explosion(1); }),
        Synth("enemy_hit_1", "body", -14.0, [] { return BodyHit(0); }),
        Synth("enemy_hit_2", "body", -14.0, [] { return BodyHit(1); }),
        Synth("actioncam_hit", "body", -5.0, ActionCamBodyHit),
        Synth("player_hit", "body", -11.0, PlayerHit),
        Synth("player_death", "body", -9.0, PlayerDeath),
        FootstepClip(0),
        FootstepClip(1),
        FootstepClip(2),
        FootstepClip(3),
        Spoken("enemy_death_1", "voice", -13.0, {.text = "Ugh!", .voice = "en+m1", .pitch = 30, .speed = 150},
               ThenFall),
        Spoken("enemy_death_2", "voice", -13.0, {.text = "Aargh!", .voice = "en+m7", .pitch = 25, .speed = 140},
               ThenFall),
        Spoken("npc_death", "voice", -12.0, {.text = "Noooo!", .voice = "en+f3", .pitch = 70, .speed = 120}, ThenFall),
        Spoken("scream_1", "voice", -12.0, {.text = "Aaaaah!", .voice = "en+f4", .pitch = 90, .speed = 110},
               [](Buffer v) { return Wavering(std::move(v), 1.08); }),
        Spoken("scream_2", "voice", -12.0, {.text = "Aaaaaagh!", .voice = "en+m3", .pitch = 80, .speed = 110},
               [](Buffer v) { return Wavering(std::move(v), 1.12); }),
        Spoken("help_me_1", "voice", -13.0, {.text = "Help me!", .voice = "en+f3", .pitch = 60, .speed = 155},
               outdoors),
        Spoken("help_me_2", "voice", -13.0, {.text = "Help! Over here!", .voice = "en+m3", .pitch = 45, .speed = 165},
               outdoors),
        Spoken("help_me_3", "voice", -13.0, {.text = "Please, help!", .voice = "en+f2", .pitch = 55, .speed = 150},
               outdoors),
        Spoken("headshot", "announcer", -12.0,
               {.text = "Headshot!", .voice = "en+announcer", .pitch = 30, .speed = 150}, Announced),
        Spoken("double_kill", "announcer", -12.0,
               {.text = "Double kill!", .voice = "en+announcer", .pitch = 30, .speed = 150}, Announced),
        Spoken("explosive_kill", "announcer", -12.0,
               {.text = "Explosive kill!", .voice = "en+announcer", .pitch = 30, .speed = 150}, Announced),
        Synth("ui_click", "interface", -22.0, [] { return ButtonClick(false); }),
        Synth("ui_click_soft", "interface", -28.0, [] { return ButtonClick(true); }),
        Synth("panel_open", "interface", -21.0, PanelOpen),
        Synth("panel_slide", "interface", -25.0, PanelSlide),
        Synth("level_start", "interface", -15.0, LevelStart),
        Synth("level_complete", "interface", -13.0, LevelComplete),
        Synth("level_fail", "interface", -15.0, LevelFail),
        Synth("coin", "interface", -17.0, Coin),
        Synth("reward_coins", "interface", -15.0, RewardCoins),
        Synth("warning", "interface", -16.0, WarningAlert),
        Synth("upgrade", "interface", -14.0, Upgrade),
        Synth("typewriter_tick", "interface", -34.0, TypewriterTick, 0.6),
        Synth("timer_tick", "interface", -21.0, TimerTick),
        Looped("music_menu", "music", -14.0, MenuMusic, 0.6),
        Looped("music_gameplay", "music", -15.0, GameplayMusic, 0.6),
        Looped("music_combat", "music", -12.0, CombatMusic, 0.6),
        Looped("wind_loop", "ambience", -18.0, WindLoop, 0.8),
    };
}

// The clip strings go into the manifest as they stand, so they must equal names in Catalogue. Keys
// must not repeat within a table: SlotsJson assigns by key, and the later entry would replace the
// earlier one.
std::vector<ClipSlot> EventSlots() {
    return {
        {"PanelOpen", {"panel_open"}},
        {"PanelSlide", {"panel_slide"}},
        {"LevelComplete", {"level_complete"}},
        {"LevelFail", {"level_fail"}},
        {"LevelStart", {"level_start"}},
        {"Reward", {"reward_coins"}},
        {"Warning", {"warning"}},
        {"Upgrade", {"upgrade"}},
        {"TypeWriterTick", {"typewriter_tick"}},
        {"PlayerScopeOpen", {"scope_open"}},
        {"PlayerScopeClose", {"scope_close"}},
        {"PlayerReload", {"rifle_reload"}},
        {"PlayerShoot", {"rifle_shot_1", "rifle_shot_2"}},
        {"PlayerBodyHit", {"player_hit"}},
        {"PlayerDeath", {"player_death"}},
        {"PlayerRecoil", {"rifle_recoil"}},
        {"EnemyShoot", {"enemy_shot_1", "enemy_shot_2"}},
        {"EnemyBodyHit", {"enemy_hit_1", "enemy_hit_2"}},
        {"EnemyDeath", {"enemy_death_1", "enemy_death_2"}},
        {"Blast", {"explosion_1", "explosion_2"}},
        {"Headshot", {"headshot"}},
        {"DoubleKill", {"double_kill"}},
        {"Scream", {"scream_1", "scream_2"}},
        {"HelpMe", {"help_me_1", "help_me_2", "help_me_3"}},
        {"EnemyActionCamBodyHit", {"actioncam_hit"}},
        {"CinematicWindLoop", {"wind_loop"}},
        {"ExplosiveKill", {"explosive_kill"}},
        {"NPCDeath", {"npc_death"}},
        {"TimerTick", {"timer_tick"}},
    };
}

// Surfaces without a sound of their own borrow one: Default, Sand and Snow use the dirt impact,
// and EnemyFlesh the body hits. Blast here is a metal impact, while the event of the same name
// plays explosions; the two tables become separate manifest objects, so the keys do not clash.
std::vector<ClipSlot> SurfaceSlots() {
    return {
        {"Default", {"impact_dirt"}}, {"EnemyFlesh", {"enemy_hit_1", "enemy_hit_2"}},
        {"Metal", {"impact_metal"}},  {"Concrete", {"impact_concrete"}},
        {"Wood", {"impact_wood"}},    {"Blast", {"impact_metal"}},
        {"Glass", {"impact_glass"}},  {"Sand", {"impact_dirt"}},
        {"Snow", {"impact_dirt"}},
    };
}

// These name clips built with Looped, which the manifest marks as loops.
std::vector<ClipSlot> MusicSlots() {
    return {{"menu", {"music_menu"}}, {"gameplay", {"music_gameplay"}}, {"combat", {"music_combat"}}};
}

// The secondary click is levelled 6 dB below the primary, about half its amplitude.
std::vector<ClipSlot> ButtonSlots() {
    return {{"primary", {"ui_click"}}, {"secondary", {"ui_click_soft"}}};
}

// Written under "groups" in the manifest. A group with a single clip, such as coin, is still a
// list.
std::vector<ClipSlot> ExtraSlots() {
    return {
        {"footsteps", {"footstep_1", "footstep_2", "footstep_3", "footstep_4"}},
        {"ricochets", {"ricochet_1", "ricochet_2"}},
        {"coin", {"coin"}},
    };
}

}  // namespace soundgen
