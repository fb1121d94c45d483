// The counters at the top right as a player reads them: plates behind
// them, a warning sign when a number is in trouble, a line explaining the
// one under the pointer, finder circles kept out of their corner, and the
// banner of a paused game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "UiFixture.h"
#include "app/Commands.h"
#include "text/TextMesh.h"
#include "ui/HudCounters.h"
#include "ui/HudLayout.h"

namespace {

class HudCountersTest : public UiTest {
protected:
    void TearDown() override {
        Pointer.interfaceX = Pointer.interfaceY = 0.0;
        Paused = false;
        UiTest::TearDown();
    }

    static UiDrawList Hud() {
        UiDrawList list;
        BuildHud(list);
        return list;
    }

    // The text items of the list, in drawing order.
    static std::vector<std::string> Texts(const UiDrawList& list) {
        std::vector<std::string> out;
        for (const UiItem& item : list.items)
            if (item.kind == UiKind::Text && item.text != nullptr) out.push_back(item.text->text);
        return out;
    }

    static bool Has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

}  // namespace

TEST_F(HudCountersTest, EachCounterIsExplainedInOneLine) {
    GameWorld.PropValue = 120.0;
    struct Case {
        int row;
        double energy, awareness;
        int traps, nextTraps, value, nextValue;
        const char* text;
    };
    const Case cases[] = {
        {0, 312.7, 0, 0, 0, 0, 0, "Energy 312: it pays for floors, props and scares; below 0 the game is lost"},
        {1, 1000, 248.9, 0, 0, 0, 0, "Awareness 248 of 120: above it, the authorities come"},
        {2, 1000, 0, 3, 5, 0, 0, "Traps 3 of 5: place 2 more for the next level"},
        {2, 1000, 0, 6, 5, 0, 0, "Traps 6 of 5: enough for the next level"},
        {2, 1000, 0, 7, NoNextLevel, 0, 0, "Traps 7: the highest level is reached"},
        {3, 1000, 0, 0, 0, 840, 1000, "House value 840 of 1000: add 160 more in floors for the next level"},
        {3, 1000, 0, 0, 0, 1000, 1000, "House value 1000 of 1000: enough for the next level"},
        {3, 1000, 0, 0, 0, 2400, NoNextLevel, "House value 2400: the highest level is reached"},
    };
    for (const Case& c : cases) {
        Energy = c.energy;
        Awareness = c.awareness;
        CurrentTraps = c.traps;
        NextTraps = c.nextTraps;
        CurrentHouseValue = c.value;
        NextHouseValue = c.nextValue;
        EXPECT_EQ(CounterExplanation(c.row), c.text);
    }
}

TEST_F(HudCountersTest, ThePointerOnACounterShowsItsLineUnderThePlates) {
    GameWorld.PropValue = 120.0;
    Awareness = 248.0;
    Hud();  // lays out the plates
    ASSERT_LT(CounterPlates[1].left, CounterPlates[1].right);
    Pointer.interfaceX = CounterPlates[1].CentreX();
    Pointer.interfaceY = CounterPlates[1].CentreY();
    EXPECT_EQ(CounterAt(Pointer.interfaceX, Pointer.interfaceY), 1);
    UiDrawList list = Hud();
    const std::string line = CounterExplanation(1);
    ASSERT_TRUE(Has(Texts(list), line));
    // Right under the plates, whole on the screen, on a plate of its own.
    const UiItem* tip = nullptr;
    for (const UiItem& item : list.items)
        if (item.kind == UiKind::Text && item.text->text == line) tip = &item;
    const TextBounds& b = tip->text->bounds;
    EXPECT_LT(b.top, CounterArea.bottom);
    EXPECT_GT(b.left, -ViewHalfWidth);
    EXPECT_LE(b.right, ViewHalfWidth);
    EXPECT_LT(b.bottom - CounterArea.bottom, 0.0);
    EXPECT_GT(b.bottom, CounterArea.bottom - 0.1 * ViewHalfWidth);

    // Off the counters, or with the options over the game, no line.
    Pointer.interfaceX = 0.0;
    Pointer.interfaceY = 0.0;
    EXPECT_FALSE(Has(Texts(Hud()), line));
    Pointer.interfaceX = CounterPlates[1].CentreX();
    Pointer.interfaceY = CounterPlates[1].CentreY();
    MenuPanel = PanelOptions;
    EXPECT_FALSE(Has(Texts(Hud()), line));
}

TEST_F(HudCountersTest, PlatesBackEveryCounterAndItsIcon) {
    for (const auto& size : {std::pair{1280, 720}, {1920, 1080}, {800, 600}}) {
        Window(size.first, size.second);
        Energy = 99999.0;
        CurrentHouseValue = 123456;
        NextHouseValue = NoNextLevel;
        UiDrawList list = Hud();
        int plates = 0;
        for (const UiItem& item : list.items) {
            if (item.kind != UiKind::Quad || item.file.find("ButtonIcon.png") == std::string::npos) continue;
            const UiRect icon = list.Bounds(item);
            // The plate under this icon: a flat fill drawn before it that
            // holds the icon and the number beside it.
            bool backed = false;
            for (const UiItem& under : list.items) {
                if (&under == &item) break;
                if (under.shade != UiShade::Colour || under.kind != UiKind::Quad) continue;
                const UiRect r = list.Bounds(under);
                if (r.left <= icon.left && r.right >= icon.right && r.bottom <= icon.bottom && r.top >= icon.top)
                    backed = true;
            }
            EXPECT_TRUE(backed) << item.file << " at " << size.first;
            ++plates;
        }
        EXPECT_EQ(plates, 4) << size.first;
        // Every number lies inside the area the plates cover.
        for (const UiItem& item : list.items) {
            if (item.kind != UiKind::Text) continue;
            const TextBounds& b = item.text->bounds;
            if (b.top < CounterArea.bottom) continue;  // the hint line and the rest
            EXPECT_GE(b.left, CounterArea.left) << item.text->text;
            EXPECT_LE(b.right, CounterArea.right) << item.text->text;
        }
    }
}

TEST_F(HudCountersTest, TroubleShowsASignNotOnlyAColour) {
    GameWorld.PropValue = 100.0;
    struct Case {
        double awareness;
        int alarm;
        const char* sign;
    };
    for (const Case& c : {Case{100, 0, ""}, Case{101, 1, "!"}, Case{201, 2, "!!"}}) {
        Awareness = c.awareness;
        EXPECT_EQ(CounterAlarm(1), c.alarm) << c.awareness;
        UiDrawList list = Hud();
        int triangles = 0;
        for (const UiItem& item : list.items) triangles += item.kind == UiKind::Fan && item.count == 3;
        EXPECT_EQ(triangles, c.alarm > 0 ? 1 : 0) << c.awareness;
        if (c.alarm > 0) {
            EXPECT_TRUE(Has(Texts(list), c.sign)) << c.awareness;
        }
    }
    Awareness = 0.0;
    Energy = 99.0;
    EXPECT_EQ(CounterAlarm(0), 2);
    Energy = 180.0;
    EXPECT_EQ(CounterAlarm(0), 1);
}

TEST_F(HudCountersTest, FinderCirclesKeepOutOfTheCounters) {
    Window(1280, 720);
    Hud();
    const double W = ViewHalfWidth, H = ViewHalfHeight, half = W / 10.0;
    struct Case {
        double x, y;
        bool moves;
    };
    // The corner a finder is clamped to, a point just left of the plates
    // and one well below them.
    for (const Case& c :
         {Case{W - half, H - half, true}, Case{CounterArea.left - half - 0.5, H - half, false},
          Case{W - half, CounterArea.bottom - half - 0.5, false}, Case{CounterArea.left, CounterArea.bottom, true}}) {
        double x = c.x, y = c.y;
        KeepOutOfCounters(x, y, half);
        EXPECT_EQ(x != c.x || y != c.y, c.moves) << c.x << ", " << c.y;
        const bool overlaps = x + half > CounterArea.left && y + half > CounterArea.bottom;
        EXPECT_FALSE(overlaps) << c.x << ", " << c.y;
    }
    // With every counter hidden by the lesson the corner is free.
    TutorialStep = 3;
    Hud();
    double x = W - half, y = H - half;
    KeepOutOfCounters(x, y, half);
    EXPECT_EQ(x, W - half);
    EXPECT_EQ(y, H - half);
}

TEST_F(HudCountersTest, TheDebugSpriteButtonStaysClearOfThePlates) {
    Debug = true;
    for (const auto& size : {std::pair{800, 600}, {1280, 720}, {1920, 1080}, {640, 480}, {600, 800}}) {
        Window(size.first, size.second);
        Hud();
        const HudLayout l = CurrentHudLayout();
        const UiRect b = l.ModeButton(5);
        EXPECT_TRUE(b.top <= CounterArea.bottom || b.right <= CounterArea.left) << size.first << "x" << size.second;
        for (int slot = 0; slot < 5; ++slot) {
            const UiRect o = l.ModeButton(slot);
            const bool apart = b.top <= o.bottom || b.bottom >= o.top || b.right <= o.left || b.left >= o.right;
            EXPECT_TRUE(apart) << "on button " << slot << " at " << size.first << "x" << size.second;
        }
        EXPECT_LE(b.top, l.H) << size.first;
    }
    Debug = false;
}

TEST_F(HudCountersTest, APausedGameSaysSo) {
    Paused = true;
    EXPECT_TRUE(Has(Texts(Hud()), "Paused"));
    ScreenMode = ModeTile;
    EXPECT_TRUE(Has(Texts(Hud()), "Paused")) << "in every tool mode";
    Paused = false;
    EXPECT_FALSE(Has(Texts(Hud()), "Paused"));
}

TEST_F(HudCountersTest, TheMessageBoxAtTheTopStopsShortOfThePlates) {
    const UiRect full = MessageBoxRect(false);
    Hud();
    ShowMessageAtTop("Game saved in slot A", 20);
    const UiRect box = MessageBoxRect(false);
    EXPECT_LT(box.right, CounterArea.left);
    EXPECT_EQ(box.left, full.left);
    const UiRect square = MessageCloseSquare(*CurrentMessage());
    EXPECT_LE(square.right, box.right) << "its close square comes along";
    EXPECT_TRUE(MessageOverlayHit(square.CentreX(), square.CentreY()));
    // The box at the bottom, and any box outside a game, keep their width.
    EXPECT_EQ(MessageBoxRect(true).right, full.right);
    ScreenMode = ModeMainMenu;
    EXPECT_EQ(MessageBoxRect(false).right, full.right);
}

TEST_F(HudCountersTest, TheExplanationEndsLeftOfTheModeBar) {
    CurrentHouseValue = 840;
    NextHouseValue = 1000;
    for (const auto& size : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{600, 800}}) {
        Window(size.first, size.second);
        Hud();
        Pointer.interfaceX = CounterPlates[3].CentreX();
        Pointer.interfaceY = CounterPlates[3].CentreY();
        UiDrawList list = Hud();
        const HudLayout l = CurrentHudLayout();
        const TextMesh* tip = nullptr;
        for (const UiItem& item : list.items)
            if (item.kind == UiKind::Text && item.text->text == CounterExplanation(3)) tip = item.text;
        ASSERT_NE(tip, nullptr) << size.first;
        EXPECT_LT(tip->bounds.right, l.ModeButton(0).left) << size.first;
        EXPECT_GT(tip->bounds.left, -l.W) << size.first;
    }
}

