/*
 * Tries to open the window with ever fewer samples, running the optional video reset after each
 * failure, the last one included, and leaves the caller's count at the value tried last.
 */
#include "app/WindowRetry.h"

#include <cstring>

#include "app/Files.h"

// An unchanged answer is the signal to stop. Counts from 4 to 15 go straight to 1, so 8 is
// followed by 1 and then 0.
int NextMultisample(int multisample) {
    if (multisample > 15) return 4;
    if (multisample >= 4) return 1;
    if (multisample == 1) return 0;
    return multisample;
}

bool IsSoftwareRenderer(const char* rendererName) {
    if (rendererName == nullptr) return false;
    // The words are looked for anywhere in the name, with case counting, because drivers add
    // versions and other details around them.
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(rendererName, word) != nullptr) return true;
    return false;
}

bool DropMultisampling(int multisample, bool chosenByPlayer, const char* rendererName) {
    return multisample > 0 && !chosenByPlayer && IsSoftwareRenderer(rendererName);
}

bool CreateWindowWithRetries(const WindowAttempts& attempts, int& multisample, std::vector<int>* tried) {
    for (;;) {
        if (tried) tried->push_back(multisample);
        if (attempts.attempt(multisample)) return true;
        if (attempts.resetVideo) attempts.resetVideo();
        int next = NextMultisample(multisample);
        // Counts that cannot be lowered further (0, 2, 3) would repeat the
        // same failing attempt forever.
        if (next == multisample) return false;
        multisample = next;
    }
}

const std::string& WindowIconPath() {
    static const std::string path = AssetPath("Icon.png");
    return path;
}
