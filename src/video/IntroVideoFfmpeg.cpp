#include <GL/glew.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <string>

#include "app/Files.h"
#include "app/View.h"
#include "render/DrawHelpers.h"
#include "video/IntroVideo.h"

namespace {
struct VideoState {
    GLuint texture = 0;
    AVFormatContext* container = nullptr;
    const AVCodecParameters* streamCodecParameters = nullptr;
    AVCodecContext* decoderContext = nullptr;
    const AVCodec* decoder = nullptr;
    AVFrame* rgbFrame = nullptr;
    uint8_t* rgbBuffer = nullptr;
    AVFrame* decodedFrame = nullptr;
    AVPacket* packet = nullptr;
    int videoStreamIndex = -1;
    SwsContext* scaler = nullptr;
    bool alternate = false;

    // Set once every opening step has succeeded; a half-opened movie is
    // never decoded from.
    bool playing = false;
    // The file is read to its end and the decoder is handing out the
    // frames it still holds.
    bool draining = false;
    // The size and pixel format the RGB buffer and the scaler were made for.
    int rgbWidth = 0;
    int rgbHeight = 0;
    int scalerSourceFormat = AV_PIX_FMT_NONE;
};

VideoState Video;

struct VideoQuad {
    unsigned vertexArray = 0;
    unsigned buffer = 0;
    bool built = false;
};

VideoQuad Quad;

// Frees everything FFmpeg holds. The texture stays: it still shows the last
// frame, and a new movie reuses it.
void ReleaseDecoder() {
    sws_freeContext(Video.scaler);
    av_freep(&Video.rgbBuffer);
    av_frame_free(&Video.rgbFrame);
    av_frame_free(&Video.decodedFrame);
    av_packet_free(&Video.packet);
    avcodec_free_context(&Video.decoderContext);
    avformat_close_input(&Video.container);
    GLuint texture = Video.texture;
    Video = VideoState{};
    Video.texture = texture;
}

// Opening failed at some step: tell the player, and the intro is over.
void Abandon(const char* problem) {
    ShowProblem(problem);
    ReleaseDecoder();
}

// (Re)makes the RGB buffer and the scaler for frames of this size and
// format. A stream may change its picture size midway, so every frame is
// checked against what was made last.
bool PrepareRgbTarget(int width, int height, int sourceFormat) {
    if (width <= 0 || height <= 0 || sourceFormat == AV_PIX_FMT_NONE) return false;
    if (Video.scaler && width == Video.rgbWidth && height == Video.rgbHeight &&
        sourceFormat == Video.scalerSourceFormat)
        return true;
    sws_freeContext(Video.scaler);
    Video.scaler = nullptr;
    av_freep(&Video.rgbBuffer);
    Video.rgbWidth = Video.rgbHeight = 0;

    // Rows are packed without padding so the buffer uploads as it is.
    int size = av_image_get_buffer_size(AV_PIX_FMT_RGB24, width, height, 1);
    if (size <= 0) return false;
    Video.rgbBuffer = static_cast<uint8_t*>(av_malloc(size_t(size)));
    if (!Video.rgbBuffer) return false;
    av_image_fill_arrays(Video.rgbFrame->data, Video.rgbFrame->linesize, Video.rgbBuffer, AV_PIX_FMT_RGB24, width,
                         height, 1);
    Video.scaler = sws_getContext(width, height, AVPixelFormat(sourceFormat), width, height, AV_PIX_FMT_RGB24,
                                  SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!Video.scaler) return false;
    Video.rgbWidth = width;
    Video.rgbHeight = height;
    Video.scalerSourceFormat = sourceFormat;
    return true;
}

// The next picture into Video.decodedFrame; false at the end of the movie
// or on a read error. At the end of the file the decoder is asked for the
// frames it still holds back, so the last moments of the movie are shown.
bool DecodeNextFrame() {
    for (;;) {
        int received = avcodec_receive_frame(Video.decoderContext, Video.decodedFrame);
        if (received == 0) return true;
        if (received != AVERROR(EAGAIN) || Video.draining) return false;

        if (av_read_frame(Video.container, Video.packet) < 0) {
            Video.draining = true;
            avcodec_send_packet(Video.decoderContext, nullptr);
            continue;
        }
        if (Video.packet->stream_index == Video.videoStreamIndex) {
            // A damaged packet is skipped; the decoder picks up at the next one.
            avcodec_send_packet(Video.decoderContext, Video.packet);
        }
        av_packet_unref(Video.packet);
    }
}

// The 16 : 9 quad across the view's width, built from the width the view
// has when the first frame arrives.
void BuildQuad() {
    float w = float(ViewHalfWidth);
    float h = 0.5625f * w;
    const float vertices[16] = {-w, -h, 0, 1, -w, h, 0, 0, w, -h, 1, 1, w, h, 1, 0};
    UploadTexturedVertices(Quad.vertexArray, Quad.buffer, vertices, 16);
    glBindVertexArray(0);
    Quad.built = true;
}

void UploadRgbFrame() {
    glBindTexture(GL_TEXTURE_2D, Video.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, linear filtering would bleed the opposite edge of
    // the picture into the first and last rows and columns.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Three bytes a pixel: a row of an odd-width movie does not end on a
    // four-byte boundary.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, Video.rgbWidth, Video.rgbHeight, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 Video.rgbBuffer);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}
}  // namespace

void OpenIntroVideo() {
    std::string path = AssetPath("OpenVideo.mp4");
    ReleaseDecoder();
    Quad.built = false;

    if (avformat_open_input(&Video.container, path.c_str(), nullptr, nullptr) != 0) {
        Video.container = nullptr;
        return Abandon("Video Could Not Be Opened");
    }
    if (avformat_find_stream_info(Video.container, nullptr) < 0) return Abandon("Video File Stream Could Not Be Found");
    av_dump_format(Video.container, 0, path.c_str(), 0);

    for (unsigned i = 0; i < Video.container->nb_streams; ++i) {
        if (Video.container->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            Video.videoStreamIndex = int(i);
            break;
        }
    }
    if (Video.videoStreamIndex < 0) return Abandon("The Is No Video Stream");
    Video.streamCodecParameters = Video.container->streams[Video.videoStreamIndex]->codecpar;

    Video.decoder = avcodec_find_decoder(Video.streamCodecParameters->codec_id);
    if (!Video.decoder) return Abandon("Unsupported codec!");
    Video.decoderContext = avcodec_alloc_context3(Video.decoder);
    if (!Video.decoderContext || avcodec_parameters_to_context(Video.decoderContext, Video.streamCodecParameters) < 0)
        return Abandon("No Context!");
    if (avcodec_open2(Video.decoderContext, Video.decoder, nullptr) < 0) return Abandon("Could not open Codec!");

    Video.decodedFrame = av_frame_alloc();
    Video.rgbFrame = av_frame_alloc();
    Video.packet = av_packet_alloc();
    if (!Video.decodedFrame || !Video.rgbFrame || !Video.packet) return Abandon("Could not open Alloc Frame!");

    // The stream's own size and format; a movie that names none yet gets
    // its buffer and scaler with the first decoded frame.
    PrepareRgbTarget(Video.decoderContext->width, Video.decoderContext->height, Video.decoderContext->pix_fmt);
    Video.playing = true;
}

bool NextVideoFrame() {
    if (!Video.playing) return false;
    // Every second call only holds the picture: one preparation a tick
    // makes 30 pictures a second, whatever the movie's own rate.
    if (Video.alternate) {
        Video.alternate = false;
        return true;
    }
    Video.alternate = true;

    if (!Quad.built) BuildQuad();
    if (!Video.texture) glGenTextures(1, &Video.texture);

    if (!DecodeNextFrame()) {
        ReleaseDecoder();
        return false;
    }
    AVFrame* frame = Video.decodedFrame;
    if (PrepareRgbTarget(frame->width, frame->height, frame->format)) {
        sws_scale(Video.scaler, frame->data, frame->linesize, 0, frame->height, Video.rgbFrame->data,
                  Video.rgbFrame->linesize);
        UploadRgbFrame();
    }
    av_frame_unref(frame);
    return true;
}

void DrawVideoFrame() {
    if (!Quad.built) return;
    DrawTexturedStrip(Video.texture, Quad.vertexArray, 4);
}

unsigned IntroVideoTexture() { return Video.texture; }
