#pragma once
// Saved games to bytes and back. Pure functions on records and buffers:
// nothing here touches the running game or the disk.
#include <cstddef>
#include <vector>

#include "save/SaveRecord.h"

// Fills record.Buffer with the "Wraithly0.06" file of the record. A record
// without a complete picture gets a black one.
void SerialiseSave(SaveRecord& record);

// Reads a "Wraithly0.06" or "Wraithly0.05" file. Every section is read only
// when all of its bytes are there. On failure the record is left exactly as
// it was except for Problem, which says what is wrong; on success Problem
// is empty and Buffer is not touched. Width and Height may be anything the
// bytes hold; whether they fit the running game is ApplySave's question.
bool ParseSave(const unsigned char* bytes, size_t size, SaveRecord& record);
inline bool ParseSave(const std::vector<unsigned char>& bytes, SaveRecord& record) {
    return ParseSave(bytes.data(), bytes.size(), record);
}
