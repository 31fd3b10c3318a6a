/*
 * Plays voices through a fixed pool of OpenAL sources created with the device. StartVoice takes a
 * source from the pool and attaches the clip's buffer, which is uploaded on first use and shared
 * by all voices of that clip; StopVoice returns the source, and EndFrame deletes buffers no longer
 * needed. Without a device, or when a voice cannot be started, no entry is made in _voices, so
 * later calls for that id find nothing and do nothing.
 */
#include "engine/audio_openal/OpenAlAudioBackend.h"

#include <al.h>
#include <alc.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/log/Log.h"

namespace engine {

namespace {

ALCdevice* Device(void* device) {
    return static_cast<ALCdevice*>(device);
}
ALCcontext* Context(void* context) {
    return static_cast<ALCcontext*>(context);
}

// Where OpenAL should put a voice, in its right-handed listener space (-Z ahead). Flat voices sit at the
// listener; placed ones are turned from straight ahead towards their direction by the blend. Distance
// plays no part: the engine has already applied the fall-off.
void PlacementFor(const VoiceParams& params, float out[3]) {
    out[0] = out[1] = out[2] = 0.0f;
    const Vector3 direction = params.listenerSpacePosition.Normalized();
    if (params.spatialBlend <= 0.0f || direction.SqrMagnitude() == 0.0f) return;
    const float blend = std::min(params.spatialBlend, 1.0f);
    // A sound directly to the right at blend 0.5 lies between (0, 0, 1) and (1, 0, 0), giving
    // about (0.71, 0, 0.71).
    Vector3 turned = Vector3::LerpUnclamped(Vector3::Forward(), direction, blend).Normalized();
    if (turned.SqrMagnitude() == 0.0f) turned = Vector3::Forward();  // exactly behind at a half blend
    out[0] = turned.x;
    out[1] = turned.y;
    // The engine looks along +Z and OpenAL along -Z, so the depth changes sign.
    out[2] = -turned.z;
}

}  // namespace

OpenAlAudioBackend::OpenAlAudioBackend(OpenAlSettings settings) {
    ALCdevice* device = alcOpenDevice(settings.deviceName.empty() ? nullptr : settings.deviceName.c_str());
    if (device == nullptr) {
        Log::Warning("Audio: no sound device could be opened; playing silently.");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Either failure must free what was already made. The members are set only after both steps
    // succeed, because StartVoice and the destructor take a null _context to mean there is no
    // device.
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        Log::Warning("Audio: the sound device could not be set up; playing silently.");
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        return;
    }
    _device = device;
    _context = context;
    if (const ALCchar* opened = alcGetString(device, ALC_DEVICE_SPECIFIER)) _deviceName = opened;
    alDistanceModel(AL_NONE);  // the engine computes the fall-off
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    // The first three numbers are the direction ahead, the last three the up direction.
    const ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListenerfv(AL_ORIENTATION, orientation);
    const int count = std::clamp(settings.maxSources, 1, 256);
    // Sources are made one at a time so that a device with fewer than requested still yields those
    // it could create.
    for (int i = 0; i < count; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        // Positions are relative to the listener, matching the listener-space placement from
        // PlacementFor.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        _freeSources.push_back(source);
    }
    Log::Info("Audio: playing through '" + _deviceName + "' with " + std::to_string(_freeSources.size()) + " voices.");
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (_context == nullptr) return;
    // OpenAL refuses to delete a buffer still attached to a source, so sources are stopped,
    // detached and deleted before the buffers. The context goes last, after it is no longer
    // current, as the calls above need it.
    for (auto& [id, voice] : _voices) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        _freeSources.push_back(voice.source);
    }
    _voices.clear();
    if (!_freeSources.empty()) alDeleteSources(static_cast<ALsizei>(_freeSources.size()), _freeSources.data());
    for (auto& [id, buffer] : _buffers) alDeleteBuffers(1, &buffer.name);
    _buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context(_context));
    alcCloseDevice(Device(_device));
}

bool OpenAlAudioBackend::CheckError(const char* operation) {
    // Reading the error also clears it, so each check covers the calls made since the previous
    // one.
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    if (!_errorLogged) {
        _errorLogged = true;
        Log::Warning(std::string("Audio: OpenAL refused ") + operation + " (error " + std::to_string(error) +
                     "); that sound is not heard.");
    }
    return false;
}

