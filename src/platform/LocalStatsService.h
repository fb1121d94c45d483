#pragma once
// The user-statistics service, played locally. It answers as a logged-on
// user, delivers every answer on the next callback pump, and keeps the
// unlocked achievements in SaveFiles/Achievements.json so that they survive
// restarts. The achievements code talks to it only through the operations
// below, the same ones a hosted service would offer.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/PlatformCallbacks.h"

// The application id the service knows Wraithly by.
constexpr uint32_t WraithlyAppId = 2080;

// The file the unlocked achievements live in, inside the save directory.
extern const char* const AchievementsFileName;

// Reads the text of an achievements file into name -> unlocked. False, with
// the reason, when it is not JSON (or nests too deep for the reader) or has
// no "Achievements" list; `achieved` is then untouched.
bool ParseAchievementsText(const std::string& text, std::map<std::string, bool>& achieved, std::string& why);

// Starts the service; false when it cannot be used.
bool ServiceInit();

// Forgets every registration, queued answer and loaded statistic, as if the
// process had ended. The game never calls it; tests restart the service
// with it.
void ServiceShutdown();

// Runs the handlers of every answer queued before this call, in order.
// Answers queued by the handlers themselves wait for the next pump.
void ServiceRunCallbacks();

// Queues an answer of the given callback number. The service queues its own
// answers this way; tests use it to speak for the service.
void ServicePostCallback(int number, const void* data, size_t size);

using ServiceWarningHook = void (*)(int severity, const char* text);

class ServiceClientInterface {
public:
    // The service reports its own troubles (an unreadable statistics file)
    // through this hook.
    void SetWarningMessageHook(ServiceWarningHook hook);
};

class ServiceControllerInterface {
public:
    // Reads the controller configuration; false when it is missing or is
    // not a controller mapping.
    bool Init(const std::string& configPath);
};

class ServiceUtilsInterface {
public:
    uint32_t GetAppID();
};

class ServiceUserInterface {
public:
    bool LoggedOn();
};

class ServiceUserStatsInterface {
public:
    // Loads the stored achievements; the answer (1101) comes on the next pump.
    bool RequestCurrentStats();
    // False for an unknown name or before the statistics have arrived.
    bool GetAchievement(const char* apiName, bool* achieved);
    // "name" or "desc" of an achievement; "" for anything unknown.
    const char* GetAchievementDisplayAttribute(const char* apiName, const char* key);
    bool SetAchievement(const char* apiName);
    // Writes the achievements file; answers 1102 and, for every achievement
    // newly set since the last store, 1103.
    bool StoreStats();
};

// Null until ServiceInit has succeeded.
ServiceClientInterface* ServiceClient();
ServiceControllerInterface* ServiceController();
ServiceUtilsInterface* ServiceUtils();
ServiceUserInterface* ServiceUser();
ServiceUserStatsInterface* ServiceUserStats();

// How a new unlock is shown in the game. The service always prints the
// console line "Achievement unlocked: <name>"; the game may add an
// on-screen message through this hook (it receives the same text).
using UnlockAnnouncer = void (*)(const std::string& text);
void SetUnlockAnnouncer(UnlockAnnouncer announcer);
