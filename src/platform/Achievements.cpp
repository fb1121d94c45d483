/*
 * Connects to the statistics service, mirrors its answers into AchievementTable and passes unlocks
 * on to it. StartPlatformService creates TheAchievements, whose constructor sets up the callbacks
 * and asks for the stats. The answers are delivered while callbacks are run, so
 * PumpPlatformCallbacks has to be called regularly. OnUserStatsReceived raises statsReady, and
 * until then unlocks are dropped, not queued.
 */
#include "platform/Achievements.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/LocalStatsService.h"

namespace {
// Until the service answers, an entry shows its apiName.
constexpr AchievementEntry InitialTable[AchievementTableSize] = {
    {0, "ACH_Reach_Level_4", "ACH_Reach_Level_4", "", false, 0},
    {1, "ACH_Scare_One_Hundred", "ACH_Scare_One_Hundred", "", false, 0},
    {2, "ACH_Meet_VIVIAN", "ACH_Meet_VIVIAN", "", false, 0},
    {3, "ACH_Meet_GILDA", "ACH_Meet_GILDA", "", false, 0},
    {4, "ACH_Scare_EXORCIST", "ACH_Scare_EXORCIST", "", false, 0},
    {5, "ACH_Scare_REPORTER", "ACH_Scare_REPORTER", "", false, 0},
    {6, "ACH_Scare_POLICE", "ACH_Scare_POLICE", "", false, 0},
    {7, "ACH_Scare_GHOSTHUNTER", "ACH_Scare_GHOSTHUNTER", "", false, 0},
};

void WarningToStderr(int severity, const char* text) { std::fprintf(stderr, "%s\n", text); }

// Copies a service text into a fixed field; a longer text is cut, and the
// field always ends with its terminator.
template <size_t N>
void CopyLimited(char (&field)[N], const char* text) {
    // The array size N counts the terminator, so displayName holds at most 127 characters. A null
    // text becomes an empty one, and the "%s" keeps percent signs in the text from being read as a
    // format.
    std::snprintf(field, N, "%s", text ? text : "");
}
}  // namespace

// Spelled out because an array cannot be initialized from another. A new achievement needs a line
// here as well as in InitialTable; without it the entry would be zeroed, with a null apiName.
AchievementEntry AchievementTable[AchievementTableSize] = {
    InitialTable[0], InitialTable[1], InitialTable[2], InitialTable[3],
    InitialTable[4], InitialTable[5], InitialTable[6], InitialTable[7],
};

CSteamAchievements* TheAchievements = nullptr;

CSteamAchievements::CSteamAchievements(AchievementEntry* table, int count)
    : gameId(0),
      achievements(table),
      achievementCount(count),
      statsReady(false),
      callbackUserStatsReceived(this, &CSteamAchievements::OnUserStatsReceived),
      callbackUserStatsStored(this, &CSteamAchievements::OnUserStatsStored),
      callbackAchievementStored(this, &CSteamAchievements::OnAchievementStored) {
    // The id must be set before the request, because the handlers drop answers that carry a
    // different one.
    if (ServiceUtils()) gameId = ServiceUtils()->GetAppID();
    RequestStats();
}

// True means only that the request was accepted; statsReady still waits for the answer. A player
// who is not logged on gets no request at all.
bool CSteamAchievements::RequestStats() {
    ServiceUserStatsInterface* stats = ServiceUserStats();
    ServiceUserInterface* user = ServiceUser();
    if (!stats || !user || !user->LoggedOn()) return false;
    return stats->RequestCurrentStats();
}

bool CSteamAchievements::SetAchievement(const char* apiName) {
    ServiceUserStatsInterface* stats = ServiceUserStats();
    if (!statsReady || !stats) return false;
    stats->SetAchievement(apiName);
    // The result is that of the storing step alone.
    return stats->StoreStats();
}

void CSteamAchievements::OnUserStatsReceived(UserStatsReceived_t* data) {
    // Answers can concern another game, so all three handlers compare the id first.
    if (data->gameId != gameId) return;
    if (data->result == ResultOk) {
        statsReady = true;
        ServiceUserStatsInterface* stats = ServiceUserStats();
        if (!stats) return;
        for (int i = 0; i < achievementCount; ++i) {
            AchievementEntry& entry = achievements[i];
            stats->GetAchievement(entry.apiName, &entry.achieved);
            CopyLimited(entry.displayName, stats->GetAchievementDisplayAttribute(entry.apiName, "name"));
            CopyLimited(entry.description, stats->GetAchievementDisplayAttribute(entry.apiName, "desc"));
        }
    } else {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "RequestStats - failed, %d\n", int(data->result));
        std::fputs(buffer, stdout);
        std::fflush(stdout);
    }
}

void CSteamAchievements::OnUserStatsStored(UserStatsStored_t* data) {
    if (data->gameId != gameId || data->result == ResultOk) return;
    std::printf("StatsStored - failed, %d\n", int(data->result));
    std::fflush(stdout);
}

void CSteamAchievements::OnAchievementStored(UserAchievementStored_t* data) {
    if (data->gameId != gameId) return;
    std::printf("Achievements Stored\n");
    std::fflush(stdout);
}

bool StartPlatformService() {
    // A second call finds the object and does not start the service again.
    if (TheAchievements) return true;
    if (!ServiceInit()) return false;
    ServiceClient()->SetWarningMessageHook(WarningToStderr);

    std::error_code ec;
    std::string directory = std::filesystem::current_path(ec).string();
    if (!ServiceController()->Init(directory + "/controller.vdf")) {
        std::fprintf(stderr, "SteamController()->Init() failed\n");
        std::fprintf(stderr, "Message: '%s', Detail: '%s'\n", "Fatal Error",
                     "Steam Controller Init failed. Is controller.vdf in the current working directory?\n");
        // No object is made on this path, so UnlockAchievement keeps returning at its first test.
        return false;
    }
    // Has to follow ServiceInit, since the constructor already talks to the service.
    TheAchievements = new CSteamAchievements(AchievementTable, AchievementTableSize);
    ServiceRunCallbacks();
    return true;
}

void PumpPlatformCallbacks() { ServiceRunCallbacks(); }

void UnlockAchievement(int id) {
    if (!TheAchievements || !TheAchievements->statsReady) return;
    // The id is checked before it indexes the table; 8, the table size, is the first one refused
    // at the top.
    if (id < 0 || id >= TheAchievements->achievementCount) return;
    TheAchievements->SetAchievement(TheAchievements->achievements[id].apiName);
}

void StopPlatformService() {
    // The object goes before the shutdown so that its callback members are destroyed while the
    // service still runs. Deleting null is harmless, so this also works when the start failed.
    delete TheAchievements;
    TheAchievements = nullptr;
    ServiceShutdown();
    // Restores the initial texts and clears the achieved flags, or a restarted service would begin
    // with the last run's answers.
    for (int i = 0; i < AchievementTableSize; ++i) AchievementTable[i] = InitialTable[i];
}
