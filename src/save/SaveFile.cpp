/*
 * Writes a SaveRecord as one byte sequence and reads it back in the same order: version text, grid
 * size, cells, prop list, picture and closing numbers. SerialiseSave appends to the record's
 * Buffer through the Put helpers. ParseSave walks the bytes with a Reader and asks for a section's
 * full length before taking it. The two must change together, since apart from the prop list's
 * length nothing in the bytes marks where a section begins.
 */
#include "save/SaveFile.h"

#include <cstring>
#include <string>

namespace {

// ---- writing ----

void PutU32(std::vector<unsigned char>& out, uint32_t v) {
    // Lowest byte first, whatever the machine's own order: 513 is written as 1, 2, 0, 0.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void PutI32(std::vector<unsigned char>& out, int32_t v) { PutU32(out, static_cast<uint32_t>(v)); }
void PutDouble(std::vector<unsigned char>& out, double d) {
    uint64_t bits;
    // Copying the bits keeps the exact value, and does so without reading a double through an
    // integer pointer.
    std::memcpy(&bits, &d, sizeof bits);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}
// Overwrites four bytes already in the buffer, where PutU32 would append.
void StoreU32(unsigned char* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

// ---- reading ----

// A cursor that never reads past the end: every read first asks whether
// the bytes are there.
class Reader {
public:
    Reader(const unsigned char* bytes, size_t size) : bytes_(bytes), size_(size) {}
    // The reads don't check for themselves, so call this first. As long as that is done, at_ stays
    // within size_ and the subtraction cannot wrap.
    bool Has(uint64_t count) const { return count <= size_ - at_; }
    // count records of width bytes each, without multiplying into an overflow
    bool HasRecords(uint64_t count, size_t width) const { return count <= (size_ - at_) / width; }
    uint32_t U32() {
        uint32_t v = 0;
        // The widening to uint32_t comes before the shift, so a high top byte does not run into
        // the sign bit of an int.
        for (int i = 0; i < 4; ++i) v |= uint32_t{bytes_[at_ + i]} << (8 * i);
        at_ += 4;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    double Double() {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= uint64_t{bytes_[at_ + i]} << (8 * i);
        at_ += 8;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    // Returns a pointer into the caller's bytes, not a copy; it is good only while they live.
    const unsigned char* Take(size_t count) {
        const unsigned char* p = bytes_ + at_;
        at_ += count;
        return p;
    }

private:
    const unsigned char* bytes_;
    size_t size_;
    size_t at_ = 0;
};

// Returns false so that a check can report and leave in one statement.
bool Fail(SaveRecord& record, const std::string& why) {
    record.Problem = why;
    return false;
}

std::string CutShort(const char* section) {
    return std::string("The saved game is damaged: it ends in the middle of its ") + section + ".";
}

}  // namespace

void SerialiseSave(SaveRecord& record) {
    std::vector<unsigned char>& out = record.Buffer;
    out.clear();
    // 24 covers the twelve characters of the version, the width, the height and the prop list's
    // length. It only spares reallocations; a wrong sum would not change the file.
    out.reserve(24 + SavedCellBytes * record.Cells.size() + SavedPropBytes * record.Props.size() + SavePictureBytes +
                SaveTrailerBytes);
    out.insert(out.end(), SaveVersion06, SaveVersion06 + SaveVersionLength);
    PutI32(out, record.Width);
    PutI32(out, record.Height);
    for (const SavedCell& c : record.Cells) {
        PutI32(out, c.Tile);
        PutI32(out, c.RowWall);
        PutI32(out, c.ColWall);
        PutI32(out, c.ColDoor);
        PutI32(out, c.RowDoor);
    }
    // The length is in bytes, not props. A prop takes 4 + 4 + 8 + 8 = 24, so three props store 72.
    PutI32(out, static_cast<int32_t>(SavedPropBytes * record.Props.size()));
    for (const SavedProp& p : record.Props) {
        PutI32(out, p.TypeIndex);
        // A filler that ParseSave reads and drops; leaving it out would shift the coordinates that
        // follow.
        PutI32(out, 0);
        PutDouble(out, p.X);
        PutDouble(out, p.Y);
    }
    if (record.Picture.size() == SavePictureBytes) {
        out.insert(out.end(), record.Picture.begin(), record.Picture.end());
    } else {
        // One opaque black pixel of four bytes per step.
        for (size_t i = 0; i < SavePictureBytes; i += 4) out.insert(out.end(), {0, 0, 0, 255});
    }
    const size_t trailer = out.size();
    // Resize before taking addresses, as growing may move the buffer. Trailer bytes that no field
    // below fills stay zero.
    out.resize(trailer + SaveTrailerBytes, 0);
    StoreU32(&out[trailer], record.Energy);
    StoreU32(&out[trailer + 4], static_cast<uint32_t>(record.ReputationLevel));
    StoreU32(&out[trailer + 8], record.IntroducedTraits);
    StoreU32(&out[trailer + 12], record.Awareness);
    StoreU32(&out[trailer + 16], static_cast<uint32_t>(record.InGameTicks));
}

bool ParseSave(const unsigned char* bytes, size_t size, SaveRecord& record) {
    Reader in(bytes, size);
    if (!in.Has(SaveVersionLength)) return Fail(record, "The saved game is empty or too short to be a saved game.");
    const std::string version(reinterpret_cast<const char*>(in.Take(SaveVersionLength)), SaveVersionLength);
    const bool current = version == SaveVersion06;
    if (!current && version != SaveVersion05) return Fail(record, "This file is not a Wraithly saved game.");

    // Everything is read into a separate record, so a failure halfway leaves the caller's cells
    // and props alone.
    SaveRecord parsed;
    parsed.Name = record.Name;
    parsed.Version = version;

    if (!in.Has(8)) return Fail(record, CutShort("grid size"));
    parsed.Width = in.I32();
    parsed.Height = in.I32();
    if (parsed.Width < 0 || parsed.Height < 0)
        return Fail(record, "The saved game is damaged: its grid is " + std::to_string(parsed.Width) + " by " +
                                std::to_string(parsed.Height) + " cells.");
    // 64 bits: a damaged size must not wrap round into a small one.
    const uint64_t cells = uint64_t(uint32_t(parsed.Width)) * uint64_t(uint32_t(parsed.Height));
    // Checked before the resize, so a damaged size cannot ask for a huge block of memory. A grid
    // of 65536 by 65536 counts as 4294967296 cells here, where 32 bits would give 0.
    if (!in.HasRecords(cells, SavedCellBytes)) return Fail(record, CutShort("cells"));
    parsed.Cells.resize(cells);
    for (SavedCell& c : parsed.Cells) {
        c.Tile = in.I32();
        c.RowWall = in.I32();
        c.ColWall = in.I32();
        c.ColDoor = in.I32();
        c.RowDoor = in.I32();
    }

    if (!in.Has(4)) return Fail(record, CutShort("prop list"));
    const int32_t propBytes = in.I32();
    // A remainder would mean half a prop at the end: 72 bytes are three props, 70 are refused.
    if (propBytes < 0 || propBytes % int32_t(SavedPropBytes) != 0)
        return Fail(record, "The saved game is damaged: its prop list has a length of " + std::to_string(propBytes) +
                                " bytes.");
    if (!in.Has(uint64_t(propBytes))) return Fail(record, CutShort("props"));
    parsed.Props.resize(size_t(propBytes) / SavedPropBytes);
    for (SavedProp& p : parsed.Props) {
        p.TypeIndex = in.I32();
        in.I32();  // unused
        p.X = in.Double();
        p.Y = in.Double();
    }

    if (!in.Has(SavePictureBytes)) return Fail(record, CutShort("picture"));
    const unsigned char* picture = in.Take(SavePictureBytes);
    parsed.Picture.assign(picture, picture + SavePictureBytes);

    // The older version ends after the picture, so its record keeps the defaults for these
    // numbers.
    if (current) {
        if (!in.Has(SaveTrailerBytes)) return Fail(record, CutShort("numbers"));
        parsed.Energy = in.U32();
        parsed.ReputationLevel = in.I32();
        parsed.IntroducedTraits = in.U32();
        const uint32_t awareness = in.U32();
        // This one value stands for no awareness and is read as 0.
        parsed.Awareness = awareness == IgnoredAwarenessValue ? 0 : awareness;
        parsed.InGameTicks = in.I32();
    }

    // The caller's buffer is carried over first, because the next line replaces the whole record.
    parsed.Buffer = std::move(record.Buffer);
    record = std::move(parsed);
    return true;
}
