/*
 * Turns lines of text into voice clips by running an external synthesiser that writes a WAV file
 * per line, with a small formant voice built from the text as the fallback. Start appends one job
 * per line to _jobs and spawns its child; Finish polls the children, converts their files and
 * empties _jobs, so job order is result order. A job's pid, status and failure text carry its
 * state between the two. The destructor deals with jobs that Finish never took.
 */
#include "app/soundgen/Speech.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>

#include "app/soundgen/Wav.h"

extern char** environ;

namespace soundgen {

namespace {

std::uint64_t HashText(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Counts y as a vowel, so "cry" still has a syllable. Accented letters in UTF-8 match nothing here
// and count as consonants.
bool IsVowel(char c) {
    return std::string_view("aeiouyAEIOUY").find(c) != std::string_view::npos;
}

}  // namespace

SpeechBatch::SpeechBatch(std::string program, std::filesystem::path workDir)
    : _program(std::move(program)), _workDir(std::move(workDir)) {}

// Does nothing after Finish, which leaves _jobs empty. Otherwise each running child is killed and
// reaped before its file is removed, so no zombie remains and no child can write the file again
// afterwards.
SpeechBatch::~SpeechBatch() {
    for (Job& job : _jobs) {
        if (job.pid > 0 && !job.finished) {
            ::kill(job.pid, SIGKILL);
            ::waitpid(job.pid, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove(job.file, ignored);
    }
}

void SpeechBatch::Start(const std::vector<SpeechLine>& lines) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The synthesiser talks on its standard streams; the build log has no use for it.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (const SpeechLine& line : lines) {
        Job job;
        job.line = line;
        // The job index keeps files of one batch apart and the process id keeps programs sharing
        // the folder apart: job 0 of process 1234 writes ".speech-0-1234.wav".
        job.file = _workDir / (".speech-" + std::to_string(_jobs.size()) + "-" + std::to_string(::getpid()) + ".wav");
        // After one failed lookup no more spawns are tried, but the job is still queued so that
        // Finish returns a result for this line in its place.
        if (_programMissing) {
            job.failure = "missing";
            _jobs.push_back(std::move(job));
            continue;
        }
        const std::string pitch = std::to_string(std::clamp(line.pitch, 0, 99));
        const std::string speed = std::to_string(std::clamp(line.speed, 80, 450));
        const std::string amplitude = std::to_string(std::clamp(line.amplitude, 0, 200));
        // These strings own the memory that argv points into, so the vector must not change or go
        // away before the spawn call. The text is a single argument, whatever spaces or quotes it
        // holds.
        std::vector<std::string> args = {_program, "-w", job.file.string(), "-v",     line.voice, "-p", pitch, "-s",
                                         speed,    "-a", amplitude,         line.text};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        // The error comes back as the return value, not through errno. On failure job.pid stays
        // -1, which makes Finish skip waiting for this job.
        int error = posix_spawnp(&pid, _program.c_str(), &actions, nullptr, argv.data(), environ);
        if (error == ENOENT || error == EACCES) {
            _programMissing = true;
            job.failure = "missing";
        } else if (error != 0) {
            job.failure = std::string("cannot start ") + _program + ": " + std::strerror(error);
        } else {
            job.pid = pid;
        }
        _jobs.push_back(std::move(job));
    }
    posix_spawn_file_actions_destroy(&actions);
}

std::vector<SpeechResult> SpeechBatch::Finish(double timeoutSeconds, std::vector<std::string>& log) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::max(timeoutSeconds, 0.0)));
    for (;;) {
        bool waiting = false;
        for (Job& job : _jobs) {
            if (job.pid <= 0 || job.finished) continue;
            int status = 0;
            pid_t done = ::waitpid(job.pid, &status, WNOHANG);
            // waitpid gives 0 while the child runs. An interrupted call is tried again on the next
            // round; any other error ends the job with status -1, which the second pass does not
            // take for a normal exit.
            if (done == job.pid || (done < 0 && errno != EINTR)) {
                job.finished = true;
                job.status = done == job.pid ? status : -1;
            } else {
                waiting = true;
            }
        }
        if (!waiting) break;
        // Tested only after a full sweep, so even a timeout of 0 collects the children that have
        // already ended.
        if (Clock::now() >= deadline) {
            for (Job& job : _jobs) {
                if (job.pid <= 0 || job.finished) continue;
                ::kill(job.pid, SIGKILL);
                ::waitpid(job.pid, nullptr, 0);
                job.finished = true;
                job.failure = "timed out";
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::vector<SpeechResult> results;
    bool reportedMissing = false;
    for (Job& job : _jobs) {
        SpeechResult result;
        // Jobs that never started or timed out already have a failure text, so a half-written file
        // is not read.
        if (job.failure.empty() && job.pid > 0) {
            // Exit code 127 is how a spawned child reports that the program could not be executed
            // when posix_spawnp itself returned success.
            if (WIFEXITED(job.status) && WEXITSTATUS(job.status) == 127) {
                job.failure = "missing";
            } else if (!WIFEXITED(job.status) || WEXITSTATUS(job.status) != 0) {
                job.failure = _program + " failed";
            } else {
                std::string error;
                if (auto wav = ReadWav(job.file, error); wav && !wav->samples.empty() && Peak(wav->samples) > 1e-4) {
                    result.samples = Resample(wav->samples, wav->rate, kRate);
                    result.spoken = true;
                } else {
                    job.failure = wav ? _program + " wrote silence" : error;
                }
            }
        }
        std::error_code ignored;
        std::filesystem::remove(job.file, ignored);
        if (!result.spoken) {
            if (job.failure == "missing") {
                if (!reportedMissing) {
                    log.push_back(_program + " not found: voice lines are synthesised stand-ins");
                    reportedMissing = true;
                }
            } else {
                log.push_back("voice line \"" + job.line.text + "\": " + job.failure + "; using a stand-in");
            }
            result.samples = StandInSpeech(job.line);
        }
        job.finished = true;
        results.push_back(std::move(result));
    }
    _jobs.clear();
    return results;
}

Buffer StandInSpeech(const SpeechLine& line) {
    // The seed covers text and voice, so the same words in another voice draw other vowels and
    // breath noise.
    Rng rng(HashText(line.text + "|" + line.voice));
    // Syllables: one per group of vowels, at least one.
    int syllables = 0;
    // A syllable is counted where a vowel follows a non-vowel: "help me" gives 2, "queue" gives 1.
    bool inVowel = false;
    for (char c : line.text) {
        bool vowel = IsVowel(c);
        if (vowel && !inVowel) ++syllables;
        inVowel = vowel;
    }
    syllables = std::clamp(syllables, 1, 6);
    const bool female = line.voice.find("+f") != std::string::npos;
    // Pitch 50 leaves the base as it is and 60 steps make an octave: "en+f2" at 50 speaks at 210
    // Hz, and at 99 at about 370 Hz.
    const double basePitch = (female ? 210.0 : 115.0) * std::pow(2.0, (line.pitch - 50) / 60.0);
    // Treats the speed as syllables per minute, shortened by a tenth: 160 gives 0.3375 s each. The
    // floor of 80 also prevents a division by zero.
    const double syllableSeconds = std::clamp(60.0 / std::max(line.speed, 80) * 0.9, 0.12, 0.6);

    // Vowel formants (F1, F2) to cycle through, so the stand-in sounds like talk, not a tone.
    static constexpr double kFormants[][2] = {{730, 1090}, {530, 1840}, {570, 840}, {300, 2300}, {640, 1190}};
    Buffer out(Frames(syllables * syllableSeconds + 0.05), 0.0f);
    Oscillator glottis;
    Svf formant1, formant2;
    OnePole breath;
    breath.Set(3000);
    for (int s = 0; s < syllables; ++s) {
        // The modulus must equal the number of rows in kFormants.
        const auto& f = kFormants[rng.Next() % 5];
        formant1.Set(f[0], 6.0);
        formant2.Set(f[1], 8.0);
        const std::size_t start = Frames(s * syllableSeconds);
        // Only 85% of each slot is voiced; the rest is a gap that separates the syllables.
        const std::size_t length = Frames(syllableSeconds * 0.85);
        // The last syllable drops to 75% of its pitch, like the end of a sentence, the others only
        // to 95%.
        const double fall = s == syllables - 1 ? 0.75 : 0.95;
        for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
            double t = TimeOf(i) / (syllableSeconds * 0.85);
            double pitch = basePitch * (1.0 + (fall - 1.0) * t) * (1.0 + 0.01 * std::sin(2.0 * kPi * 5.0 * TimeOf(i)));
            double source = glottis.Saw(pitch) + 0.15 * breath.Low(rng.Bipolar());
            double voiced = formant1.Band(source) + 0.6 * formant2.Band(source);
            out[start + i] = static_cast<float>(out[start + i] + voiced * Window(t, 1.0, 0.2));
        }
    }
    return out;
}

}  // namespace soundgen
