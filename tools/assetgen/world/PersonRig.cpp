// Keyframes of the visitors' animations. Walks and runs are cycles driven
// by one phase; the scream, the fall and the idle loop are keyed by how far
// through the animation a frame lies.
#include "world/PersonRig.h"

#include <algorithm>
#include <cmath>

namespace assetgen::world {

using tk::Lerp;

const char* const kPersonAnimationNames[11] = {"WalkUpLeft", "WalkUpRight", "WalkDownRight", "WalkDownLeft",
                                               "RunUpLeft",  "RunUpRight",  "RunDownRight",  "RunDownLeft",
                                               "Scream",     "Die",         "Idle"};

Facing PersonFacing(int animation) {
    // Walk Up Left heads to the next row, Up Right to the next column, Down
    // Right to the previous row, Down Left to the previous column.
    switch (animation % 4) {
        case 0:
            return {0, 1};
        case 1:
            return {1, 0};
        case 2:
            return {0, -1};
        default:
            return {-1, 0};
    }
}

namespace {

Pose Stride(double phase, const AnimationStyle& st, bool run) {
    Pose p;
    const double a = 2 * M_PI * phase;
    const double amp = (run ? 0.72 : 0.42) * st.stride * (st.skirt ? 0.7 : 1.0);
    const double kneeAmp = run ? 1.55 : 0.8;
    const double armAmp = run ? 0.9 : 0.45;
    for (int s = 0; s < 2; ++s) {
        // The left leg leads at phase 0, the right half a cycle later.
        double ph = a + s * M_PI;
        p.legSwing[s] = amp * std::cos(ph);
        // The knee folds while the leg swings forward (the recovery half).
        p.knee[s] = kneeAmp * std::max(0.0, std::sin(ph)) * (run ? 1.0 : 0.9) + (run ? 0.25 : 0.05);
        p.armSwing[s] = -armAmp * std::cos(ph) * (st.zombieArms ? 0.15 : 1.0);
        p.elbow[s] = run ? 1.5 : 0.25 + 0.25 * std::max(0.0, -std::cos(ph));
        if (st.zombieArms) {
            p.armSwing[s] += 1.45;
            p.elbow[s] = 0.1;
            p.armOut[s] = 0.05;
        }
    }
    p.lean = (run ? 0.22 : 0.04) + st.hunch;
    p.lift = run ? 0.55 * std::abs(std::sin(a)) * st.bounce : 0;
    p.headTilt = run ? -0.1 : 0.0;
    p.capeTrail = run ? 1.0 : 0.35;
    return p;
}

// Idle: breathing, a glance each way, a blink.
Pose IdlePose(double t, const AnimationStyle& st) {
    Pose p;
    const double a = 2 * M_PI * t;
    const int k = int(std::lround(t * 4)) % 4;
    for (int s = 0; s < 2; ++s) {
        p.armSwing[s] = 0.06 * std::sin(a + s * 1.3);
        p.armOut[s] = 0.14;
        p.elbow[s] = 0.2 + 0.05 * std::sin(a);
        p.legSwing[s] = s ? -0.06 : 0.06;
        p.knee[s] = 0.04;
    }
    p.lean = st.hunch;
    p.squash = 1.0 + 0.012 * std::sin(a);
    p.headTurn = k == 1 ? 0.45 : (k == 3 ? -0.45 : 0);
    p.face = k == 2 ? 3 : 0;
    p.capeTrail = 0.1;
    return p;
}

// The kind's bearing laid over a walk, a run or the idle: held arms keep
// their place (with a little of the stride's swing left in them) and a
// crouch folds the knees and tips the body forward.
Pose Bearing(Pose p, const AnimationStyle& st, bool run) {
    for (int s = 0; s < 2; ++s) {
        const double swing = p.armSwing[s];
        switch (st.arm[s]) {
            case AnimationStyle::Arm::Free:
                break;
            case AnimationStyle::Arm::Raised:  // straight up, a touch forward
                p.armSwing[s] = 2.45 + 0.05 * swing;
                p.armOut[s] = 0.3;
                p.elbow[s] = 0.2;
                break;
            case AnimationStyle::Arm::Forward:  // forearm up before the face
                p.armSwing[s] = 1.05 + 0.05 * swing;
                p.armOut[s] = 0.05;
                p.elbow[s] = 1.25;
                break;
            case AnimationStyle::Arm::Folded:  // forearm across the chest
                p.armSwing[s] = 0.5;
                p.armOut[s] = 0.3;
                p.elbow[s] = 1.07;
                p.foreOut[s] = s == 0 ? -1.0 : -1.15;  // one arm over the other
                break;
            case AnimationStyle::Arm::Carry:  // hand out at the side, gripping
                p.armSwing[s] = 0.25 + 0.05 * swing;
                p.armOut[s] = 0.45;
                p.elbow[s] = 0.9;
                p.foreOut[s] = 0.2;
                break;
        }
    }
    if (st.crouch > 0) {
        for (int s = 0; s < 2; ++s) {
            p.legSwing[s] += 0.75 * st.crouch;
            p.knee[s] += 1.4 * st.crouch;
        }
        p.lean += (run ? 0.3 : 0.5) * st.crouch;
        p.headTilt -= 0.35 * st.crouch;  // eyes stay on the way ahead
    }
    p.headTilt -= st.chinUp;
    return p;
}

}  // namespace

Pose PersonPose(int animation, double t, const AnimationStyle& st) {
    if (animation < 4) return Bearing(Stride(t, st, false), st, false);
    if (animation < 8) return Bearing(Stride(t, st, true), st, true);
    if (animation == 10) return Bearing(IdlePose(t, st), st, false);
    Pose p;
    const double a = 2 * M_PI * t;
    switch (animation) {
        case 8: {  // Scream: recoil, hands flung up beside the head, hopping
            const int k = int(std::lround(t * 4)) % 4;
            for (int s = 0; s < 2; ++s) {
                p.armSwing[s] = 2.35 + 0.15 * std::sin(a + s);
                p.armOut[s] = 0.55;
                p.elbow[s] = 0.7 + 0.2 * std::cos(a);
                p.legSwing[s] = (s ? -0.12 : 0.12);
                p.knee[s] = 0.25 + 0.2 * (k % 2);
            }
            p.lean = -0.16;
            p.headTilt = -0.2;
            p.lift = (k % 2) ? 0.6 : 0.1;
            p.sway = (k % 2 ? 0.25 : -0.25);
            p.face = 1;
            p.hairUp = 1;
            p.capeTrail = 0.6;
            return p;
        }
        case 9: {  // Die: clutch the heart, buckle, topple backwards, lie still
            const double f = std::clamp(t, 0.0, 1.0);
            p.armSwing[0] = Lerp(1.6, 2.6, f);  // one hand to the chest, then flung out
            p.armOut[0] = Lerp(0.4, 0.8, f);
            p.elbow[0] = Lerp(1.9, 0.3, f);
            p.armSwing[1] = Lerp(0.4, 2.4, f);
            p.armOut[1] = Lerp(0.3, 0.75, f);
            p.elbow[1] = Lerp(0.4, 0.2, f);
            for (int s = 0; s < 2; ++s) {
                p.knee[s] = Lerp(0.6, 0.15, f) * (f < 0.8 ? 1 : 0.5);
                p.legSwing[s] = Lerp(0.25, 0.12, f) + (s ? 0.1 : -0.05);
            }
            p.lean = Lerp(0.3, -0.05, f);
            double fallT = std::clamp((f - 0.15) / 0.85, 0.0, 1.0);
            p.fall = M_PI / 2 * (1 - std::pow(1 - fallT, 2.2));  // speeds up as it goes
            p.headTilt = Lerp(-0.1, 0.35, f);                    // chin down, so the face shows when lying
            p.face = f >= 0.99 ? 2 : 1;
            p.hairUp = f >= 0.99 ? 0 : 0.4;
            return p;
        }
        default:
            return IdlePose(t, st);
    }
}

}  // namespace assetgen::world
