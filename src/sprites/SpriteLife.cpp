/*
 * Covers the parts of a sprite's life that other code triggers: it enters sprites into the world,
 * switches their animations, stamps events with the simulation clock, and keeps the rising texts
 * and mood lines. State lives in the sprite itself, while the clock, view and grid come from
 * globals. Event stamps are written by RecordEvent and read back by EventWithin and
 * TimeSinceEvent, with -1 standing for an event that never happened.
 */
#include "sprites/SpriteLife.h"

#include "app/LoopState.h"
#include "app/View.h"
#include "data/SpriteType.h"
#include "sprites/Registries.h"

Sprite* SpawnAtCell(int cell, int typeIndex) {
    WorldPoint centre = CellCentreOf(cell);
    Sprite* s = EnterSprite(CreateSprite(typeIndex, centre.x, centre.y, true));
    if (s != nullptr && s->IsPerson()) SetIdle(*s);
    return s;
}

Sprite* PlaceAnimatedProp(int typeIndex, double x, double y) {
    return EnterSprite(CreateSprite(typeIndex, x, y, true));
}

bool AnimationAvailable(const Sprite& s, int animation) {
    return s.type != nullptr && animation >= 0 &&
           static_cast<long>(s.type->Frames.size()) > static_cast<long>(animation) + 1;
}

void SetAnimation(Sprite& s, int animation) {
    if (!AnimationAvailable(s, animation)) return;
    // Remembered even when the frame stays as it is, because a person coming out of a scream takes
    // its direction from prevAnimation.
    s.prevAnimation = s.animation;
    const long first = s.type->Frame(animation);
    const long end = s.type->Frame(animation + 1);
    const long frame = static_cast<long>(s.frame);
    if (frame < first || frame >= end) {
        s.frame = static_cast<uint32_t>(first);
        s.animation = animation;
    }
}

void SetIdle(Sprite& s) {
    if (s.type != nullptr && s.type->Frames.size() >= PersonFrameListLength) SetAnimation(s, SpriteIdle);
}

const char* AnimationName(int animation) {
    static const char* const names[] = {
        "Walk Up Left", "Walk Up Right",  "Walk Down Right", "Walk Down Left", "Run Up Left",
        "Run Up Right", "Run Down Right", "Run Down Left",   "Scream",         "Die",
        "Idle"};
    if (animation < 0 || animation > 10) return "No Animation";
    return names[animation];
}

void RecordEvent(Sprite& s, int slot) {
    if (slot < 0) return;
    // The list grows only as far as the slots used; new entries get -1, so a skipped slot reads
    // the same as one past the end.
    if (s.eventClock.size() < static_cast<size_t>(slot) + 1) s.eventClock.resize(static_cast<size_t>(slot) + 1, -1);
    s.eventClock[static_cast<size_t>(slot)] = SimClock;
}

// The end of the span is exclusive: an event stamped at 1000 with a span of 300 still counts at
// clock 1299 and no longer at 1300.
bool EventWithin(const Sprite& s, int slot, int span) {
    if (slot < 0 || static_cast<size_t>(slot) >= s.eventClock.size()) return false;
    const int32_t at = s.eventClock[static_cast<size_t>(slot)];
    if (at == -1) return false;
    // Widened so a long-running clock near the end of its range does not
    // wrap the comparison.
    return static_cast<long long>(SimClock) < static_cast<long long>(at) + span;
}

// Gives 0 both for an event recorded in this sub-step and for one that never happened; EventWithin
// tells the two apart.
int TimeSinceEvent(const Sprite& s, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= s.eventClock.size()) return 0;
    const int32_t at = s.eventClock[static_cast<size_t>(slot)];
    if (at == -1) return 0;
    return SimClock - at;
}

void AddFloatingText(Sprite& s, const std::string& text, float red, float green, float blue) {
    auto t = std::make_unique<FloatingText>();
    t->text = text;
    t->red = red;
    t->green = green;
    t->blue = blue;
    t->size = ViewHalfWidth * 0.03;
    t->rise = 0.0;
    s.floatingTexts.push_back(std::move(t));
}

void AdvanceFloatingTexts(Sprite& s) {
    auto& texts = s.floatingTexts;
    // The index moves on only when nothing was erased, since erasing slides the next text into
    // place i. With a thirtieth of its size per call, a text lasts about 60 calls.
    for (size_t i = 0; i < texts.size();) {
        FloatingText& t = *texts[i];
        t.rise += t.size / 30.0;
        if (t.rise > 2.0 * t.size) {
            texts.erase(texts.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

std::string MoodText(const Sprite& s) {
    if (s.type == nullptr) return "";
    const double full = s.type->Health;
    const double ratio = s.health / full;
    // Both limits are exclusive: 75 of 100 health is already "Feared", and 25 of 100 is "Scared".
    const char* state = ratio > 0.75 ? "Fine" : ratio > 0.25 ? "Feared" : "Scared";
    auto it = s.type->Dialog.find(state);
    if (it != s.type->Dialog.end()) return it->second;
    if (ratio > 0.75) return "I Am Fine.";
    if (ratio > 0.25) return "I Am Filled With Fear.";
    return "I Am Scared";
}

int CellIndexAt(WorldPoint p) {
    const int w = GameWorld.Width;
    GridPos g = CellAt(p.x, p.y);
    // Column and row are tested before they are joined, because column -1 of row 1 would otherwise
    // turn into the last cell of row 0.
    if (g.col < 0 || g.row < 0 || g.col >= w || g.row >= w) return -1;
    return g.row * w + g.col;
}
