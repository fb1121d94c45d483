/*
 * Turns trait numbers and reputation levels reported by the game into achievement unlocks, with
 * the scare count as its only state.
 */
#include "platform/AchievementPoints.h"

#include "platform/Achievements.h"

int ScareCount = 0;

namespace {
// Trait numbers of the sprite definitions that earn achievements.
enum : int {
    TraitPolice = 1,
    TraitExorcist = 4,
    TraitReporter = 5,
    TraitGilda = 9,
    TraitVivian = 13,
    TraitGhostHunter = 17,
};
}  // namespace

void CountTraitScare(int trait) {
    ScareCount += 1;
    // Tested with >= because an unlock is dropped until the stats have arrived: if scare 100 comes
    // too early, scare 101 asks again.
    if (ScareCount >= 100) UnlockAchievement(AchScareOneHundred);
    switch (trait) {
        case TraitPolice:
            UnlockAchievement(AchScarePolice);
            break;
        case TraitExorcist:
            UnlockAchievement(AchScareExorcist);
            break;
        case TraitReporter:
            UnlockAchievement(AchScareReporter);
            break;
        case TraitGhostHunter:
            UnlockAchievement(AchScareGhostHunter);
            break;
        default:
            break;
    }
}

void UnlockForSpawnedVisitor(int trait) {
    if (trait == TraitGilda) UnlockAchievement(AchMeetGilda);
    if (trait == TraitVivian) UnlockAchievement(AchMeetVivian);
}

void UnlockForReputationLevel(int newLevel) {
    // Needs a report of exactly 4; a call with 5 unlocks nothing.
    if (newLevel == 4) UnlockAchievement(AchReachLevel4);
}