OpenAlAudioBackend::Buffer* OpenAlAudioBackend::BufferFor(const AudioClipPtr& clip) {
    if (auto it = _buffers.find(clip->Id()); it != _buffers.end()) return &it->second;
    Buffer buffer;
    buffer.clip = clip;
    alGenBuffers(1, &buffer.name);
    if (!CheckError("a new buffer")) return nullptr;
    const std::span<const std::int16_t> data = clip->Data();
    alBufferData(buffer.name, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
                 static_cast<ALsizei>(data.size_bytes()), clip->Frequency());
    if (!CheckError("the clip's data")) {
        // Nothing is stored for a failed upload, so the next voice of this clip tries again.
        alDeleteBuffers(1, &buffer.name);
        return nullptr;
    }
    return &_buffers.emplace(clip->Id(), buffer).first->second;
}

void OpenAlAudioBackend::Apply(std::uint32_t source, const VoiceParams& params) {
    float position[3];
    PlacementFor(params, position);
    alSourcef(source, AL_GAIN, std::max(params.gain, 0.0f));
    // OpenAL cannot hold a voice still at pitch 0; the smallest pitch it takes is close enough for a frame.
    alSourcef(source, AL_PITCH, std::clamp(params.pitch, 0.0001f, 3.0f));
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    alSource3f(source, AL_POSITION, position[0], position[1], position[2]);
}

void OpenAlAudioBackend::StartVoice(VoiceId id, const AudioClipPtr& clip, double offsetSeconds,
                                    const VoiceParams& params) {
    if (_context == nullptr || !clip || clip->IsEmpty()) return;
    if (_freeSources.empty()) {
        if (!_poolWarningLogged) {
            _poolWarningLogged = true;
            Log::Warning("Audio: more voices than the " + std::to_string(_voices.size()) +
                         " the device plays at once; extra voices are not heard.");
        }
        return;
    }
    // Fetched before a source is taken, so a failure here leaves the pool unchanged.
    Buffer* buffer = BufferFor(clip);
    if (buffer == nullptr) return;
    const ALuint source = _freeSources.back();
    _freeSources.pop_back();
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer->name));
    // Gain, pitch and placement are set before playing so that the first moment is already heard
    // correctly. The offset comes after the buffer is attached, since it refers to that buffer.
    Apply(source, params);
    alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(offsetSeconds, 0.0)));
    alSourcePlay(source);
    if (!CheckError("playing a voice")) {
        // Undoes the attachment and returns the source; the user count has not been raised yet, so
        // it needs no correction.
        alSourcei(source, AL_BUFFER, 0);
        _freeSources.push_back(source);
        return;
    }
    ++buffer->users;
    _voices[id] = VoiceSource{source, clip->Id()};
}

void OpenAlAudioBackend::UpdateVoice(VoiceId id, const VoiceParams& params) {
    if (auto it = _voices.find(id); it != _voices.end()) Apply(it->second.source, params);
}

void OpenAlAudioBackend::SetVoicePaused(VoiceId id, bool paused) {
    auto it = _voices.find(id);
    if (it == _voices.end()) return;
    if (paused) {
        alSourcePause(it->second.source);
    } else {
        ALint state = 0;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        // alSourcePlay on a playing or finished source would start it from the beginning, so only
        // a paused one is resumed.
        if (state == AL_PAUSED) alSourcePlay(it->second.source);
    }
}

void OpenAlAudioBackend::SeekVoice(VoiceId id, double offsetSeconds) {
    if (auto it = _voices.find(id); it != _voices.end()) {
        alSourcef(it->second.source, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(offsetSeconds, 0.0)));
    }
}

void OpenAlAudioBackend::StopVoice(VoiceId id) {
    auto it = _voices.find(id);
    if (it == _voices.end()) return;
    alSourceStop(it->second.source);
    // Detaching lets EndFrame delete the buffer later; the user count drops with it.
    alSourcei(it->second.source, AL_BUFFER, 0);
    _freeSources.push_back(it->second.source);
    if (auto buffer = _buffers.find(it->second.clipId); buffer != _buffers.end()) --buffer->second.users;
    _voices.erase(it);
}

void OpenAlAudioBackend::EndFrame() {
    for (auto it = _buffers.begin(); it != _buffers.end();) {
        // Both conditions matter: a buffer in use cannot be deleted, and one whose clip still
        // exists is kept so that playing it again needs no new upload.
        if (it->second.users <= 0 && it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.name);
            it = _buffers.erase(it);
        } else {
            ++it;
        }
    }
}

bool OpenAlAudioBackend::IsVoiceSounding(VoiceId id) const {
    auto it = _voices.find(id);
    if (it == _voices.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // This is the device's own view; a paused or finished source gives false even while the voice
    // is still in _voices.
    return state == AL_PLAYING;
}

}  // namespace engine
