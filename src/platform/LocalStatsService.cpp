/*
 * Provides the user-statistics service locally, keeping unlocks in a JSON save file. Requests put
 * their answers in State.queue, and ServiceRunCallbacks delivers them to registered callbacks
 * later, so a caller hears back after its request has returned. ServiceInit comes first, because
 * the interface accessors give null until then. RequestCurrentStats must then load the file before
 * achievements can be read, set or stored. SetAchievement changes memory alone; StoreStats writes
 * the file and announces what is new.
 */
#include "platform/LocalStatsService.h"

#include <algorithm>
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "app/Files.h"
#include "data/JsonValues.h"
#include "platform/ControllerConfig.h"
#include "platform/ProgramDirectory.h"
#include "platform/RegularFile.h"

const char* const AchievementsFileName = "Achievements.json";

namespace {
// What the service knows about each achievement besides its state: the
// texts a player sees.
struct ServiceAchievement {
    const char* apiName;
    const char* name;
    const char* desc;
};

// The apiName strings are also the keys in the saved file. Renaming one would leave a player's
// earlier unlock behind under a name that is no longer known.
constexpr ServiceAchievement Known[] = {
    {"ACH_Reach_Level_4", "Talk of the Town", "Raise the house's reputation to level 4."},
    {"ACH_Scare_One_Hundred", "A Hundred Shrieks", "Frighten visitors with your ghost's scare traits 100 times."},
    {"ACH_Meet_VIVIAN", "Vivian Drops By", "Have Vivian come out of the woods to visit your house."},
    {"ACH_Meet_GILDA", "Gilda Drops By", "Have Gilda come out of the woods to visit your house."},
    {"ACH_Scare_EXORCIST", "Holy Water Spilled", "Send an exorcist running with a scare trait."},
    {"ACH_Scare_REPORTER", "No Comment", "Send a reporter running with a scare trait."},
    {"ACH_Scare_POLICE", "Off Duty", "Send a police officer running with a scare trait."},
    {"ACH_Scare_GHOSTHUNTER", "Who Hunts Whom", "Send a ghost hunter running with a scare trait."},
};

// A local player is always the same user.
constexpr uint64_t LocalUserId = 1;
// Our own statistics file is a few hundred bytes.
constexpr size_t MaxStatsFileBytes = 1 << 20;

// Accepts null, which lets the interface methods pass their argument straight in and treat null
// like an unknown name.
const ServiceAchievement* FindKnown(const char* apiName) {
    if (!apiName) return nullptr;
    for (const ServiceAchievement& a : Known)
        if (!std::strcmp(a.apiName, apiName)) return &a;
    return nullptr;
}

struct QueuedAnswer {
    int number;
    std::vector<unsigned char> bytes;
};

struct ServiceState {
    bool running = false;
    ServiceWarningHook warningHook = nullptr;
    // Not owned: a callback object has to be unregistered before it is destroyed, or this list
    // would point at freed memory.
    std::vector<CCallbackBase*> registered;
    std::deque<QueuedAnswer> queue;
    // Gates reading, setting and storing. It stays false after a failed load, which keeps
    // StoreStats from overwriting a file that could not be understood.
    bool statsLoaded = false;
    // Every achievement the file holds, by name; names this build does not
    // know are kept so that a store never drops them.
    std::map<std::string, bool> achieved;
    // Names unlocked since the last successful store, each once; StoreStats announces them and
    // empties the list.
    std::vector<std::string> setSinceStore;
};

ServiceState State;
// Kept outside State, so it survives ServiceShutdown, unlike the warning hook.
UnlockAnnouncer Announcer = nullptr;

ServiceClientInterface Client;
ServiceControllerInterface Controller;
ServiceUtilsInterface Utils;
ServiceUserInterface User;
ServiceUserStatsInterface UserStats;

void Warn(const std::string& text) {
    if (State.warningHook) {
        State.warningHook(1, text.c_str());
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

// The answer is queued as raw bytes, so P must be a plain struct whose size equals what its
// callback reports; otherwise ServiceRunCallbacks passes it over.
template <class P>
void Post(const P& answer) {
    ServicePostCallback(P::CallbackNumber, &answer, sizeof answer);
}

// Reads Achievements.json into State.achieved. A missing file is a player
// without unlocks; a file that cannot be read is reported and left alone.
bool LoadAchievements() {
    const std::string path = SaveDirectory() + AchievementsFileName;
    std::string text, why;
    switch (ReadRegularFile(path, MaxStatsFileBytes, text, &why)) {
        case FileReadResult::Read:
            break;
        case FileReadResult::Missing:
            // Counts as a successful load, so unlocking works and the first store creates the
            // file.
            State.achieved.clear();
            return true;
        case FileReadResult::TooLarge:
            Warn(std::string(AchievementsFileName) + " is too large to be ours; achievements are off for this run");
            return false;
        default:
            Warn(std::string(AchievementsFileName) + " could not be read (" + why +
                 "); achievements are off for this run");
            return false;
    }
    std::map<std::string, bool> loaded;
    // Parsed into a local map, so a damaged file leaves State.achieved as it was.
    if (!ParseAchievementsText(text, loaded, why)) {
        Warn(std::string(AchievementsFileName) + " is damaged (" + why + "); achievements are off for this run");
        return false;
    }
    State.achieved = std::move(loaded);
    return true;
}

bool SaveAchievements() {
    namespace pt = boost::property_tree;
    pt::ptree list;
    for (const ServiceAchievement& a : Known) {
        auto it = State.achieved.find(a.apiName);
        // The '\0' separator replaces the property tree's usual dot; with the dot, a name such as
        // A.B would be written as a B nested inside A.
        list.put(pt::ptree::path_type(a.apiName, '\0'), it != State.achieved.end() && it->second ? "true" : "false");
    }
    for (const auto& [name, value] : State.achieved) {
        // The known names were written above in table order, so just the others are added here.
        if (!FindKnown(name.c_str())) list.put(pt::ptree::path_type(name, '\0'), value ? "true" : "false");
    }
    pt::ptree tree;
    tree.add_child("Achievements", list);
    std::ostringstream out;
    try {
        pt::write_json(out, tree);
    } catch (const pt::ptree_error& e) {
        Warn(std::string("the achievements could not be written: ") + e.what());
        return false;
    }
    std::string text = out.str();
    return WriteSaveFile(AchievementsFileName, std::vector<unsigned char>(text.begin(), text.end()));
}
}  // namespace

// Changes the caller's map on success alone; on failure the reason is in why.
bool ParseAchievementsText(const std::string& text, std::map<std::string, bool>& achieved, std::string& why) {
    JsonTree tree;
    if (!ParseJsonText(text, tree, why)) return false;
    auto list = tree.get_child_optional("Achievements");
    // A property tree holds a plain value as data without children. "Achievements": "x" is
    // therefore refused, while an empty list passes and means no unlocks.
    if (!list || (list->empty() && !list->data().empty())) {
        why = "no \"Achievements\" list";
        return false;
    }
    std::map<std::string, bool> loaded;
    for (const auto& [name, value] : *list) {
        // Array elements have empty names in a property tree, so they are skipped.
        if (name.empty()) continue;
        // Compared as text: anything other than exactly "true", such as "1" or "True", counts as
        // locked. If a name occurs twice, the later one wins.
        loaded[name] = value.data() == "true";
    }
    achieved = std::move(loaded);
    return true;
}

bool ServiceInit() {
    State.running = true;
    return true;
}

// The flags are cleared while the list still exists, so the callback objects must be alive at this
// point. Undelivered answers and unlocks not yet stored are dropped, and the next run has to
// request the stats again.
void ServiceShutdown() {
    for (CCallbackBase* c : State.registered) c->flags &= ~CCallbackBase::FlagRegistered;
    State = ServiceState{};
}

void RegisterServiceCallback(CCallbackBase* callback, int number) {
    if (!callback) return;
    // Removing it first means a second registration replaces the number and moves the callback to
    // the end, instead of listing it twice.
    UnregisterServiceCallback(callback);
    callback->callbackNumber = number;
    callback->flags |= CCallbackBase::FlagRegistered;
    State.registered.push_back(callback);
}

// Harmless for null or for a callback that is not registered: RegisterServiceCallback lets no null
// into the list, so nothing is found to erase.
void UnregisterServiceCallback(CCallbackBase* callback) {
    auto it = std::find(State.registered.begin(), State.registered.end(), callback);
    if (it != State.registered.end()) State.registered.erase(it);
    if (callback) callback->flags &= ~CCallbackBase::FlagRegistered;
}

void ServicePostCallback(int number, const void* data, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // The bytes are copied, so the caller's struct may be a local that is gone by delivery.
    State.queue.push_back({number, std::vector<unsigned char>(bytes, bytes + size)});
}

void ServiceRunCallbacks() {
    std::deque<QueuedAnswer> due;
    // Taking the whole queue first means an answer posted by a handler waits for the next call. A
    // handler that posts in response to each answer therefore cannot keep this loop running
    // forever.
    due.swap(State.queue);
    for (QueuedAnswer& answer : due) {
        // A handler may unregister callbacks (its own or others'), so each
        // one is looked up again right before it runs.
        std::vector<CCallbackBase*> listeners;
        for (CCallbackBase* c : State.registered)
            if (c->callbackNumber == answer.number) listeners.push_back(c);
        for (CCallbackBase* c : listeners) {
            if (std::find(State.registered.begin(), State.registered.end(), c) == State.registered.end()) continue;
            // The handler receives untyped bytes, so an answer of another size than it expects is
            // not given to it.
            if (c->GetCallbackSizeBytes() != int(answer.bytes.size())) continue;
            c->Run(answer.bytes.data());
        }
    }
}

ServiceClientInterface* ServiceClient() { return State.running ? &Client : nullptr; }
ServiceControllerInterface* ServiceController() { return State.running ? &Controller : nullptr; }
ServiceUtilsInterface* ServiceUtils() { return State.running ? &Utils : nullptr; }
ServiceUserInterface* ServiceUser() { return State.running ? &User : nullptr; }
ServiceUserStatsInterface* ServiceUserStats() { return State.running ? &UserStats : nullptr; }

void ServiceClientInterface::SetWarningMessageHook(ServiceWarningHook hook) { State.warningHook = hook; }

// The configuration is checked and not kept; a failure is reported through Warn, and the caller
// learns just that it failed.
bool ServiceControllerInterface::Init(const std::string& configPath) {
    std::string why;
    if (CheckControllerConfig(configPath, &why)) return true;
    Warn(why);
    return false;
}

uint32_t ServiceUtilsInterface::GetAppID() { return WraithlyAppId; }

bool ServiceUserInterface::LoggedOn() { return State.running; }

// True means that an answer has been queued, not that the stats were loaded; that is in the
// answer's result. Once loaded, later requests are answered from memory, while a failed load is
// tried again on the next request.
bool ServiceUserStatsInterface::RequestCurrentStats() {
    if (!State.running) return false;
    UserStatsReceived_t answer{};
    answer.gameId = WraithlyAppId;
    answer.userId = LocalUserId;
    if (!State.statsLoaded) State.statsLoaded = LoadAchievements();
    answer.result = State.statsLoaded ? ResultOk : ResultFail;
    Post(answer);
    return true;
}

// The return value says whether the state is known, and the unlock itself goes to *achieved, which
// may be null. A known achievement absent from the file reads as locked.
bool ServiceUserStatsInterface::GetAchievement(const char* apiName, bool* achieved) {
    if (!State.statsLoaded || !FindKnown(apiName)) return false;
    auto it = State.achieved.find(apiName);
    if (achieved) *achieved = it != State.achieved.end() && it->second;
    return true;
}

// The texts come from the built-in table, so they are available before the stats are loaded.
// Unknown names or keys give an empty string, not null.
const char* ServiceUserStatsInterface::GetAchievementDisplayAttribute(const char* apiName, const char* key) {
    const ServiceAchievement* a = FindKnown(apiName);
    if (!a || !key) return "";
    if (!std::strcmp(key, "name")) return a->name;
    if (!std::strcmp(key, "desc")) return a->desc;
    return "";
}

bool ServiceUserStatsInterface::SetAchievement(const char* apiName) {
    if (!State.statsLoaded || !FindKnown(apiName)) return false;
    bool& achieved = State.achieved[apiName];
    // Just the change from locked to unlocked is noted, so setting the same achievement twice
    // before a store announces it once, and one already unlocked in the file is not announced
    // again.
    if (!achieved) {
        achieved = true;
        State.setSinceStore.push_back(apiName);
    }
    return true;
}

// Posts the store result first and then one answer per new unlock, so two new unlocks queue three
// answers. The file is written even when nothing is new.
bool ServiceUserStatsInterface::StoreStats() {
    if (!State.statsLoaded) return false;
    UserStatsStored_t stored{};
    stored.gameId = WraithlyAppId;
    if (!SaveAchievements()) {
        // The unlocks stay pending and are written by the next store.
        stored.result = ResultFail;
        Post(stored);
        return false;
    }
    stored.result = ResultOk;
    Post(stored);
    for (const std::string& name : State.setSinceStore) {
        UserAchievementStored_t unlocked{};
        unlocked.gameId = WraithlyAppId;
        std::snprintf(unlocked.achievementName, sizeof unlocked.achievementName, "%s", name.c_str());
        Post(unlocked);
        // The lookup cannot give null here, because SetAchievement admits just known names to this
        // list.
        std::string text = std::string("Achievement unlocked: ") + FindKnown(name.c_str())->name;
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
        if (Announcer) Announcer(text);
    }
    State.setSinceStore.clear();
    return true;
}

// Null switches the announcements off; the line on stdout is printed either way.
void SetUnlockAnnouncer(UnlockAnnouncer announcer) { Announcer = announcer; }
