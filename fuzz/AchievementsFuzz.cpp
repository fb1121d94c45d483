// "Achievements.json" lives in the save folder, where a player, a tool or a
// bad disk may have changed it; it is read before the window opens, so a
// fault here ends every start. Whatever the text, the reader answers: on a
// refusal with a reason and the list it was given untouched, on success
// with the names the file holds (none of them empty).
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/LocalStatsService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, bool> achieved{{"kept", true}};
    std::string why;
    if (!ParseAchievementsText(text, achieved, why)) {
        if (why.empty()) std::abort();
        if (achieved.size() != 1 || !achieved.count("kept")) std::abort();
        return 0;
    }
    for (const auto& [name, unlocked] : achieved) {
        if (name.empty()) std::abort();
        (void)unlocked;
    }
    return 0;
}
