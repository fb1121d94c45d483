#include "app/WindowRetry.h"

int NextMultisample(int multisample) {
    if (multisample > 15) return 4;
    if (multisample >= 4) return 1;
    if (multisample == 1) return 0;
    return multisample;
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
