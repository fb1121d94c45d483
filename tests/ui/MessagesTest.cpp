/*
 * Checks how phrase keys become texts and how those texts reach the single message on the screen.
 * Phrases come from the catalogue's TranslationMatrix, which the fixture fills with a few entries,
 * two of them formats that must not be applied. The show functions replace the current message,
 * with an exception for empty text, and message codes lead to a phrase, a sound and a result.
 * Messages and catalogue are global, so messages are cleared around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DataCatalogue.h"
#include "ui/Messages.h"
#include "ui/Phrases.h"

namespace {

class MessageTest : public ::testing::Test {
protected:
    // The catalogue is reset before the phrases are put in, since a reset afterwards could wipe
    // them.
    void SetUp() override {
        ResetCatalogue();
        Catalogue.TranslationMatrix = {
            {"NOT_ENOUGH_ENERGY", "Not enough energy"}, {"SPACE_OCCUPIED", "Something stands there"},
            {"THE_ROOM_IS_X_BY_X", "%d by %d for %d"},  {"BAD_FORMAT", "a %s here"},
            {"GREEDY_FORMAT", "%d %d %d %d"},
        };
        ClearMessages();
    }
    void TearDown() override { ClearMessages(); }
};

}  // namespace

TEST_F(MessageTest, PhrasesAndTheirFallback) {
    EXPECT_EQ(LookupPhrase("NOT_ENOUGH_ENERGY"), "Not enough energy");
    // A missing key is also reported on the console, so the output is captured around this one
    // lookup to check it to the letter.
    testing::internal::CaptureStdout();
    EXPECT_EQ(LookupPhrase("NO_SUCH_KEY"), "No Such Phrase for NO_SUCH_KEY");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n\nNo Such Phrase for NO_SUCH_KEY \n\n");
    EXPECT_EQ(LookupPhrase("not_enough_energy"), "No Such Phrase for not_enough_energy") << "keys are exact";
    EXPECT_EQ(FormatPhrase("THE_ROOM_IS_X_BY_X", 3, 4, 100), "3 by 4 for 100");
    // A data text that would read a string, or more numbers than given,
    // is shown as written rather than formatted.
    EXPECT_EQ(FormatPhrase("BAD_FORMAT", 1), "a %s here");
    // Four numbers are asked for and three are given. Formatting would read an argument that is
    // not there, which is undefined in C++, so the text comes back unchanged.
    EXPECT_EQ(FormatPhrase("GREEDY_FORMAT", 1, 2, 3), "%d %d %d %d");
}

TEST_F(MessageTest, EmptyTextOnlyBlanksALongLivedMessage) {
    struct Case {
        const char* name;
        bool existing;
        double existingDuration;
        bool boxAfter;
        std::string textAfter;
    };
    // What decides is the duration of the message already there, not the 20 passed with the empty
    // text. A pinned message loses its text but keeps its box; durations of 0 and 0.5 leave the
    // message as it was.
    const Case cases[] = {
        {"no message: nothing appears", false, 0, false, ""},
        {"pinned message: an empty box stays", true, 2147483647.0, true, ""},
        {"duration 0: not blanked", true, 0.0, true, "keep me"},
        {"short message: not blanked", true, 0.5, true, "keep me"},
    };
    for (const Case& c : cases) {
        ClearMessages();
        if (c.existing) ShowMessageAtBottom("keep me", c.existingDuration);
        ShowMessageAtTop("", 20);
        const OverlayMessage* m = CurrentMessage();
        ASSERT_EQ(m != nullptr, c.boxAfter) << c.name;
        if (m) {
            EXPECT_EQ(m->text, c.textAfter) << c.name;
            bool blanked = c.textAfter.empty();
            // The first message is at the bottom and the empty one is shown at the top, so
            // atBottom turns false just when the empty show took effect.
            EXPECT_EQ(m->atBottom, !blanked) << c.name << ": only a show that happens moves the box";
        }
    }
    EXPECT_EQ(OverlayMessages.size(), 1u) << "never more than one message";
}

// A picture message adds its duration to that of the message it replaces, 5 + 3 = 8, while a plain
// one starts afresh with 20 and drops the picture. The message keeps the address it is given, so
// the picture has to outlive it.
TEST_F(MessageTest, PictureMessagesAddUpTheirDurations) {
    MessagePicture picture;
    ShowMessageAtBottom("first", 5);
    ShowMessageWithPicture("second", 3, &picture);
    const OverlayMessage* m = CurrentMessage();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->text, "second");
    EXPECT_EQ(m->duration, 8.0);
    EXPECT_EQ(m->picture, &picture);
    EXPECT_FALSE(m->atBottom);
    ShowMessageAtTop("third", 20);
    EXPECT_EQ(CurrentMessage()->picture, nullptr);
    EXPECT_EQ(CurrentMessage()->duration, 20.0);
    ClearMessages();
    EXPECT_EQ(CurrentMessage(), nullptr);
}

// The result does not tell whether a message was shown: known codes such as 3 answer false, just
// as unknown ones do. Callers that need to know whether a code exists have to ask FindMessageCode.
TEST_F(MessageTest, MessageCodes) {
    EXPECT_TRUE(ShowMessageCode(MsgNotEnoughEnergy));
    EXPECT_TRUE(ShowMessageCode(MsgSpaceOccupied));
    ASSERT_NE(CurrentMessage(), nullptr);
    EXPECT_EQ(CurrentMessage()->text, "Something stands there");
    EXPECT_EQ(CurrentMessage()->duration, 2.0);
    EXPECT_EQ(OverlayMessages.size(), 1u);

    ClearMessages();
    EXPECT_FALSE(ShowMessageCode(6));
    EXPECT_FALSE(ShowMessageCode(14));
    EXPECT_FALSE(ShowMessageCode(0));
    EXPECT_EQ(CurrentMessage(), nullptr) << "unknown codes show nothing";

    struct Row {
        int code;
        const char* key;
        const char* sound;
        bool result;
    };
    const Row rows[] = {{1, "NOT_ENOUGH_ENERGY", "Interface_Cancel.wav", true},
                        {2, "SPACE_OCCUPIED", "Interface_Cancel.wav", true},
                        {3, "LEVEL_TO_LOW", "Interface_Cancel.wav", false},
                        {5, "THAT_ROOM_IS_TO_SMALL", "Interface_Cancel.wav", false},
                        {7, "SAVE_THE_GAME", "Interface_WellDone.wav", false},
                        {12, "NEAR_WALL", "Interface_Cancel.wav", false},
                        {13, "PRESS_RIGHT_CLEAR", nullptr, false}};
    for (const Row& r : rows) {
        const MessageCodeInfo* info = FindMessageCode(r.code);
        ASSERT_NE(info, nullptr) << r.code;
        EXPECT_STREQ(info->phraseKey, r.key);
        if (r.sound)
            EXPECT_STREQ(info->sound, r.sound) << r.code;
        else
            EXPECT_EQ(info->sound, nullptr) << r.code;
        // Phrases such as LEVEL_TO_LOW are not in this fixture's matrix, so looking them up prints
        // the fallback notice. The output is captured and thrown away to keep the test log
        // readable.
        testing::internal::CaptureStdout();
        EXPECT_EQ(ShowMessageCode(r.code), r.result) << r.code;
        testing::internal::GetCapturedStdout();
    }
}
