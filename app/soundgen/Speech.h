#pragma once
// Spoken lines for the clips that need a voice (calls for help, screams, announcer words). The speech
// synthesiser (espeak-ng from the system) runs as a child process per line, started straight from an
// argument vector (no shell), all lines at once so their cost overlaps the synthesis of the other clips.
// When the program is missing, fails or times out, the line becomes a short synthesised stand-in instead:
// a missing program is reported once, any other failure once per line.

#include <sys/types.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/soundgen/Dsp.h"

namespace soundgen {

struct SpeechLine {
    std::string text;     // what is said; plain words, never starting with '-'
    std::string voice;    // synthesiser voice and variant, e.g. "en+m3"
    int pitch = 50;       // 0..99
    int speed = 160;      // words per minute, 80..450
    int amplitude = 100;  // 0..200
};

struct SpeechResult {
    Buffer samples;       // mono at kRate, not yet trimmed or normalised
    bool spoken = false;  // false: the synthesised stand-in
};

class SpeechBatch {
public:
    // `program` is looked up on PATH unless it holds a '/'; the child writes its WAV files into `workDir`.
    SpeechBatch(std::string program, std::filesystem::path workDir);
    ~SpeechBatch();
    SpeechBatch(const SpeechBatch&) = delete;
    SpeechBatch& operator=(const SpeechBatch&) = delete;

    // Starts every line; returns at once.
    void Start(const std::vector<SpeechLine>& lines);
    // Waits for the children (at most `timeoutSeconds` in all, then stops the late ones), reads and removes
    // their files, and gives one result per line in order. Notes go to `log` (one line each).
    std::vector<SpeechResult> Finish(double timeoutSeconds, std::vector<std::string>& log);

private:
    struct Job {
        SpeechLine line;
        std::filesystem::path file;
        pid_t pid = -1;
        int status = -1;
        bool finished = false;
        std::string failure;
    };

    std::string _program;
    std::filesystem::path _workDir;
    std::vector<Job> _jobs;
    bool _programMissing = false;
};

// A short formant-style voice standing in for `line`: syllables follow the vowel groups of the text, the
// pitch follows the voice (female variants higher). Deterministic for a given line.
Buffer StandInSpeech(const SpeechLine& line);

}  // namespace soundgen
