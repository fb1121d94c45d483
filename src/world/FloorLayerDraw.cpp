#include <cstdint>
#include <vector>

#include "app/View.h"
#include "render/KeptPicture.h"
#include "world/FloorLayer.h"
#include "world/QuadStreamDraw.h"

namespace {

struct FloorRanges {
    unsigned texture = 0;
    unsigned vertexArray = 0;
    std::vector<int> firsts, counts;
};

// This frame's floors; the vectors keep their room from frame to frame.
std::vector<FloorRanges> Gathered;
size_t GatheredCount = 0;

// Everything the floors' pixels depend on, as numbers: the camera and the
// view, the viewport, and each draw with its texture and ranges. Textures
// are never freed while the game runs, so a texture name stands for its
// picture.
std::vector<int64_t> Wanted;

KeptPicture Picture(false);
bool KeepingAllowed = true;
FloorLayerOutcome Outcome = FloorLayerOutcome::Drawn;

void DescribeFloors(const int viewport[4], bool backdrop) {
    Wanted.clear();
    Wanted.push_back(backdrop);
    for (double v : {CameraX, CameraY, CameraZoom, ViewHalfWidth, ViewHalfHeight}) Wanted.push_back(BitsOf(v));
    for (int k = 0; k < 4; ++k) Wanted.push_back(viewport[k]);
    for (size_t i = 0; i < GatheredCount; ++i) {
        const FloorRanges& r = Gathered[i];
        Wanted.push_back(r.texture);
        Wanted.push_back(r.vertexArray);
        Wanted.push_back(int64_t(r.firsts.size()));
        Wanted.insert(Wanted.end(), r.firsts.begin(), r.firsts.end());
        Wanted.insert(Wanted.end(), r.counts.begin(), r.counts.end());
    }
}

void DrawGathered(void (*backdrop)()) {
    if (backdrop != nullptr) {
        FlushDraws();
        backdrop();
        ForgetDrawBindings();
    }
    SelectNormalFast();
    for (size_t i = 0; i < GatheredCount; ++i) {
        const FloorRanges& r = Gathered[i];
        DrawStaticTriangleRanges(r.texture, r.vertexArray, r.firsts.data(), r.counts.data(), int(r.firsts.size()));
    }
    FlushDraws();
}

}  // namespace

void BeginFloorLayer() { GatheredCount = 0; }

void AddFloorRanges(unsigned texture, unsigned vertexArray, const int* firsts, const int* counts, int rangeCount) {
    if (rangeCount <= 0) return;
    if (GatheredCount == Gathered.size()) Gathered.emplace_back();
    FloorRanges& r = Gathered[GatheredCount++];
    r.texture = texture;
    r.vertexArray = vertexArray;
    r.firsts.assign(firsts, firsts + rangeCount);
    r.counts.assign(counts, counts + rangeCount);
}

void DrawFloorLayer(void (*backdrop)()) {
    FlushDraws();
    const FrameTarget target = Picture.CurrentTarget();
    if (!KeepingAllowed || !target.keepable) {
        Picture.Forget();
        DrawGathered(backdrop);
        Outcome = FloorLayerOutcome::Drawn;
        return;
    }
    DescribeFloors(target.viewport, backdrop != nullptr);
    // Drawn afresh on transparent black, the blended floors come out as
    // they would on the frame just cleared.
    Outcome = Picture.Show(target, Wanted, false, [backdrop] { DrawGathered(backdrop); });
}

void SetFloorLayerKept(bool kept) {
    KeepingAllowed = kept;
    if (!kept) Picture.Forget();
}

FloorLayerOutcome LastFloorLayerOutcome() { return Outcome; }
