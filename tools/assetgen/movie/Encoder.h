#pragma once
// Writes frames drawn with cairo into an MP4 file with libavcodec's own
// "mpeg4" encoder (the mp4v video every FFmpeg can play back). Bit-exact
// flags keep the file identical from run to run on the same FFmpeg.
#include <filesystem>
#include <memory>

#include "toolkit/Toolkit.h"

namespace assetgen::movie {

class Mp4Writer {
public:
    Mp4Writer(const std::filesystem::path& file, int width, int height, int fps);
    ~Mp4Writer();
    Mp4Writer(const Mp4Writer&) = delete;
    Mp4Writer& operator=(const Mp4Writer&) = delete;

    // The canvas must be width x height.
    void AddFrame(const tk::Canvas& frame);
    // Flushes the encoder and writes the index; the file is complete after this.
    void Finish();

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace assetgen::movie
