#pragma once
// SoundBank: the game's sound clips as the build made them: a folder holding sounds.json (clip name -> file,
// and the clips of every sound event, music slot and button kind) and the WAV files it names. Owned by the
// Engine as a subsystem (the host adds it with the folder it found); components take their clips from it when
// their scene is built. Clips are decoded on first use and shared. A missing folder or a damaged manifest is
// logged once and gives no clips, so the game runs silent rather than failing.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineSubsystem.h"
#include "game/services/audio/AudioEventDatabase.h"

namespace game {

class SoundBank final : public engine::EngineSubsystem {
public:
    // `folder` holds sounds.json; empty: no sounds (logged when first used).
    explicit SoundBank(std::filesystem::path folder);

    // The current Engine's bank, or nullptr.
    static SoundBank* Current();

    const std::filesystem::path& folder() const { return _folder; }
    // True when the manifest was read.
    bool ok();

    // The clip of that name, or none (unknown names are logged).
    engine::AudioClipPtr Clip(std::string_view name);
    // The clips of one slot of a group of the manifest ("music" / "menu", "buttons" / "primary"); empty when
    // there is none.
    std::vector<engine::AudioClipPtr> Slot(std::string_view group, std::string_view key);
    engine::AudioClipPtr FirstOf(std::string_view group, std::string_view key);
    // The event table (one entry per event named in the manifest's "events"); shared, built once.
    std::shared_ptr<const AudioEventDatabase> EventDatabase();

private:
    void Read();

    std::filesystem::path _folder;
    bool _read = false;
    bool _ok = false;
    std::map<std::string, std::string, std::less<>> _files;  // clip name -> file in the folder
    std::map<std::string, std::map<std::string, std::vector<std::string>, std::less<>>, std::less<>> _groups;
    std::map<std::string, engine::AudioClipPtr, std::less<>> _clips;
    std::shared_ptr<const AudioEventDatabase> _events;
};

}  // namespace game
