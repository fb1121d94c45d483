#pragma once
// Callback objects of the user-statistics service. The service answers
// requests later, from inside its callback pump: whoever wants an answer
// owns a callback object registered for the answer's number, and the pump
// hands it the answer's bytes.
#include <cstddef>
#include <cstdint>

// The answers the achievements code listens for. Their sizes are part of
// the service's contract: the pump refuses to deliver bytes of any other
// length to a callback.
struct UserStatsReceived_t {
    static constexpr int CallbackNumber = 1101;
    uint64_t gameId;
    int32_t result;
    uint64_t userId;
};

struct UserStatsStored_t {
    static constexpr int CallbackNumber = 1102;
    uint64_t gameId;
    int32_t result;
};

struct UserAchievementStored_t {
    static constexpr int CallbackNumber = 1103;
    uint64_t gameId;
    bool groupAchievement;
    char achievementName[128];
    uint32_t currentProgress;  // 0 and 0 for a plain unlock
    uint32_t maxProgress;
};

static_assert(sizeof(UserStatsReceived_t) == 24);
static_assert(sizeof(UserStatsStored_t) == 16);
static_assert(sizeof(UserAchievementStored_t) == 152);

// The service's result codes.
enum ServiceResult : int32_t {
    ResultOk = 1,
    ResultFail = 2,
    ResultNoConnection = 3,
};

class CCallbackBase {
public:
    enum : uint8_t { FlagRegistered = 1 };

    CCallbackBase() = default;
    CCallbackBase(const CCallbackBase&) = delete;
    CCallbackBase& operator=(const CCallbackBase&) = delete;
    virtual ~CCallbackBase() = default;

    virtual void Run(void* data) = 0;
    // The form used for answers to a specific call; ours forward to Run.
    virtual void Run(void* data, bool ioFailure, uint64_t callHandle) = 0;
    virtual int GetCallbackSizeBytes() = 0;

    uint8_t flags = 0;
    int callbackNumber = 0;
};

// Registration goes through the service (LocalStatsService.cpp).
void RegisterServiceCallback(CCallbackBase* callback, int number);
void UnregisterServiceCallback(CCallbackBase* callback);

// Calls owner->handler(data) for every answer of P's number. Registers on
// construction and unregisters on destruction, so an owner that goes away
// never hears a late answer.
template <class Owner, class P, bool GameServer>
class CCallback : public CCallbackBase {
public:
    using Handler = void (Owner::*)(P*);

    CCallback(Owner* owner, Handler handler) : owner(owner), handler(handler) {
        RegisterServiceCallback(this, P::CallbackNumber);
    }
    ~CCallback() override {
        if (flags & FlagRegistered) UnregisterServiceCallback(this);
    }

    void Run(void* data) override { (owner->*handler)(static_cast<P*>(data)); }
    void Run(void* data, bool ioFailure, uint64_t callHandle) override { Run(data); }
    int GetCallbackSizeBytes() override { return int(sizeof(P)); }

private:
    Owner* owner;
    Handler handler;
};
