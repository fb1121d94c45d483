// The rising numbers over people go to the GPU once a prepared frame, all
// of them together: a number that changes, rises or takes another colour
// must be drawn as it is now, exactly as a scene built afresh with it.
#include "WorldScene.h"
#include "sprites/Registries.h"
#include "sprites/SpriteLife.h"

using scene::Apart;
using scene::Compare;
using scene::Frame;

namespace {

struct Number {
    std::string text;
    float red, green, blue;
    double rise;
};

class RisingNumbers : public WorldScene {
protected:
    std::vector<Sprite*> people;
    Sprite* hostile = nullptr;

    // A row of visitors of several types, one of them hostile when any
    // type is, so that the ghost's view draws it again over the walls.
    void Build() {
        RemoveAllSprites();
        people.clear();
        hostile = nullptr;
        for (int k = 0; k < 8; ++k) {
            Sprite* s = Visitor(60 + k, 14 + (k % 2), k);
            ASSERT_NE(s, nullptr);
            people.push_back(s);
        }
        for (int k = 8; hostile == nullptr && k < 64; ++k) {
            Sprite* s = Visitor(63, 17, k);
            if (s == nullptr) break;
            if (HostileSprites.count(s->id) != 0)
                hostile = s;
            else
                RemoveSprite(s);
        }
        // One highlighted, one fading out, one with its icon over it.
        people[1]->highlighted = true;
        people[2]->dieTimer = 0.5f;
        if (people[3]->eventClock.size() > size_t(EventDisabled))
            people[3]->eventClock[size_t(EventDisabled)] = SimClock;
    }

    static void Give(Sprite& s, const Number& n) {
        AddFloatingText(s, n.text, n.red, n.green, n.blue);
        s.floatingTexts.back()->rise = n.rise;
        s.floatingTexts.back()->size = 9.0;
    }

    // Each person's numbers: two of one colour on the first, one of
    // another colour on each of the others; `first` is the first
    // person's first number.
    void Number(const struct Number& first) {
        Give(*people[0], first);
        Give(*people[0], {"+3", 0.2f, 0.9f, 0.3f, 6.0});
        for (size_t k = 1; k < people.size(); ++k)
            Give(*people[k], {"-" + std::to_string(10 + k), 1.0f, 0.3f + 0.08f * float(k), 0.2f, 2.0 * double(k)});
        if (hostile != nullptr) Give(*hostile, {"99", 0.9f, 0.9f, 0.1f, 4.0});
    }

    Frame Afresh(const struct Number& first) {
        Build();
        Number(first);
        return scene::Render();
    }
};

}  // namespace

TEST_F(RisingNumbers, ANumberThatChangesIsDrawnAsItIsNow) {
    ScreenMode = ModeGhost;
    scene::LookAt(CellCentre(64, 15), 2.0);
    const struct Number start { "12", 1.0f, 1.0f, 1.0f, 0.0 };
    Build();
    Number(start);
    ASSERT_NE(hostile, nullptr) << "no hostile visitor among the first types";
    const Frame shown = scene::Render();
    scene::Save(shown, "rising_numbers");
    // Drawn again without a new preparation, the frame stays the same.
    RenderFrame();
    EXPECT_EQ(Compare(shown, {shown.width, shown.height, ReadWindowPixels(shown.width, shown.height)}).pixels, 0);

    const struct Number changes[] = {
        {"-87", 1.0f, 1.0f, 1.0f, 0.0},  // another number
        {"-87", 1.0f, 1.0f, 1.0f, 9.0},  // risen
        {"-87", 0.3f, 0.5f, 1.0f, 9.0},  // another colour
    };
    Frame before = shown;
    for (const struct Number& now : changes) {
        SCOPED_TRACE(now.text + " risen " + std::to_string(now.rise));
        FloatingText& text = *people[0]->floatingTexts[0];
        const WorldPoint at = people[0]->position;
        text.text = now.text;
        text.rise = now.rise;
        text.red = now.red, text.green = now.green, text.blue = now.blue;
        const Frame changed = scene::Render();
        EXPECT_GT(scene::ChangedPixels(before, changed, at.x - 30, at.y, at.x + 30, at.y + 60, 0), 0);
        // The scene built afresh holds new people, whose first number is
        // the one changed next.
        before = Afresh(now);
        EXPECT_EQ(Compare(changed, before).pixels, 0) << "pixels that differ from the scene built afresh";
    }
}
