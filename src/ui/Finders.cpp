#include "ui/Finders.h"

#include <algorithm>
#include <cmath>

#include "app/View.h"
#include "data/SpriteType.h"
#include "render/Matrices.h"
#include "sprites/Registries.h"
#include "sprites/SpriteCells.h"
#include "sprites/TraitBehaviour.h"
#include "ui/HudCounters.h"
#include "ui/HudLayout.h"
#include "ui/MessageOverlay.h"

std::map<int, Finder> FinderList;

namespace {

bool HooksInstalled = false;

void ForgetRemovedSprite(Sprite* sprite) {
    if (sprite != nullptr) FinderList.erase(sprite->id);
}

// The finder's target while it is still in the world.
const Sprite* TargetOf(const Finder& f) {
    if (f.targetId < 0) return nullptr;
    auto it = AllSprites.find(f.targetId);
    return it != AllSprites.end() ? it->second.get() : nullptr;
}

double ToScreenX(double worldX) { return (worldX + CameraX) / CameraZoom; }
double ToScreenY(double worldY) { return (worldY + CameraY) / CameraZoom; }

}  // namespace

void AddFinder(const Sprite& sprite) {
    // An existing entry is left untouched, so the call made every tick doesn't switch off a glow.
    auto [it, added] = FinderList.try_emplace(sprite.id);
    if (added) it->second.targetId = sprite.id;
}

void AddFinderAt(int key, double worldX, double worldY) {
    // Fixed points share the map with sprite ids, so the key must not be the id of a sprite that
    // has a finder.
    Finder& f = FinderList[key];
    f.targetId = -1;
    f.pointX = worldX;
    f.pointY = worldY;
}

void GlowFinder(const Sprite& sprite) {
    // Only a visitor who already has a finder (the hostile ones) glows: a
    // friendly one announced in the house gets no circle of her own.
    auto it = FinderList.find(sprite.id);
    if (it != FinderList.end()) it->second.glow = true;
}

void RemoveFinder(int key) { FinderList.erase(key); }

void UpdateFinders() {
    // Done once, or the removal listener would be registered again on every tick.
    if (!HooksInstalled) {
        HooksInstalled = true;
        SetAnnounceHook(GlowFinder);
        AddSpriteRemovedListener(ForgetRemovedSprite);
    }
    for (const auto& [id, sprite] : HostileSprites)
        if (sprite != nullptr) AddFinder(*sprite);
    for (auto it = FinderList.begin(); it != FinderList.end();) {
        // Fixed points have a negative targetId and stay until RemoveFinder.
        if (it->second.targetId >= 0 && AllSprites.find(it->second.targetId) == AllSprites.end())
            it = FinderList.erase(it);
        else
            ++it;
    }
}

void PlaceFinders() {
    if (CameraZoom <= 0.0) return;
    const double W = ViewHalfWidth, H = ViewHalfHeight;
    for (auto& [key, f] : FinderList) {
        const Sprite* target = TargetOf(f);
        if (target == nullptr) {
            if (f.targetId < 0)
                f.angle = std::atan2(ToScreenY(f.pointY), ToScreenX(f.pointX));
            else
                f.visible = false;
            continue;
        }
        const double* r = target->screenRect;
        f.visible = !IsWorldRectVisible(r[0], r[1], r[2], r[3]);
        const double tx = ToScreenX(target->position.x), ty = ToScreenY(target->position.y);
        f.x = std::clamp(tx, W / 10.0 - W, W - W / 10.0);
        f.y = std::clamp(ty, W / 10.0 - H, H - W / 10.0);
        // A circle in the top right corner would hide the counters, one in
        // the top left the options gear; the shortest way out of each.
        const HudLayout l = CurrentHudLayout();
        const double half = W / 10.0;
        KeepOutOfCorner(f.x, f.y, half, l.OptionsButton(), false);
        KeepOutOfCounters(f.x, f.y, half);
        // The item bar and the mode buttons are drawn over the circles: one
        // at the bottom edge or the right one would be half hidden.
        f.y = std::max(f.y, l.barTop + half);
        if (f.y - half < l.ModeButton(4).top && f.x + half > l.W - l.B) f.x = l.W - l.B - half;
        // A message box lies over them as well: the circle goes below the
        // one at the top, above the one at the bottom.
        UiRect box;
        if (ShownMessageBox(box) && f.x + half > box.left && f.x - half < box.right && f.y + half > box.bottom &&
            f.y - half < box.top)
            f.y = box.CentreY() > 0.0 ? box.bottom - half : box.top + half;
        f.angle = std::atan2(ty - f.y, tx - f.x);
    }
}

void BuildFinders(UiDrawList& list) {
    const double W = ViewHalfWidth, half = W / 10.0;
    for (auto& [key, f] : FinderList) {
        const Sprite* target = TargetOf(f);
        if (target == nullptr || !f.visible || target->type == nullptr) continue;
        // The circle turned toward its target.
        const double c = std::cos(f.angle), s = std::sin(f.angle);
        const double corners[4][4] = {
            {-half, half, 0, 0}, {-half, -half, 0, 1}, {half, half, 1, 0}, {half, -half, 1, 1}};
        float v[16];
        for (int i = 0; i < 4; ++i) {
            v[4 * i] = float(f.x + corners[i][0] * c - corners[i][1] * s);
            v[4 * i + 1] = float(f.y + corners[i][0] * s + corners[i][1] * c);
            v[4 * i + 2] = float(corners[i][2]);
            v[4 * i + 3] = float(corners[i][3]);
        }
        list.Corners(v, 0, f.glow ? UiShade::Select : UiShade::Normal).file = "CircleToFindThings.png";

        // The visitor's picture, upright, its larger side filling half the
        // circle.
        const FrameQuadResult q = SpriteFrameQuad(*target->type, int(target->frame));
        double largest = 0.0;
        for (const QuadCorner& corner : q.corners)
            largest = std::max({largest, std::fabs(double(corner.x)), std::fabs(double(corner.y))});
        const double scale = largest > 0.0 ? (W / 20.0) / largest : 0.0;
        for (int i = 0; i < 4; ++i) {
            v[4 * i] = float(f.x + q.corners[i].x * scale);
            v[4 * i + 1] = float(f.y + q.corners[i].y * scale);
            v[4 * i + 2] = q.corners[i].u;
            v[4 * i + 3] = q.corners[i].v;
        }
        list.Corners(v, target->type->Texture);
    }
}
