// Any bytes at all given to the save reader: it may refuse them, but it
// must never read past them, and what it accepts must write back to the
// same bytes it read (up to the reserved tail and each prop's unused word,
// which the writer zeroes).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "save/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SaveRecord record;
    if (!ParseSave(data, size, record)) {
        if (record.Problem.empty()) std::abort();
        return 0;
    }
    if (!record.Problem.empty() || record.Picture.size() != SavePictureBytes) std::abort();
    if (record.Version != "Wraithly0.06") return 0;
    if (record.Awareness == IgnoredAwarenessValue) std::abort();

    SerialiseSave(record);
    // Everything up to the numbers is copied through unchanged.
    const size_t numbers = record.Buffer.size() - SaveTrailerBytes;
    if (size < record.Buffer.size()) std::abort();
    std::vector<uint8_t> expected(data, data + numbers);
    const size_t props = SaveVersionLength + 8 + SavedCellBytes * record.Cells.size() + 4;
    for (size_t k = 0; k < record.Props.size(); ++k) std::memset(&expected[props + k * SavedPropBytes + 4], 0, 4);
    if (std::memcmp(record.Buffer.data(), expected.data(), numbers) != 0) std::abort();
    SaveRecord again;
    if (!ParseSave(record.Buffer, again) || again.Cells != record.Cells || again.Props.size() != record.Props.size())
        std::abort();
    return 0;
}
