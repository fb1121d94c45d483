#pragma once
// A sprite is everything in the world that has a SpriteType: a person who
// walks about, or a placed object (furniture, a tree, a scare trap). The
// record keeps its fields in the order the rest of the game reads them.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sprites/PathNode.h"
#include "world/World.h"

struct SpriteType;
struct AtlasFrames;
struct TextMesh;

// A rising number over a sprite (a scare's energy, a drain). It lives 60
// sub-steps: it rises by size / 30 a sub-step and goes once the rise
// exceeds twice its size.
struct FloatingText {
    std::string text;
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    double size = 0.0;
    double rise = 0.0;
    std::shared_ptr<TextMesh> mesh;  // laid out by the drawing code
    // Where the drawing code put its triangles among the frame's rising
    // numbers, and in which frame (a FrameQuadGeneration).
    int streamFirst = 0;
    int streamCount = 0;
    uint32_t streamFrame = 0;
};

enum SpriteAnimation : int {
    SpriteWalkUpLeft = 0,
    SpriteWalkUpRight = 1,
    SpriteWalkDownRight = 2,
    SpriteWalkDownLeft = 3,
    SpriteRunUpLeft = 4,
    SpriteRunUpRight = 5,
    SpriteRunDownRight = 6,
    SpriteRunDownLeft = 7,
    SpriteScream = 8,
    SpriteDie = 9,
    SpriteIdle = 10,
};

// The slots of a sprite's event clock.
enum EventSlot : int {
    EventEvicted = 1,
    EventHealed = 2,
    EventDisabled = 15,
    EventHunted = 17,
    EventStartled = 19,
};

constexpr int32_t NeverWander = 2147483647;  // an idleLimit that keeps a person where it stopped

struct Sprite {
    std::vector<PathNode> path;  // back() is the next cell to enter, front() the destination
    int32_t typeIndex = 0;
    int32_t id = 0;
    int32_t idleLimit = 0;
    int32_t idleTicks = 0;
    int32_t animation = 0;
    WorldPoint position{0.0, 0.0};
    SpriteType* type = nullptr;
    const AtlasFrames* atlas = nullptr;  // cached by the drawing code
    unsigned drawBuffers[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    uint32_t animTicks = 0;
    uint32_t frame = 0;
    bool highlighted = false;
    bool running = false;
    WorldPoint stepFrom{0.0, 0.0};
    WorldPoint stepTo{0.0, 0.0};
    double stepProgress = 0.0;
    int32_t lastSeenClock = 0;
    int32_t prevAnimation = 0;
    int32_t tile = 0;                     // cell under the sprite as of the last frame preparation
    double screenRect[4] = {0, 0, 0, 0};  // left, bottom, right, top
    double textureCorners[4] = {0, 0, 0, 0};
    WorldPoint spawnPosition{0.0, 0.0};
    bool removeMe = false;
    int32_t createdClock = 0;
    int32_t lastFireClock = 0;
    std::set<int32_t> scaredBy;  // traps that have already scared this person
    std::vector<std::unique_ptr<FloatingText>> floatingTexts;
    float dieTimer = 3.0f;
    WorldPoint anchor{0.0, 0.0};
    std::vector<int32_t> markedTiles;  // cells this prop's footprint occupies
    double health = 0.0;
    std::vector<int32_t> eventClock;  // SimClock of each EventSlot; -1 never

    bool IsPerson() const;
    bool IsProp() const;
    bool IsTrap() const;        // an animated prop
    bool IsStaticProp() const;  // a prop that does not animate, trees included
    bool IsTree() const;
};
