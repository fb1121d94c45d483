/*
 * Turns a series of BGRA canvases into an MP4 file through FFmpeg, reporting errors as exceptions.
 * The constructor opens the muxer, encoder and output file, writes the header, then prepares one
 * frame, one packet and a colour converter that later calls reuse. AddFrame converts a canvas,
 * stamps it with the next frame number and sends it to the encoder, and Drain moves whatever
 * packets are ready into the file. Finish must follow the last frame, because the destructor only
 * releases resources and writes neither the delayed packets nor the trailer.
 */
#include "movie/Encoder.h"

#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace assetgen::movie {

struct Mp4Writer::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int width = 0, height = 0;
    // Timestamp of the next frame, counted in units of 1/fps: at 30 fps, frame 45 is shown at 1.5
    // seconds.
    int64_t next = 0;
    bool finished = false;
    // Set once avio_open has succeeded, which tells the destructor that it has a file handle to
    // close.
    bool opened = false;
    std::string path;
};

namespace {
void Check(int err, const char* what) {
    // FFmpeg signals errors with negative values only; positive results, which
    // avformat_write_header can return, are successes.
    if (err < 0) {
        char buf[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(err, buf, sizeof buf);
        throw std::runtime_error(std::string(what) + ": " + buf);
    }
}

void Drain(AVCodecContext* codec, AVPacket* packet, AVFormatContext* format, AVStream* stream) {
    for (;;) {
        int err = avcodec_receive_packet(codec, packet);
        // EAGAIN means the encoder wants another frame first, EOF that a flush has handed out its
        // last packet; both end the loop normally.
        if (err == AVERROR(EAGAIN) || err == AVERROR_EOF) return;
        Check(err, "encoding a movie frame");
        if (packet->duration == 0) packet->duration = 1;  // one frame, so the file lasts to its last frame
        // The muxer may replace the stream's time base when the header is written, so ticks are
        // converted here. With a stream base of 1/15360 at 30 fps, frame 2 becomes 1024. The
        // duration is set beforehand because it is rescaled too.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        Check(av_interleaved_write_frame(format, packet), "writing a movie packet");
    }
}
}  // namespace

Mp4Writer::Mp4Writer(const std::filesystem::path& file, int width, int height, int fps) : s_(new State) {
    s_->width = width;
    s_->height = height;
    s_->path = file.string();
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    Check(avformat_alloc_output_context2(&s_->format, nullptr, "mp4", s_->path.c_str()), "opening the mp4 muxer");
    s_->format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* enc = avcodec_find_encoder_by_name("mpeg4");
    if (!enc) throw std::runtime_error("this FFmpeg has no mpeg4 encoder");
    s_->stream = avformat_new_stream(s_->format, nullptr);
    s_->codec = avcodec_alloc_context3(enc);
    if (!s_->stream || !s_->codec) throw std::runtime_error("out of memory opening the encoder");
    AVCodecContext* c = s_->codec;
    c->width = width;
    c->height = height;
    c->time_base = AVRational{1, fps};
    c->framerate = AVRational{fps, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = fps;
    // no B-frames: the game's player shows each frame as soon as the
    // decoder hands one back and stops at the end of the file
    c->max_b_frames = 0;
    c->thread_count = 1;
    c->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    // With the QSCALE flag this fixes the quantiser at 3 for the whole movie instead of aiming at
    // a bit rate.
    c->global_quality = FF_QP2LAMBDA * 3;
    // Has to be set before avcodec_open2, which then puts the codec headers in extradata for the
    // parameter copy below to pass to the muxer.
    if (s_->format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(c, enc, nullptr), "opening the mpeg4 encoder");
    Check(avcodec_parameters_from_context(s_->stream->codecpar, c), "copying the encoder settings");
    s_->stream->time_base = c->time_base;
    Check(avio_open(&s_->format->pb, s_->path.c_str(), AVIO_FLAG_WRITE), "creating the movie file");
    s_->opened = true;
    Check(avformat_write_header(s_->format, nullptr), "writing the movie header");

    s_->frame = av_frame_alloc();
    s_->packet = av_packet_alloc();
    if (!s_->frame || !s_->packet) throw std::runtime_error("out of memory for movie frames");
    s_->frame->format = AV_PIX_FMT_YUV420P;
    s_->frame->width = width;
    s_->frame->height = height;
    Check(av_frame_get_buffer(s_->frame, 0), "allocating a movie frame");
    s_->scaler = sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_YUV420P,
                                SWS_BICUBIC | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!s_->scaler) throw std::runtime_error("no colour converter for the movie");
}

Mp4Writer::~Mp4Writer() {
    if (s_->scaler) sws_freeContext(s_->scaler);
    if (s_->frame) av_frame_free(&s_->frame);
    if (s_->packet) av_packet_free(&s_->packet);
    if (s_->codec) avcodec_free_context(&s_->codec);
    if (s_->format) {
        // The handle is reached through the format context, so it is closed before that context is
        // freed.
        if (s_->opened) avio_closep(&s_->format->pb);
        avformat_free_context(s_->format);
    }
}

void Mp4Writer::AddFrame(const tk::Canvas& canvas) {
    if (s_->finished) throw std::runtime_error("movie already finished");
    if (canvas.width() != s_->width || canvas.height() != s_->height)
        throw std::runtime_error("movie frame has the wrong size");
    // The encoder may still hold a reference to the last picture's buffer; this gives the frame a
    // buffer of its own before sws_scale overwrites it.
    Check(av_frame_make_writable(s_->frame), "reusing a movie frame");
    const uint8_t* src[1] = {canvas.Pixels()};
    const int srcStride[1] = {canvas.Stride()};
    sws_scale(s_->scaler, src, srcStride, 0, s_->height, s_->frame->data, s_->frame->linesize);
    s_->frame->pts = s_->next++;
    Check(avcodec_send_frame(s_->codec, s_->frame), "sending a frame to the encoder");
    Drain(s_->codec, s_->packet, s_->format, s_->stream);
}

void Mp4Writer::Finish() {
    if (s_->finished) return;
    // A null frame starts the flush, after which the encoder accepts no more input.
    Check(avcodec_send_frame(s_->codec, nullptr), "flushing the encoder");
    Drain(s_->codec, s_->packet, s_->format, s_->stream);
    Check(av_write_trailer(s_->format), "finishing the movie file");
    s_->finished = true;
}

}  // namespace assetgen::movie
