#pragma once
// The eight achievements and the connection to the user-statistics
// service. The game runs the same without the service, only without
// achievements.
#include <cstdint>

#include "platform/PlatformCallbacks.h"

struct AchievementEntry {
    int32_t id;             // position in the table
    const char* apiName;    // the name the service knows it by
    char displayName[128];  // from the service; the apiName until it answers
    char description[256];  // from the service; empty until it answers
    bool achieved;          // from the service
    int32_t icon;
};

enum AchievementIds : int {
    AchReachLevel4 = 0,
    AchScareOneHundred = 1,
    AchMeetVivian = 2,
    AchMeetGilda = 3,
    AchScareExorcist = 4,
    AchScareReporter = 5,
    AchScarePolice = 6,
    AchScareGhostHunter = 7,
    AchievementTableSize = 8,
};

extern AchievementEntry AchievementTable[AchievementTableSize];

class CSteamAchievements {
public:
    CSteamAchievements(AchievementEntry* table, int count);

    // Asks the service for the player's stats; the answer arrives through
    // OnUserStatsReceived.
    bool RequestStats();
    // Sets the achievement and stores the stats.
    bool SetAchievement(const char* apiName);

    void OnUserStatsReceived(UserStatsReceived_t* data);
    void OnUserStatsStored(UserStatsStored_t* data);
    void OnAchievementStored(UserAchievementStored_t* data);

    uint64_t gameId;
    AchievementEntry* achievements;
    int achievementCount;
    bool statsReady;

private:
    CCallback<CSteamAchievements, UserStatsReceived_t, false> callbackUserStatsReceived;
    CCallback<CSteamAchievements, UserStatsStored_t, false> callbackUserStatsStored;
    CCallback<CSteamAchievements, UserAchievementStored_t, false> callbackAchievementStored;
};

// The one achievements object; null when the service could not start.
extern CSteamAchievements* TheAchievements;

// Connects to the service once, before the window opens. Without the
// controller configuration "controller.vdf" in the working directory the
// game goes on without achievements. The result is for tests; the game
// does not look at it.
bool StartPlatformService();

// Runs the service's pending answers; the main loop calls it on passes
// whose tick index is not a multiple of 200.
void PumpPlatformCallbacks();

// Unlocks achievement `id` (AchievementIds). Does nothing before the stats
// have arrived, without the service, or for an id outside the table;
// unlocking twice is harmless.
void UnlockAchievement(int id);

// Ends the service and frees the achievements object. The game never does;
// tests use it to restart the service as a new run would.
void StopPlatformService();
