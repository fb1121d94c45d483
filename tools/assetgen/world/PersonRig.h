#pragma once
// The visitors' rig: a small skeleton (pelvis, spine, head, two arms and two
// legs of two bones each) posed by joint angles per frame, turned to face
// one of the four diagonal walking directions, projected into the game's
// isometric view and drawn back to front with cairo. Costumes are layers on
// top of the same skeleton, so every visitor shares one animator.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/Toolkit.h"

namespace assetgen::world {

// A point in the body's own frame: x to the person's right, y forward,
// z up, in world units (z as the screen shows it).
struct BodyPt {
    double x = 0, y = 0, z = 0;
};

// Joint angles (radians) and whole-body motion for one frame.
struct Pose {
    double legSwing[2] = {0, 0};      // thigh forward of straight down; [0] left, [1] right
    double knee[2] = {0, 0};          // shin bent back from the thigh
    double armSwing[2] = {0, 0};      // upper arm forward of straight down
    double armOut[2] = {0.12, 0.12};  // upper arm away from the body
    double elbow[2] = {0.25, 0.25};   // forearm bent forward from the upper arm
    double foreOut[2] = {-9, -9};     // forearm away from the body (below -5: follows armOut)
    double lean = 0;                  // upper body pitched forward at the hips
    double headTilt = 0;              // head nod forward
    double headTurn = 0;              // head turned to the right (+) or left
    double fall = 0;                  // whole body tipped backwards about the feet
    double lift = 0;                  // extra height (jumps, the run's flight)
    double sway = 0;                  // sideways shake (trembling)
    double squash = 1;                // body height scale (breathing)
    int face = 0;                     // 0 calm, 1 scream, 2 dead, 3 blink, 4 grin
    double hairUp = 0;                // hair standing on end, 0..1
    double capeTrail = 0;             // how far a cape or coat tail streams back
};

// Facing: a unit direction on the ground, in cell axes (u = columns, v = rows).
struct Facing {
    double u = 0, v = -1;
};

// Animation names in the order of the Frames list, and their poses.
extern const char* const kPersonAnimationNames[11];
struct AnimationStyle {
    double stride = 1;  // walk amplitude
    double hunch = 0;   // old folks lean
    bool zombieArms = false;
    bool skirt = false;  // long skirts shorten the visible stride
    double bounce = 1;
    // How a kind carries itself while walking, running and standing, so it
    // reads by its outline alone: an arm held up high (the exorcist's cross,
    // the paperboy's "Extra!"), held out before the face (a camera, a
    // magnifier), held out at the side to carry something tall (a ladder),
    // or both arms folded (the skeptic); and a crouch (the ninja).
    enum class Arm { Free, Raised, Forward, Folded, Carry };
    Arm arm[2] = {Arm::Free, Arm::Free};  // left, right
    double crouch = 0;                    // 0 upright .. 1 deep
    double chinUp = 0;                    // head tipped back (haughty)
};
Pose PersonPose(int animation, double phase, const AnimationStyle& style);
Facing PersonFacing(int animation);

}  // namespace assetgen::world
