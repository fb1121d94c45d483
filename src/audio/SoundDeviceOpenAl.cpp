/*
 * Carries out the sound rules' operations with OpenAL calls and looks after the one device and
 * context they run on. Every opening goes through StartContext, which makes the context current
 * before it installs the driver table, so calls through the table find a context to work on.
 * Failed clears up a half-finished opening. Closing runs in reverse order: sounds, driver,
 * context, device.
 */
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <climits>
#include <cstdio>

#include "audio/Sound.h"
#include "audio/SoundDevice.h"
#include "audio/SoundDriver.h"

namespace {
ALCdevice* Device = nullptr;
ALCcontext* Context = nullptr;
bool Loopback = false;
LPALCRENDERSAMPLESSOFT RenderSamples = nullptr;

unsigned NewBuffer() {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    return buffer;
}

ALenum FormatOf(WaveFormat format) {
    switch (format) {
        case WaveFormat::Mono8: return AL_FORMAT_MONO8;
        case WaveFormat::Mono16: return AL_FORMAT_MONO16;
        case WaveFormat::Stereo8: return AL_FORMAT_STEREO8;
        case WaveFormat::Stereo16: return AL_FORMAT_STEREO16;
    }
    return AL_FORMAT_MONO16;
}

void FillBuffer(unsigned buffer, WaveFormat format, const void* samples, size_t byteCount, int sampleRate) {
    // OpenAL takes the size as a signed int, so a larger count is cut to 2147483644, the highest
    // multiple of 4 that fits. Four bytes is the largest frame (Stereo16), so the cut never splits
    // a frame in any of the four formats.
    if (byteCount > size_t(INT_MAX)) byteCount = size_t(INT_MAX) - size_t(INT_MAX) % 4;
    alBufferData(buffer, FormatOf(format), samples, ALsizei(byteCount), sampleRate);
}

void DeleteBuffer(unsigned buffer) {
    ALuint name = buffer;
    alDeleteBuffers(1, &name);
}

unsigned NewSource() {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) return 0;
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
    alSourcei(source, AL_LOOPING, AL_TRUE);
    return source;
}

void DeleteSource(unsigned source) {
    ALuint name = source;
    alDeleteSources(1, &name);
}

void AttachBuffer(unsigned source, unsigned buffer) { alSourcei(source, AL_BUFFER, ALint(buffer)); }

void SetLooping(unsigned source, bool looping) { alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE); }

void SetGain(unsigned source, float gain) { alSourcef(source, AL_GAIN, gain); }

void Play(unsigned source) { alSourcePlay(source); }

void Stop(unsigned source) { alSourceStop(source); }

bool IsPlaying(unsigned source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Reading the error also clears it, so one fault is reported once, under the label of the first
// check that follows it.
bool CheckErrors(const char* label) {
    ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    const ALchar* text = alGetString(error);
    std::printf("There was an Error at %s the number was %i with %s\n\n", label, int(error), text ? text : "");
    return false;
}

// Filled by position, so the order must match SoundDriver's fields. Play and Stop, or the two
// delete functions, have the same signature and could be swapped without a compile error.
const SoundDriver OpenAlDriver{NewBuffer, FillBuffer, DeleteBuffer, NewSource,  DeleteSource, AttachBuffer,
                               SetLooping, SetGain,   Play,         Stop,      IsPlaying,    CheckErrors};

bool StartContext(const ALCint* attributes) {
    Context = alcCreateContext(Device, attributes);
    if (!Context || !alcMakeContextCurrent(Context)) {
        // The context has to go before Failed closes the device, since OpenAL will not close a
        // device that still has one.
        if (Context) alcDestroyContext(Context);
        Context = nullptr;
        return false;
    }
    alcProcessContext(Context);
    // Drops any error left from the set-up, so the first CheckErrors reports only what came after.
    alGetError();
    InstallSoundDriver(&OpenAlDriver);
    return true;
}

int Failed() {
    if (Device) alcCloseDevice(Device);
    Device = nullptr;
    std::fprintf(stderr, "failed to open sound device\n");
    return -1;
}
}  // namespace

int OpenSoundDevice() {
    const ALCchar* name = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    std::printf("using default device: %s\n", name ? name : "");
    return OpenNamedSoundDevice(name);
}

int OpenNamedSoundDevice(const char* deviceName) {
    // An open device is kept and counts as success; the requested name is then ignored.
    if (Device) return 0;
    Device = alcOpenDevice(deviceName);
    if (!Device) return Failed();
    Loopback = false;
    return StartContext(nullptr) ? 0 : Failed();
}

int OpenLoopbackSoundDevice(int sampleRate) {
    if (Device) return 0;
    // Loopback is an extension, so both entry points are looked up at run time; if either is
    // missing, the opening fails before a device exists.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    RenderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !RenderSamples) return Failed();
    Device = open(nullptr);
    if (!Device) return Failed();
    // Pairs of key and value closed by a 0. Stereo and float must agree with RenderLoopbackSound,
    // whose caller provides two floats a frame: 512 frames fill 1024 floats.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, 0};
    if (!StartContext(attributes)) return Failed();
    Loopback = true;
    return 0;
}

bool RenderLoopbackSound(float* interleaved, int frames) {
    if (!Device || !Loopback || !RenderSamples) return false;
    RenderSamples(Device, interleaved, frames);
    return true;
}

void CloseSoundDevice() {
    // Must come first: releasing voices and buffers needs the driver still installed and its
    // context current.
    ResetSound();
    InstallSoundDriver(nullptr);
    if (Context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Context);
    }
    if (Device) alcCloseDevice(Device);
    Context = nullptr;
    Device = nullptr;
    Loopback = false;
}
