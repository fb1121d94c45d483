// WAVE sounds come from the asset folder and from mods. Refused bytes leave
// the wave untouched; accepted bytes never claim more samples than the file
// holds after its header.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "audio/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WaveData wave;
    wave.channels = -3;
    if (!ParseWave(data, size, wave)) {
        if (wave.channels != -3 || !wave.samples.empty()) std::abort();
        return 0;
    }
    if (size < 44 || wave.byteCount > size - 44 || wave.samples.size() != wave.byteCount || wave.sampleRate < 0 ||
        (wave.byteCount > 0 && std::memcmp(wave.samples.data(), data + 44, wave.byteCount) != 0))
        std::abort();
    const WaveFormat format = ChooseWaveFormat(wave.channels, wave.bitsPerSample);
    if (WaveFrameBytes(format) < 1) std::abort();
    return 0;
}
