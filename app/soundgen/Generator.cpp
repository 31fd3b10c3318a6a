#include "app/soundgen/Generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "app/soundgen/Catalogue.h"
#include "app/soundgen/Speech.h"
#include "app/soundgen/Wav.h"

namespace soundgen {

namespace {

using Json = nlohmann::ordered_json;

// The build machine is shared: the tool never takes more than this many cores.
constexpr unsigned kMaxThreads = 4;

// Every voice is cleaned the same way before its own treatment: rumble and hiss off, silence trimmed,
// brought to full scale so the treatments can mix against it.
Buffer CleanVoice(Buffer voice) {
    Svf highpass, lowpass;
    highpass.Set(110, 0.707);
    lowpass.Set(7000, 0.6);
    for (float& x : voice) x = static_cast<float>(lowpass.Low(highpass.High(x)));
    TrimHead(voice, -38.0, 0.01);
    TrimTail(voice, -42.0, 0.04, 0.03);
    FadeIn(voice, 0.004);
    Normalise(voice, 0.0);
    return voice;
}

// The last steps every clip takes: one-shots lose their inaudible tail and get click-free ends; loops are
// turned to start on a quiet zero crossing. Then the clip is set to its level under the peak ceiling.
void Finish(Buffer& buffer, const ClipDef& def) {
    if (def.loop) {
        RotateLoopToZeroCrossing(buffer, 0.02);
    } else {
        TrimTail(buffer, -66.0, 0.02, 0.02);
        FadeIn(buffer, 0.0007);
    }
    Level(buffer, def.levelDb, kPeakCeilingDb);
}

Json SlotsJson(const std::vector<ClipSlot>& slots) {
    Json out = Json::object();
    for (const ClipSlot& slot : slots) out[slot.key] = slot.clips;
    return out;
}

double Rounded(double value, double step) {
    return std::round(value / step) * step;
}

}  // namespace

GenerateReport Generate(const GenerateDef& def) {
    GenerateReport report;
    std::error_code code;
    std::filesystem::create_directories(def.outDir, code);
    if (code || !std::filesystem::is_directory(def.outDir)) {
        report.error =
            "cannot create the output folder " + def.outDir.string() + (code ? ": " + code.message() : std::string());
        return report;
    }
    // A manifest left from an earlier run must not vouch for a set this run may not finish.
    std::filesystem::remove(def.outDir / kManifestName, code);

    const std::vector<ClipDef> catalogue = Catalogue();
    // The synthesiser runs in the background while the other clips are made.
    std::vector<SpeechLine> lines;
    for (const ClipDef& clip : catalogue) {
        if (clip.speech) lines.push_back(*clip.speech);
    }
    SpeechBatch speech(def.speechProgram, def.outDir);
    if (def.speech) speech.Start(lines);

    // Clips are independent, so a few threads share them; each clip's samples depend only on its recipe.
    std::vector<Buffer> rendered(catalogue.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < catalogue.size(); i = next++) {
            if (catalogue[i].synth) rendered[i] = catalogue[i].synth();
        }
    };
    {
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
        std::vector<std::jthread> pool;
        for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
    }

    std::vector<SpeechResult> voices;
    if (def.speech) {
        voices = speech.Finish(def.speechTimeoutSeconds, report.notes);
    } else {
        for (const SpeechLine& line : lines) voices.push_back({StandInSpeech(line), false});
    }

    Json clips = Json::object();
    std::size_t voiceIndex = 0;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const ClipDef& clip = catalogue[i];
        std::string source = "synth";
        if (clip.speech) {
            const SpeechResult& voice = voices[voiceIndex++];
            source = voice.spoken ? "speech" : "stand-in";
            ++(voice.spoken ? report.spoken : report.standIns);
            Buffer cleaned = CleanVoice(voice.samples);
            rendered[i] = clip.afterSpeech ? clip.afterSpeech(std::move(cleaned)) : std::move(cleaned);
        }
        Buffer& buffer = rendered[i];
        Finish(buffer, clip);
        if (buffer.empty()) {
            report.error = "clip " + clip.name + " came out empty";
            return report;
        }
        const std::string file = clip.name + ".wav";
        std::string error;
        if (!WriteFileAtomically(def.outDir / file, WavBytes(ToPcm16(buffer), kRate), error)) {
            report.error = error;
            return report;
        }
        const double seconds = static_cast<double>(buffer.size()) / kRate;
        report.audioSeconds += seconds;
        ++report.clips;
        clips[clip.name] = Json{{"file", file},
                                {"duration", Rounded(seconds, 0.0001)},
                                {"samples", buffer.size()},
                                {"loop", clip.loop},
                                {"volume", clip.volume},
                                {"category", clip.category},
                                {"source", source}};
    }

    Json manifest = Json::object();
    manifest["version"] = 1;
    manifest["sampleRate"] = kRate;
    manifest["channels"] = 1;
    manifest["clips"] = std::move(clips);
    manifest["events"] = SlotsJson(EventSlots());
    manifest["surfaces"] = SlotsJson(SurfaceSlots());
    manifest["music"] = SlotsJson(MusicSlots());
    manifest["buttons"] = SlotsJson(ButtonSlots());
    manifest["groups"] = SlotsJson(ExtraSlots());
    const std::string text = manifest.dump(2) + "\n";
    std::string error;
    if (!WriteFileAtomically(def.outDir / kManifestName, std::vector<std::uint8_t>(text.begin(), text.end()), error)) {
        report.error = error;
        return report;
    }
    report.ok = true;
    return report;
}

}  // namespace soundgen
