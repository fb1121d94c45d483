/*
 * Keeps the table of simrun commands by name and turns argument text into numbers and grid cells.
 * SimrunCommand objects fill the table as they are constructed, and FindCommand reads it
 * afterwards. The parsers return false on bad text and leave the output argument untouched.
 */
#include "Commands.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "world/World.h"

namespace simrun {

namespace {
std::map<std::string, CommandEntry>& Table() {
    // Built on first use, so a SimrunCommand constructed during start-up in another source file
    // finds a ready map.
    static std::map<std::string, CommandEntry> table;
    return table;
}
}  // namespace

SimrunCommand::SimrunCommand(const CommandEntry& entry) {
    auto& table = Table();
    auto it = table.find(entry.name);
    // A real command wins over a placeholder, whatever the start-up order.
    if (it != table.end() && it->second.run != nullptr && entry.run == nullptr) return;
    table[entry.name] = entry;
}

const CommandEntry* FindCommand(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

bool ParseInt(const std::string& text, int& value) {
    // strtol reads no digits from an empty string and stops at its terminator, so it would pass
    // the check below as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < -2147483647L - 1 || v > 2147483647L) return false;
    value = static_cast<int>(v);
    return true;
}

bool ParseDouble(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0') return false;
    value = v;
    return true;
}

// Takes an index or "col,row": with a width of 40, "3,2" is 2 * 40 + 3 = 83.
bool ParseCell(const std::string& text, int& cell) {
    const int W = GameWorld.Width > 0 ? GameWorld.Width : GridSize;
    const int H = GameWorld.Height > 0 ? GameWorld.Height : GridSize;
    size_t comma = text.find(',');
    if (comma == std::string::npos) {
        int index;
        if (!ParseInt(text, index) || index < 0 || index >= W * H) return false;
        cell = index;
        return true;
    }
    int col, row;
    if (!ParseInt(text.substr(0, comma), col) || !ParseInt(text.substr(comma + 1), row)) return false;
    if (col < 0 || row < 0 || col >= W || row >= H) return false;
    cell = row * W + col;
    return true;
}

void PrintLine(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace simrun
