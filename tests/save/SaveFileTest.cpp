// The save file as bytes: the layout written, what the reader accepts, and
// that damaged or short files are refused without touching the record.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "save/SaveFile.h"

namespace {

// Each byte is widened to unsigned before its shift, so a top byte of 128 or more cannot overflow
// a signed int. There is no bounds check: at + 3 must lie inside the buffer.
uint32_t U32At(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Overwrites four bytes in place, lowest first, to damage or alter a finished file. It never grows
// the buffer.
void PutU32At(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A 3 x 2 grid with two props: small enough to check byte by byte.
SaveRecord SmallRecord() {
    SaveRecord r;
    r.Width = 3;
    r.Height = 2;
    // The first four fields follow different rules, so swapped fields or cells show. Cell 4 is 5,
    // 40, -4, 104, 7, and the negative value tests the sign.
    for (int i = 0; i < 6; ++i) r.Cells.push_back({i + 1, 10 * i, -i, 100 + i, 7});
    // 0.1 has no exact binary form, so it compares equal only if the double is stored in full.
    r.Props = {{101, 12.5, -3.25}, {160, -1e6, 0.1}};
    r.Picture.resize(SavePictureBytes);
    // The cast keeps the low byte, which gives a pattern that repeats every 256 bytes; byte 1000
    // is 7000 mod 256 = 88.
    for (size_t i = 0; i < r.Picture.size(); ++i) r.Picture[i] = static_cast<unsigned char>(i * 7);
    r.Energy = 57;
    r.ReputationLevel = 3;
    // The top bit is set, so losing any end of the 32-bit value shows.
    r.IntroducedTraits = 0x80000005u;
    r.Awareness = 1234;
    r.InGameTicks = 98765;
    return r;
}

// Offsets for SmallRecord only. The header takes 20 bytes (version 12, width 4, height 4), six
// cells take 120 and the prop length 4, so props start at 144 and the picture at 192.
constexpr size_t PropsAt = 20 + 20 * 6 + 4;
constexpr size_t PictureAt = PropsAt + 2 * 24;
constexpr size_t TrailerAt = PictureAt + SavePictureBytes;

// Name, Version, Problem and Buffer are left out, because they describe the file or the last read
// and may differ between equal games.
void ExpectSameContent(const SaveRecord& a, const SaveRecord& b) {
    EXPECT_EQ(a.Width, b.Width);
    EXPECT_EQ(a.Height, b.Height);
    EXPECT_EQ(a.Cells, b.Cells);
    EXPECT_EQ(a.Props, b.Props);
    EXPECT_EQ(a.Picture, b.Picture);
    EXPECT_EQ(a.Energy, b.Energy);
    EXPECT_EQ(a.ReputationLevel, b.ReputationLevel);
    EXPECT_EQ(a.IntroducedTraits, b.IntroducedTraits);
    EXPECT_EQ(a.Awareness, b.Awareness);
    EXPECT_EQ(a.InGameTicks, b.InGameTicks);
}

}  // namespace

TEST(SaveFile, WritesEverySectionAtItsOffsetLittleEndian) {
    SaveRecord r = SmallRecord();
    SerialiseSave(r);
    const std::vector<unsigned char>& b = r.Buffer;
    // The trailer is 400 bytes: five 4-byte numbers and 380 reserved bytes. Stopping here on a
    // wrong size keeps the reads below inside the buffer.
    ASSERT_EQ(b.size(), TrailerAt + 400);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 12), "Wraithly0.06");
    EXPECT_EQ(U32At(b, 12), 3u);
    EXPECT_EQ(U32At(b, 16), 2u);
    // cell 4: Tile, RowWall, ColWall, ColDoor, RowDoor
    EXPECT_EQ(U32At(b, 20 + 4 * 20), 5u);
    EXPECT_EQ(U32At(b, 20 + 4 * 20 + 4), 40u);
    EXPECT_EQ(U32At(b, 20 + 4 * 20 + 8), uint32_t(-4));
    EXPECT_EQ(U32At(b, 20 + 4 * 20 + 12), 104u);
    EXPECT_EQ(U32At(b, 20 + 4 * 20 + 16), 7u);
    // The stored number is a length in bytes, not a count: two props of 24 bytes give 48.
    EXPECT_EQ(U32At(b, PropsAt - 4), 48u);
    EXPECT_EQ(U32At(b, PropsAt + 24), 160u);
    // A prop is its type, four zero bytes, then x at offset 8 and y at offset 16.
    EXPECT_EQ(U32At(b, PropsAt + 24 + 4), 0u);
    double y;
    std::memcpy(&y, &b[PropsAt + 16], 8);  // the machine is little-endian, like the file
    EXPECT_EQ(y, -3.25);
    EXPECT_EQ(b[PictureAt + 1000], static_cast<unsigned char>(1000 * 7));
    EXPECT_EQ(U32At(b, TrailerAt), 57u);
    EXPECT_EQ(U32At(b, TrailerAt + 4), 3u);
    EXPECT_EQ(U32At(b, TrailerAt + 8), 0x80000005u);
    EXPECT_EQ(U32At(b, TrailerAt + 12), 1234u);
    EXPECT_EQ(U32At(b, TrailerAt + 16), 98765u);
    for (size_t i = TrailerAt + 20; i < b.size(); ++i) ASSERT_EQ(b[i], 0) << "reserved byte " << i;
}

