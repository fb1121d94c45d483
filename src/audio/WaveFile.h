#pragma once
// The game's own reader for its WAVE sounds. The header is read at the fixed
// offsets of the plain 44-byte layout our sounds are written with; files laid
// out differently are read at the same offsets and simply sound wrong.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct WaveData {
    std::vector<unsigned char> samples;  // the sample bytes, byteCount of them
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    uint32_t byteCount = 0;  // never more than the file holds after the header
};

// Reads a WAVE file whole. A file that cannot be read (missing, not a
// regular file, larger than 256 MB), is shorter than its 44-byte header or
// does not start with "RIFF" is refused with one line on standard output and
// leaves `wave` untouched. A byte count that claims more
// than the file holds is cut to what is there.
bool ReadWave(const std::string& path, WaveData& wave);

// The same rules applied to bytes already in memory (the file's whole content).
bool ParseWave(const unsigned char* bytes, size_t length, WaveData& wave);

// How OpenAL is to take the samples: by channel count and bit depth, the
// way the game has always chosen (anything but 8 bits counts as 16).
enum class WaveFormat { Mono8, Mono16, Stereo8, Stereo16 };

WaveFormat ChooseWaveFormat(int channels, int bitsPerSample);

// Bytes in one sample frame of that format.
int WaveFrameBytes(WaveFormat format);
