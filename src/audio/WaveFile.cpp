/*
 * Turns WAVE bytes into a WaveData: ReadWave fetches the file under a size cap and hands it to
 * ParseWave, which checks it and copies out the samples. ChooseWaveFormat then maps a channel
 * count and bit depth to a format, whose frame size WaveFrameBytes gives. No state is kept between
 * calls.
 */
#include "audio/WaveFile.h"

#include <cstdio>
#include <cstring>

#include "platform/RegularFile.h"

namespace {
constexpr size_t HeaderBytes = 44;
// Our longest sound is a music loop of under a minute (a few megabytes); a
// file far beyond that is not a sound of ours, and is not read into memory.
constexpr size_t MaxWaveFileBytes = size_t(256) << 20;

uint32_t Read32(const unsigned char* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 128 or more would
    // overflow at << 24.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Read16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

void Refuse() { std::printf("this is not a valid WAVE file\n"); }
}  // namespace

bool ParseWave(const unsigned char* bytes, size_t length, WaveData& wave) {
    // The length test comes first, so the comparison and the fixed-offset reads below stay within
    // the buffer.
    if (length < HeaderBytes || std::memcmp(bytes, "RIFF", 4) != 0) {
        Refuse();
        return false;
    }
    WaveData read;
    read.channels = Read16(bytes + 22);
    uint32_t rate = Read32(bytes + 24);
    read.sampleRate = rate > 0x7fffffffu ? 0x7fffffff : int(rate);
    read.bitsPerSample = Read16(bytes + 34);
    uint32_t declared = Read32(bytes + 40);
    size_t available = length - HeaderBytes;
    // A 1000-byte file declaring 5000 yields 1000 - 44 = 956.
    read.byteCount = declared > available ? uint32_t(available) : declared;
    read.samples.assign(bytes + HeaderBytes, bytes + HeaderBytes + read.byteCount);
    wave = std::move(read);
    return true;
}

bool ReadWave(const std::string& path, WaveData& wave) {
    std::vector<unsigned char> bytes;
    std::string why;
    if (ReadRegularFile(path, MaxWaveFileBytes, bytes, &why) != FileReadResult::Read) {
        std::printf("could not read the WAVE file %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    return ParseWave(bytes.data(), bytes.size(), wave);
}

WaveFormat ChooseWaveFormat(int channels, int bitsPerSample) {
    // Any count but 1 becomes stereo, even 0 or 6.
    if (channels == 1) return bitsPerSample == 8 ? WaveFormat::Mono8 : WaveFormat::Mono16;
    return bitsPerSample == 8 ? WaveFormat::Stereo8 : WaveFormat::Stereo16;
}

int WaveFrameBytes(WaveFormat format) {
    switch (format) {
        case WaveFormat::Mono8:
            return 1;
        case WaveFormat::Mono16:
            return 2;
        case WaveFormat::Stereo8:
            return 2;
        case WaveFormat::Stereo16:
            return 4;
    }
    return 1;
}