TEST(SaveFile, ReadsBackWhatItWrote) {
    SaveRecord written = SmallRecord();
    SerialiseSave(written);
    SaveRecord read;
    // The name is set beforehand to show that ParseSave leaves it alone.
    read.Name = "SaveGameC.map";
    ASSERT_TRUE(ParseSave(written.Buffer, read)) << read.Problem;
    ExpectSameContent(read, written);
    EXPECT_EQ(read.Version, "Wraithly0.06");
    EXPECT_EQ(read.Name, "SaveGameC.map");
    EXPECT_TRUE(read.Problem.empty());
}

TEST(SaveFile, RecordWithoutAPictureIsWrittenOpaqueBlack) {
    SaveRecord r = SmallRecord();
    r.Picture.clear();
    SerialiseSave(r);
    ASSERT_EQ(r.Buffer.size(), TrailerAt + 400);
    for (size_t i = PictureAt; i < TrailerAt; i += 4) {
        // In file order the bytes are 0, 0, 0, 255: black with full alpha.
        ASSERT_EQ(U32At(r.Buffer, i), 0xFF000000u) << "pixel at " << i;
    }
}

TEST(SaveFile, OlderVersionHasNoNumbersAndLoadsWithZeros) {
    SaveRecord r = SmallRecord();
    SerialiseSave(r);
    // The 0.05 layout ends with the picture, so dropping the trailer and changing the version text
    // makes a valid older file.
    std::vector<unsigned char> old(r.Buffer.begin(), r.Buffer.begin() + TrailerAt);
    std::memcpy(old.data(), "Wraithly0.05", 12);
    SaveRecord read;
    ASSERT_TRUE(ParseSave(old, read)) << read.Problem;
    EXPECT_EQ(read.Version, "Wraithly0.05");
    EXPECT_EQ(read.Cells, r.Cells);
    EXPECT_EQ(read.Props, r.Props);
    EXPECT_EQ(read.Picture, r.Picture);
    EXPECT_EQ(read.Energy, 0u);
    EXPECT_EQ(read.ReputationLevel, 0);
    EXPECT_EQ(read.Awareness, 0u);
    EXPECT_EQ(read.IntroducedTraits, 0u);
    EXPECT_EQ(read.InGameTicks, 0);
}

TEST(SaveFile, TheMagicAwarenessValueIsIgnoredAndItsNeighboursAreNot) {
    for (auto [stored, expected] :
         {std::pair{234567890u, 0u}, std::pair{234567891u, 234567891u}, std::pair{234567889u, 234567889u}}) {
        SaveRecord r = SmallRecord();
        SerialiseSave(r);
        // Patches the stored Awareness, the fourth number of the trailer. The neighbours one below
        // and one above show that only the exact value is dropped.
        PutU32At(r.Buffer, TrailerAt + 12, stored);
        SaveRecord read;
        ASSERT_TRUE(ParseSave(r.Buffer, read));
        EXPECT_EQ(read.Awareness, expected) << stored;
    }
}

