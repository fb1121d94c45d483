/*
 * Runs ReadWave on sound files written by sox, and on copies that are cut or patched byte by byte,
 * then checks the returned record and what was printed to stdout. Each test works in a scratch
 * directory that the fixture makes and removes. Files get there through Sox or Write, and Bytes
 * fetches them back for altering or comparing. The expected samples come either from sox's
 * headerless output or from the file's own bytes after offset 44, so sox must be runnable from the
 * shell.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/WaveFile.h"
#include "support/StandInFifo.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {
class WaveFileTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        // The process id keeps test programs running at once apart. Tests within one process share
        // the path, and TearDown empties it between them.
        dir = fs::temp_directory_path() / ("wraithly_wave_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // sox is the outside encoder the game's reader has to agree with.
    void Sox(const std::string& arguments) const {
        // sox's own messages are dropped, so a failure shows the command line instead.
        std::string command = "sox " + arguments + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    static std::vector<unsigned char> Bytes(const std::string& path) {
        // A file that cannot be opened gives an empty vector, not an error.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void Write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        std::ofstream out(Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Writes the value low byte first, as RIFF stores numbers: 1000000 is 0x000F4240 and becomes
    // 40 42 0F 00. The vector is not grown, so at + 4 must not pass its end.
    static void Put32(std::vector<unsigned char>& bytes, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = static_cast<unsigned char>(value >> (8 * i));
    }

    // Reads a file that must be refused: false, the one line on stdout, and
    // the caller's record left as it was.
    void ExpectRefused(const std::string& name) {
        WaveData wave;
        // A marker no header here would supply: a reader that filled in the record before refusing
        // the file would overwrite it.
        wave.channels = 7;
        testing::internal::CaptureStdout();
        bool read = ReadWave(Path(name), wave);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(read) << name;
        EXPECT_EQ(out, "this is not a valid WAVE file\n") << name;
        EXPECT_EQ(wave.channels, 7) << name;
        EXPECT_TRUE(wave.samples.empty()) << name;
    }
};
}  // namespace

TEST_F(WaveFileTest, ReadsWhatSoxWrites) {
    struct Case {
        const char* options;
        int channels;
        int rate;
        int bits;
    };
    const Case cases[] = {
        {"-r 22050 -c 1 -b 16", 1, 22050, 16},
        {"-r 44100 -c 2 -b 16", 2, 44100, 16},
        {"-r 8000 -c 2 -b 8", 2, 8000, 8},
    };
    for (const Case& c : cases) {
        std::string wav = Path("sox.wav"), raw = Path("sox.raw");
        Sox(std::string("-n ") + c.options + " " + wav + " synth 0.05 sine 440");
        // sox's own view of the samples, without any header.
        Sox(wav + " -t raw " + raw);
        WaveData wave;
        ASSERT_TRUE(ReadWave(wav, wave)) << c.options;
        EXPECT_EQ(wave.channels, c.channels) << c.options;
        EXPECT_EQ(wave.sampleRate, c.rate) << c.options;
        EXPECT_EQ(wave.bitsPerSample, c.bits) << c.options;
        std::vector<unsigned char> expected = Bytes(raw);
        // Without this, two empty results would compare equal and prove nothing.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(wave.byteCount, expected.size()) << c.options;
        EXPECT_EQ(wave.samples, expected) << c.options;
    }
}

TEST_F(WaveFileTest, RefusesShortAndForeignFiles) {
    std::string wav = Path("ok.wav");
    Sox("-n -r 22050 -c 1 -b 16 " + wav + " synth 0.01 sine 440");
    std::vector<unsigned char> bytes = Bytes(wav);

    // One byte short of the 44-byte header. Exactly 44 bytes is accepted, as header_only.wav shows
    // in the next test.
    Write("header_cut.wav", std::vector<unsigned char>(bytes.begin(), bytes.begin() + 43));
    Write("empty.wav", {});
    std::vector<unsigned char> foreign = bytes;
    foreign[3] = 'X';  // "RIFX": a big-endian file the game never reads
    Write("rifx.wav", foreign);

    ExpectRefused("header_cut.wav");
    ExpectRefused("empty.wav");
    ExpectRefused("rifx.wav");

    testing::internal::CaptureStdout();
    WaveData wave;
    EXPECT_FALSE(ReadWave(Path("missing.wav"), wave));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("missing.wav"), std::string::npos);

    // A FIFO named like a sound (a mod may ship anything) is refused at once.
    StandInFifo fifo(Path("piped.wav"));
    ASSERT_TRUE(fifo.made());
    testing::internal::CaptureStdout();
    // Starts as true so that the false below can only come from the call.
    bool read = true;
    // Opening a FIFO to read normally waits for a writer, so the time limit tells a prompt refusal
    // from a blocked open.
    EXPECT_LT(MillisecondsFor([&] { read = ReadWave(Path("piped.wav"), wave); }), 500.0);
    EXPECT_FALSE(read);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("not a regular file"), std::string::npos);
}

TEST_F(WaveFileTest, ByteCountIsCutToWhatTheFileHolds) {
    std::string wav = Path("ok.wav");
    Sox("-n -r 22050 -c 1 -b 16 " + wav + " synth 0.01 sine 440");
    std::vector<unsigned char> bytes = Bytes(wav);
    const size_t held = bytes.size() - 44;

    struct Case {
        const char* name;
        size_t keep;       // bytes of the file kept
        uint32_t claimed;  // byte count written at offset 40
        size_t expected;
    };
    // The smaller of the claimed count and the bytes after the header wins. truncated.wav keeps
    // 145 bytes, so 145 - 44 = 101 are read, an odd count that is not rounded to whole 16-bit
    // samples. The claim 0xffffffff would turn negative as a signed number or wrap if 44 were
    // added in 32 bits.
    const Case cases[] = {
        {"lies.wav", bytes.size(), 1000000u, held},       {"huge.wav", bytes.size(), 0xffffffffu, held},
        {"truncated.wav", 44 + 101, uint32_t(held), 101}, {"header_only.wav", 44, uint32_t(held), 0},
        {"shorter_claim.wav", bytes.size(), 10u, 10},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> file(bytes.begin(), bytes.begin() + std::ptrdiff_t(c.keep));
        // Patched after the cut; even the shortest file, 44 bytes, still holds offsets 40 to 43.
        Put32(file, 40, c.claimed);
        Write(c.name, file);
        WaveData wave;
        ASSERT_TRUE(ReadWave(Path(c.name), wave)) << c.name;
        EXPECT_EQ(wave.byteCount, c.expected) << c.name;
        EXPECT_EQ(wave.samples,
                  std::vector<unsigned char>(file.begin() + 44, file.begin() + 44 + std::ptrdiff_t(c.expected)))
            << c.name;
    }
}

TEST_F(WaveFileTest, OtherLayoutsAreReadAtTheFixedOffsets) {
    // A LIST chunk between "fmt " and "data": offset 36 now holds "LIST" and
    // offset 40 its size, so the "samples" are the chunk's own bytes.
    std::string wav = Path("plain.wav");
    Sox("-n -r 22050 -c 1 -b 16 " + wav + " synth 0.01 sine 440");
    std::vector<unsigned char> bytes = Bytes(wav);
    // The s suffix keeps the embedded zeros, which a plain C string would end at. The text is 22
    // bytes: two four-letter tags, a four-byte size of 10, and those 10 bytes.
    const std::string info = "INFOISFT\x0a\0\0\0wraithly\0\0"s;
    std::vector<unsigned char> chunk = {'L', 'I', 'S', 'T', 0, 0, 0, 0};
    Put32(chunk, 4, uint32_t(info.size()));
    chunk.insert(chunk.end(), info.begin(), info.end());
    // The first 36 bytes are the 12-byte RIFF header and the 24-byte "fmt " chunk, so the new
    // chunk's size lands at offset 40 and its content at 44.
    std::vector<unsigned char> listed(bytes.begin(), bytes.begin() + 36);
    listed.insert(listed.end(), chunk.begin(), chunk.end());
    listed.insert(listed.end(), bytes.begin() + 36, bytes.end());
    Write("listed.wav", listed);

    WaveData wave;
    ASSERT_TRUE(ReadWave(Path("listed.wav"), wave));
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.sampleRate, 22050);
    EXPECT_EQ(wave.bitsPerSample, 16);
    EXPECT_EQ(wave.byteCount, info.size());
    EXPECT_EQ(wave.samples, std::vector<unsigned char>(info.begin(), info.end()));

    // sox writes an extended format header for 24-bit, three-channel sound;
    // offset 40 then falls on its channel mask, which is 0 here.
    std::string wide = Path("wide.wav");
    Sox("-n -r 48000 -c 3 -b 24 " + wide + " synth 0.01 sine 440");
    // The record still holds the previous result, so the values below also show that a second read
    // replaces it.
    ASSERT_TRUE(ReadWave(wide, wave));
    EXPECT_EQ(wave.channels, 3);
    EXPECT_EQ(wave.sampleRate, 48000);
    EXPECT_EQ(wave.bitsPerSample, 24);
    EXPECT_EQ(wave.byteCount, 0u);
}