namespace {
// Linear light of an sRGB channel.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

struct Light {
    double r, g, b;
};
// A colour as a player with protanopia (kind 1) or deuteranopia (kind 2)
// sees it, by the usual full-severity simulation matrices; kind 0 as is.
Light Seen(const Rgba& c, int kind) {
    static const double m[3][3][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
    };
    const double in[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    double out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[kind][i][0] * in[0] + m[kind][i][1] * in[1] + m[kind][i][2] * in[2], 0.0, 1.0);
    return {out[0], out[1], out[2]};
}
double Luminance(const Light& l) { return 0.2126 * l.r + 0.7152 * l.g + 0.0722 * l.b; }
}  // namespace

// The energy counter's three colours stay far apart and stand out from the
// plate, for normal sight and for both kinds of red-green blindness (the
// old dark red fell to a contrast of about 2 on the plate).
TEST_F(HudCountersTest, AlarmColoursStayApartForRedGreenBlindness) {
    Rgba colours[3];
    const double energies[3] = {99.0, 180.0, 1000.0};  // alarm, warning, calm
    for (int i = 0; i < 3; ++i) {
        Energy = energies[i];
        colours[i] = CounterColour(0);
    }
    Awareness = 2.5 * GameWorld.PropValue + 1.0;
    EXPECT_EQ(CounterColour(1), colours[0]) << "awareness alarms in the same colour";
    for (int kind = 0; kind < 3; ++kind) {
        const Light plate = Seen(CounterPlateColour, kind);
        for (int i = 0; i < 3; ++i) {
            const Light a = Seen(colours[i], kind);
            const double contrast = (Luminance(a) + 0.05) / (Luminance(plate) + 0.05);
            EXPECT_GE(contrast, 4.5) << "colour " << i << " for sight " << kind;
            for (int j = i + 1; j < 3; ++j) {
                const Light b = Seen(colours[j], kind);
                EXPECT_GT(std::hypot(a.r - b.r, a.g - b.g, a.b - b.b), 0.5)
                    << "colours " << i << " and " << j << " for sight " << kind;
            }
        }
    }
}
