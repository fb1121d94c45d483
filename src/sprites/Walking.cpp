#include "sprites/Walking.h"

#include "app/LoopState.h"
#include "sprites/PathSearch.h"
#include "sprites/SpriteLife.h"
#include "sprites/SpriteUpdate.h"
#include "sprites/ViewTests.h"
#include "world/Movement.h"
#include "world/Reachability.h"
#include "world/World.h"

bool RequestPath(Sprite& s, int goal) { return PathFromTo(s, CellIndexAt(s.position), goal); }

bool PathFromTo(Sprite& s, int start, int goal) {
    if (goal == -1) return false;
    PathSearch& search = SharedPathSearch();
    const bool found = FindPath(search, start, goal);
    NextSerial();
    if (!found) return false;
    s.path.assign(search.visited.begin(), search.visited.end());
    SetAnimation(s, DirectionBetween(start, s.path.back().cell));
    s.stepProgress = 1.0;
    return true;
}

void MoveStep(Sprite& s) {
    s.stepProgress += s.running ? RunStepPerSubStep : WalkStepPerSubStep;

    // Thrown far from its step (pushed by a scare, put back by a load):
    // plan again from where it stands rather than sliding across the map.
    const double dx = s.stepTo.x - s.stepFrom.x;
    const double dy = s.stepTo.y - s.stepFrom.y;
    if ((dx != 0.0 || dy != 0.0) && dx * dx + dy * dy > 10000.0 && !s.path.empty()) {
        s.stepFrom = s.stepTo;
        s.stepProgress = 1.0;
        if (!RequestPath(s, s.path.front().cell)) {
            SetIdle(s);
            return;
        }
    }

    const double p = s.stepProgress;
    s.position = {s.stepTo.x * p + s.stepFrom.x * (1.0 - p), s.stepTo.y * p + s.stepFrom.y * (1.0 - p)};
    if (p < 1.0) return;

    // A fleeing person who has run out of the houses' area unseen is gone.
    if (s.running && !IsInsideHouseBounds(CellIndexAt(s.stepTo)) && !RectOnScreen(s.screenRect)) {
        s.removeMe = true;
        return;
    }

    s.stepProgress = 0.0;
    if (s.path.empty()) {
        ArrivedNowhere(s);
        return;
    }

    const int next = s.path.back().cell;
    const bool allowed = CanStepBetween(s.tile, next);
    s.stepFrom = s.stepTo;
    if (!allowed) {
        // Something was built across the way: plan around it. Someone the
        // player has not seen for a second simply gives up and goes.
        s.stepProgress = 1.0;
        if (!RequestPath(s, s.path.front().cell)) {
            if (s.lastSeenClock >= SimClock - 60) {
                SetIdle(s);
            } else {
                s.removeMe = true;
            }
        }
        return;
    }

    int d = DirectionBetween(CellIndexAt(s.position), next);
    if (s.running) d += 4;
    if (d != s.animation) SetAnimation(s, d);
    s.path.pop_back();
    s.stepTo = CellCentreOf(next);
    s.position = s.stepFrom;
}
