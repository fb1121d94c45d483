/*
 * Runs the achievement service against real files in a temporary game directory, from start-up
 * through unlocking to the saved JSON. An unlock goes to the service, which writes
 * Achievements.json and queues an answer; pumping the callbacks delivers that answer to
 * TheAchievements, which reports it on stdout. Nothing can be unlocked until the stats answer has
 * set statsReady, so a test either uses StartPlatformService, which returns with the stats
 * delivered, or connects by hand and pumps later. The achievement table, the scare count and the
 * recorded announcements are global, so the fixture and some tests reset them between runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/AchievementPoints.h"
#include "platform/Achievements.h"
#include "platform/ControllerConfig.h"
#include "platform/LocalStatsService.h"
#include "platform/ProgramDirectory.h"
#include "support/StandInFifo.h"

namespace fs = std::filesystem;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace {
// Has to be an absolute path: the first test opens it after SetUp has already changed the working
// directory.
const fs::path ShippedConfig = fs::path(WRAITHLY_SOURCE_DIR) / "src" / "platform" / "controller.vdf";

// Shared by the tests of one process, so SetUp empties it before installing the announcer. A
// restart of the service within a test does not clear it.
std::vector<std::string> Announced;
void RecordAnnouncement(const std::string& text) { Announced.push_back(text); }

// Counts overlapping matches too, because the search resumes one character after the last hit:
// "aa" occurs twice in "aaa". The tests use it to prove that a line was printed exactly once,
// which a plain find cannot show.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Each test runs in a fresh game directory that is also the working
// directory, holding the shipped controller layout.
class Achievements : public ::testing::Test {
protected:
    fs::path root;
    fs::path previousDirectory;

    void SetUp() override {
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the path, so each has to start by removing whatever is there; copy_file below
        // would also throw if its target already existed.
        root = fs::temp_directory_path() / ("wraithly-achievements-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "SaveFiles");
        fs::copy_file(ShippedConfig, root / "controller.vdf");
        previousDirectory = fs::current_path();
        fs::current_path(root);
        OverrideProgramDirectory(root.string());
        Announced.clear();
        SetUnlockAnnouncer(RecordAnnouncement);
    }

    void TearDown() override {
        StopPlatformService();
        SetUnlockAnnouncer(nullptr);
        // Stopping the service does not reset this count, and the hundredth-scare test relies on
        // starting from zero.
        ScareCount = 0;
        // Leave the directory before deleting it. Otherwise the process would stand in a directory
        // that no longer exists, and the next SetUp would throw when it asks for the current path.
        fs::current_path(previousDirectory);
        fs::remove_all(root);
    }

    // A missing file and an empty one both give an empty string, so tests that care about the
    // difference ask fs::exists instead.
    std::string SavedFile() {
        std::ifstream in(root / "SaveFiles" / "Achievements.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The service's own answer about an achievement, as a new run would see it.
    bool Unlocked(const char* apiName) {
        bool achieved = false;
        // A missing service or an unknown name fails the test here but does not stop it; the &&
        // keeps a null service from being called.
        EXPECT_TRUE(ServiceUserStats() && ServiceUserStats()->GetAchievement(apiName, &achieved)) << apiName;
        return achieved;
    }

    // The object exists and has asked for the stats, but the pump has not
    // run yet: the answer is still on its way.
    void ConnectWithoutPumping() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(ServiceInit());
        TheAchievements = new CSteamAchievements(AchievementTable, AchievementTableSize);
    }
};
}  // namespace

TEST_F(Achievements, ShippedControllerLayoutIsAcceptedAndMalformedOnesAreNot) {
    std::string why;
    EXPECT_TRUE(CheckControllerConfig(ShippedConfig.string(), &why)) << why;

    struct Case {
        const char* name;
        const char* text;
    };
    // Each text must be refused with a reason. "version only nested" shows that the version has to
    // stand directly in the root block, not just somewhere in the file.
    const Case bad[] = {
        {"empty", ""},
        {"another root", "\"mappings\" { \"version\" \"3\" }"},
        {"root not a block", "\"controller_mappings\" \"3\""},
        {"unclosed", "\"controller_mappings\" { \"version\" \"3\" \"actions\" { }"},
        {"no version", "\"controller_mappings\" { \"title\" \"Wraithly\" }"},
        {"version only nested", "\"controller_mappings\" { \"a\" { \"version\" \"3\" } }"},
        {"key without value", "\"controller_mappings\" { \"version\" \"3\" \"title\" }"},
        {"open quote", "\"controller_mappings\" { \"version\" \"3 }"},
        {"text after the block", "\"controller_mappings\" { \"version\" \"3\" } \"more\""},
        {"nested too deep",
         "\"controller_mappings\" { \"version\" \"3\" "
         "\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{"
         "\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{\"a\"{"
         "\"a\"{\"a\"{\"a\"{ }}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}} }"},
    };
    for (const Case& c : bad) {
        // Cleared so that the reason left by the previous case cannot pass for this one's.
        why.clear();
        EXPECT_FALSE(CheckControllerConfigText(c.text, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
    // The accepted counterpart: a line comment, words without quotes and an empty nested block are
    // all valid.
    EXPECT_TRUE(CheckControllerConfigText("// c\n controller_mappings { version 3 \"x\" { } }", &why)) << why;
    // A path that names a directory must be refused as well.
    EXPECT_FALSE(CheckControllerConfig((root / "SaveFiles").string(), &why));
}

TEST_F(Achievements, WithoutControllerLayoutTheGameRunsWithoutAchievements) {
    fs::remove(root / "controller.vdf");
    CaptureStderr();
    EXPECT_FALSE(StartPlatformService());
    std::string err = GetCapturedStderr();
    EXPECT_NE(err.find("SteamController()->Init() failed\n"
                       "Message: 'Fatal Error', Detail: 'Steam Controller Init failed. Is controller.vdf in the "
                       "current working directory?\n'\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(TheAchievements, nullptr);

    // Goes well past one hundred on purpose: with no achievements object the scares still count,
    // while the unlock calls must do nothing, neither writing a file nor announcing.
    for (int i = 0; i < 150; ++i) CountTraitScare(1);
    UnlockAchievement(AchReachLevel4);
    PumpPlatformCallbacks();
    EXPECT_EQ(ScareCount, 150);
    EXPECT_FALSE(fs::exists(root / "SaveFiles" / "Achievements.json"));
    EXPECT_TRUE(Announced.empty());
}

TEST_F(Achievements, StartUpDeliversTheStatsWithTheServiceTexts) {
    // Until the stats arrive, the table shows the API name and no description. When tests share a
    // process, this holds only if stopping the service puts these placeholders back.
    EXPECT_STREQ(AchievementTable[AchScareOneHundred].displayName, "ACH_Scare_One_Hundred");
    EXPECT_STREQ(AchievementTable[AchScareOneHundred].description, "");
    ASSERT_TRUE(StartPlatformService());
    ASSERT_NE(TheAchievements, nullptr);
    EXPECT_EQ(TheAchievements->gameId, uint64_t(WraithlyAppId));
    EXPECT_EQ(TheAchievements->achievementCount, 8);
    EXPECT_TRUE(TheAchievements->statsReady);
    for (int i = 0; i < AchievementTableSize; ++i) {
        // The Ach constants are used as indices into the table, so each entry's id must equal its
        // position.
        EXPECT_EQ(AchievementTable[i].id, i);
        EXPECT_STRNE(AchievementTable[i].displayName, AchievementTable[i].apiName);
        EXPECT_STRNE(AchievementTable[i].description, "");
        EXPECT_FALSE(AchievementTable[i].achieved);
    }
    EXPECT_STREQ(AchievementTable[AchScareOneHundred].displayName, "A Hundred Shrieks");
}

TEST_F(Achievements, TraitScaresBeforeTheStatsArriveCountButUnlockNothing) {
    ConnectWithoutPumping();
    CaptureStdout();
    for (int i = 0; i < 120; ++i) CountTraitScare(1);  // police, every time
    EXPECT_EQ(ScareCount, 120);
    EXPECT_FALSE(TheAchievements->statsReady);
    EXPECT_FALSE(fs::exists(root / "SaveFiles" / "Achievements.json"));

    PumpPlatformCallbacks();
    ASSERT_TRUE(TheAchievements->statsReady);
    // Unlocks earned before the stats arrived are dropped, not kept for later: 120 scares have
    // passed, yet the pump grants neither achievement.
    EXPECT_FALSE(Unlocked("ACH_Scare_One_Hundred"));
    EXPECT_FALSE(Unlocked("ACH_Scare_POLICE"));

    CountTraitScare(0);  // an ordinary visitor: only the count earns anything
    // The hundred is earned at 100 or more, not at exactly 100, so scare 121 still grants it. The
    // police achievement needs another police scare.
    EXPECT_EQ(ScareCount, 121);
    EXPECT_TRUE(Unlocked("ACH_Scare_One_Hundred"));
    EXPECT_FALSE(Unlocked("ACH_Scare_POLICE"));
    // Delivers the answer to the store request, which prints "Achievements Stored".
    PumpPlatformCallbacks();
    std::string out = GetCapturedStdout();
    EXPECT_EQ(Count(out, "Achievement unlocked: A Hundred Shrieks\n"), 1) << out;
    EXPECT_EQ(Count(out, "Achievements Stored"), 1) << out;
    EXPECT_EQ(Announced, std::vector<std::string>{"Achievement unlocked: A Hundred Shrieks"});
    EXPECT_NE(SavedFile().find("\"ACH_Scare_One_Hundred\": \"true\""), std::string::npos) << SavedFile();
}

TEST_F(Achievements, TheHundredthTraitScareUnlocksTheHundredNotTheNinetyNinth) {
    ASSERT_TRUE(StartPlatformService());
    for (int i = 0; i < 99; ++i) CountTraitScare(0);
    EXPECT_FALSE(Unlocked("ACH_Scare_One_Hundred"));
    CountTraitScare(0);
    EXPECT_TRUE(Unlocked("ACH_Scare_One_Hundred"));
}

TEST_F(Achievements, EachUnlockPointUnlocksItsOwnAchievementOnly) {
    struct Case {
        const char* what;
        void (*act)();
        const char* unlocks;  // null: nothing
    };
    // Scaring a visitor and meeting one are separate unlock points, so Gilda earns something only
    // by arriving. Level 4 must be hit exactly; 3 and 5 give nothing. Ids -1 and 8 lie just
    // outside the table's valid range of 0 to 7.
    const Case cases[] = {
        {"scared police", [] { CountTraitScare(1); }, "ACH_Scare_POLICE"},
        {"scared exorcist", [] { CountTraitScare(4); }, "ACH_Scare_EXORCIST"},
        {"scared reporter", [] { CountTraitScare(5); }, "ACH_Scare_REPORTER"},
        {"scared ghost hunter", [] { CountTraitScare(17); }, "ACH_Scare_GHOSTHUNTER"},
        {"scared Gilda", [] { CountTraitScare(9); }, nullptr},
        {"Gilda arrives", [] { UnlockForSpawnedVisitor(9); }, "ACH_Meet_GILDA"},
        {"Vivian arrives", [] { UnlockForSpawnedVisitor(13); }, "ACH_Meet_VIVIAN"},
        {"police arrive", [] { UnlockForSpawnedVisitor(1); }, nullptr},
        {"level 3", [] { UnlockForReputationLevel(3); }, nullptr},
        {"level 4", [] { UnlockForReputationLevel(4); }, "ACH_Reach_Level_4"},
        {"level 5", [] { UnlockForReputationLevel(5); }, nullptr},
        {"ids outside the table", [] { UnlockAchievement(-1), UnlockAchievement(8); }, nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(StartPlatformService());
        c.act();
        for (int i = 0; i < AchievementTableSize; ++i) {
            const char* name = AchievementTable[i].apiName;
            // The null check comes first because a std::string cannot be built from a null
            // pointer.
            bool expected = c.unlocks && std::string(c.unlocks) == name;
            EXPECT_EQ(Unlocked(name), expected) << c.what << ": " << name;
        }
        StopPlatformService();
        // Unlocks persist in this file. Left in place, the police achievement from the first case
        // would still be unlocked in the exorcist's case and fail it.
        fs::remove(root / "SaveFiles" / "Achievements.json");
        ScareCount = 0;
    }
}

TEST_F(Achievements, UnlockingTwiceIsHarmless) {
    ASSERT_TRUE(StartPlatformService());
    CaptureStdout();
    UnlockAchievement(AchScarePolice);
    PumpPlatformCallbacks();
    std::string first = SavedFile();
    // The repeat must cause no second store, message or announcement, and the file must stay byte
    // for byte the same.
    UnlockAchievement(AchScarePolice);
    PumpPlatformCallbacks();
    std::string out = GetCapturedStdout();
    EXPECT_EQ(Count(out, "Achievement unlocked: Off Duty"), 1) << out;
    EXPECT_EQ(Count(out, "Achievements Stored"), 1) << out;
    EXPECT_EQ(Announced.size(), 1u);
    EXPECT_EQ(SavedFile(), first);
    EXPECT_TRUE(Unlocked("ACH_Scare_POLICE"));
}

TEST_F(Achievements, UnlocksSurviveARestartOfTheService) {
    ASSERT_TRUE(StartPlatformService());
    UnlockAchievement(AchMeetGilda);
    UnlockAchievement(AchReachLevel4);
    StopPlatformService();
    // Stopping clears the table, so the flags checked after the restart can only have come from
    // the saved file.
    EXPECT_FALSE(AchievementTable[AchMeetGilda].achieved);

    ASSERT_TRUE(StartPlatformService());
    for (int i = 0; i < AchievementTableSize; ++i)
        EXPECT_EQ(AchievementTable[i].achieved, i == AchMeetGilda || i == AchReachLevel4) << i;
    // Already unlocked in an earlier run: no new announcement.
    UnlockAchievement(AchMeetGilda);
    // Both announcements date from the first run; the repeated unlock added none.
    EXPECT_TRUE(Announced.size() == 2u);
}

TEST_F(Achievements, CallbacksForAnotherGameAreIgnored) {
    // Not pumped, so this game's own successful answer cannot set statsReady before the handlers
    // are called directly below.
    ConnectWithoutPumping();
    const uint64_t other = WraithlyAppId + 1;
    CaptureStdout();
    UserStatsReceived_t received{other, ResultOk, 1};
    TheAchievements->OnUserStatsReceived(&received);
    EXPECT_FALSE(TheAchievements->statsReady);
    EXPECT_STREQ(AchievementTable[0].displayName, "ACH_Reach_Level_4");
    // A failure is normally printed, so silence here shows that the game id is checked before the
    // result.
    received.result = ResultFail;
    TheAchievements->OnUserStatsReceived(&received);
    UserStatsStored_t stored{other, ResultFail};
    TheAchievements->OnUserStatsStored(&stored);
    UserAchievementStored_t achievement{};
    achievement.gameId = other;
    TheAchievements->OnAchievementStored(&achievement);
    EXPECT_EQ(GetCapturedStdout(), "");

    // The same answers for this game are heard.
    CaptureStdout();
    received.gameId = WraithlyAppId;
    TheAchievements->OnUserStatsReceived(&received);
    stored.gameId = WraithlyAppId;
    TheAchievements->OnUserStatsStored(&stored);
    achievement.gameId = WraithlyAppId;
    TheAchievements->OnAchievementStored(&achievement);
    // The 2 is ResultFail. A failed stats answer leaves statsReady false, but a later good answer
    // can still set it, as the last step shows.
    EXPECT_EQ(GetCapturedStdout(), "RequestStats - failed, 2\nStatsStored - failed, 2\nAchievements Stored\n");
    EXPECT_FALSE(TheAchievements->statsReady);
    received.result = ResultOk;
    TheAchievements->OnUserStatsReceived(&received);
    EXPECT_TRUE(TheAchievements->statsReady);
}

TEST_F(Achievements, DamagedAchievementsFileIsReportedAndLeftAlone) {
    // The nested one is deeper than the JSON reader's stack would survive.
    const std::string damaged[] = {"{\"Achievements\": {\"ACH_Meet_GILDA\": \"tr", "[1, 2, 3]",
                                   "{\"Achievements\": \"all of them\"}", std::string(2 << 20, ' '),
                                   "{\"Achievements\": " + std::string(200000, '[')};
    // The samples are a cut-off text, a root that is not an object, an "Achievements" value that
    // is not an object, 2 MiB of spaces, and 200000 open brackets.
    for (const std::string& bytes : damaged) {
        // The temporary stream closes at the end of this statement, so all the bytes are on disk
        // before the service starts.
        std::ofstream(root / "SaveFiles" / "Achievements.json", std::ios::binary) << bytes;
        CaptureStdout();
        CaptureStderr();
        ASSERT_TRUE(StartPlatformService());
        // With the stats refused, this unlock must not reach the file, or it would replace the
        // player's damaged but perhaps recoverable data.
        UnlockAchievement(AchMeetGilda);
        PumpPlatformCallbacks();
        std::string out = GetCapturedStdout();
        std::string err = GetCapturedStderr();
        EXPECT_EQ(out, "RequestStats - failed, 2\n") << bytes.substr(0, 40);
        EXPECT_NE(err.find("Achievements.json"), std::string::npos) << err;
        EXPECT_FALSE(TheAchievements->statsReady);
        EXPECT_EQ(SavedFile(), bytes);
        StopPlatformService();
    }
}

TEST_F(Achievements, AFailedStoreIsReportedAndRetriedByTheNextUnlock) {
    ASSERT_TRUE(StartPlatformService());
    // Without the directory the store has nowhere to write. The exact match on stdout below also
    // shows that a failed store prints no "Achievement unlocked" line.
    fs::remove_all(root / "SaveFiles");
    CaptureStdout();
    UnlockAchievement(AchScareReporter);
    PumpPlatformCallbacks();
    EXPECT_EQ(GetCapturedStdout(), "StatsStored - failed, 2\n");

    fs::create_directories(root / "SaveFiles");
    // A store writes every achievement held, not just the newest, so this one also saves the
    // reporter's that failed before. The restart then reads both back from disk.
    UnlockAchievement(AchScareExorcist);
    StopPlatformService();
    ASSERT_TRUE(StartPlatformService());
    EXPECT_TRUE(AchievementTable[AchScareReporter].achieved);
    EXPECT_TRUE(AchievementTable[AchScareExorcist].achieved);
}

namespace {
struct Listener {
    int heard = 0;
    void Hear(UserStatsStored_t*) { ++heard; }
};
}  // namespace

TEST_F(Achievements, CallbackObjectsHearOnlyWholeAnswersWhileTheyExist) {
    ASSERT_TRUE(ServiceInit());
    Listener listener;
    UserStatsStored_t answer{WraithlyAppId, ResultOk};
    {
        // Construction registers the callback for the number belonging to its answer type, and
        // leaving the block unregisters it.
        CCallback<Listener, UserStatsStored_t, false> callback(&listener, &Listener::Hear);
        EXPECT_EQ(callback.callbackNumber, 1102);
        EXPECT_TRUE(callback.flags & CCallbackBase::FlagRegistered);
        EXPECT_EQ(callback.GetCallbackSizeBytes(), 16);
        ServicePostCallback(1102, &answer, 8);  // cut short: not delivered
        // Whole, but posted under another number, so this listener must not hear it. Only the next
        // post counts, hence one.
        ServicePostCallback(1101, &answer, sizeof answer);
        ServicePostCallback(1102, &answer, sizeof answer);
        ServiceRunCallbacks();
        EXPECT_EQ(listener.heard, 1);
        // Posted while the callback is still registered but run after it is gone: the receiver
        // must be looked up at delivery, not at posting.
        ServicePostCallback(1102, &answer, sizeof answer);
    }
    ServiceRunCallbacks();  // the callback is gone and must not be called
    EXPECT_EQ(listener.heard, 1);
}

TEST_F(Achievements, AnAchievementsFileThatIsNotARegularFileDoesNotHoldUpTheStart) {
    // Opening a FIFO for reading normally waits for a writer, so the service has to notice the
    // file type instead of simply opening and reading.
    StandInFifo fifo((root / "SaveFiles" / "Achievements.json").string());
    ASSERT_TRUE(fifo.made());
    CaptureStdout();
    CaptureStderr();
    const double ms = MillisecondsFor([] {
        StartPlatformService();
        PumpPlatformCallbacks();
    });
    // The text is not needed, but the capture has to be ended, since GoogleTest allows only one
    // stdout capture at a time.
    GetCapturedStdout();
    const std::string err = GetCapturedStderr();
    EXPECT_LT(ms, 500.0) << "the start waited for the file";
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    // As with a damaged file, the object exists but its stats never become ready.
    ASSERT_NE(TheAchievements, nullptr);
    EXPECT_FALSE(TheAchievements->statsReady);
}