TEST(SaveFile, FilesCutShortAnywhereAreRefusedAndTheRecordKeepsItsContent) {
    SaveRecord full = SmallRecord();
    SerialiseSave(full);
    // Every section boundary, and one byte short of and past each.
    const size_t boundaries[] = {0, 12, 16, 20, PropsAt - 4, PropsAt, PictureAt, TrailerAt, TrailerAt + 20};
    // For boundary 0, b - 1 wraps round to the largest size_t, and the size test below discards
    // it.
    std::vector<size_t> cuts;
    for (size_t b : boundaries)
        for (size_t c : {b - 1, b, b + 1})
            if (c < full.Buffer.size()) cuts.push_back(c);
    cuts.push_back(full.Buffer.size() - 1);

    for (size_t cut : cuts) {
        // Starts from a filled record, so a parser that stored sections before finding the cut
        // would be caught by the comparison.
        SaveRecord read = SmallRecord();
        read.Name = "SaveGameA.map";
        std::vector<unsigned char> shorter(full.Buffer.begin(), full.Buffer.begin() + long(cut));
        EXPECT_FALSE(ParseSave(shorter, read)) << "cut at " << cut;
        EXPECT_FALSE(read.Problem.empty()) << "cut at " << cut;
        ExpectSameContent(read, SmallRecord());
        EXPECT_EQ(read.Name, "SaveGameA.map");
    }
    // An older file is only as long as its picture; the same cut in it fails.
    std::vector<unsigned char> old(full.Buffer.begin(), full.Buffer.begin() + TrailerAt - 1);
    std::memcpy(old.data(), "Wraithly0.05", 12);
    SaveRecord read;
    EXPECT_FALSE(ParseSave(old, read));
}

TEST(SaveFile, DamagedHeadersAreRefusedWithoutReadingPastTheEnd) {
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    const Case cases[] = {
        {"negative width", 12, uint32_t(-3)},
        {"negative height", 16, 0x80000000u},
        {"a grid too large to multiply in 32 bits", 12, 0x7FFFFFFFu},
        {"more cells than the file holds", 16, 200000},
        {"a negative prop length", PropsAt - 4, uint32_t(-24)},
        {"a prop length that is not whole props", PropsAt - 4, 25},
        {"props running past the end", PropsAt - 4, 24 * 100000},
    };
    for (const Case& c : cases) {
        SaveRecord r = SmallRecord();
        SerialiseSave(r);
        PutU32At(r.Buffer, c.offset, c.value);
        // This case needs both sides large. In 32 bits 0x7FFFFFFF squared wraps to 1, which would
        // pass for a one-cell grid.
        if (c.offset == 12 && c.value == 0x7FFFFFFFu) PutU32At(r.Buffer, 16, 0x7FFFFFFFu);
        SaveRecord read;
        EXPECT_FALSE(ParseSave(r.Buffer, read)) << c.what;
        EXPECT_FALSE(read.Problem.empty()) << c.what;
        EXPECT_TRUE(read.Cells.empty()) << c.what;
    }
}

TEST(SaveFile, OnlyTheTwoKnownVersionsAreRead) {
    for (const char* version : {"Wraithly0.07", "wraithly0.06", "Wraithly0.6 ", "\0raithly0.06"}) {
        SaveRecord r = SmallRecord();
        SerialiseSave(r);
        // Copies by count, not up to a terminator, so the version that begins with a zero byte
        // goes in whole.
        std::memcpy(r.Buffer.data(), version, 12);
        SaveRecord read;
        EXPECT_FALSE(ParseSave(r.Buffer, read)) << version;
        EXPECT_EQ(read.Problem, "This file is not a Wraithly saved game.");
    }
}
