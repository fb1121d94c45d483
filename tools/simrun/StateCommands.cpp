// The game state a scenario sets directly: the random seed, a new game,
// the economy numbers, the screen mode, the speed and the view.
#include <cstdlib>

#include "Commands.h"
#include "app/LoopState.h"
#include "app/NewGame.h"
#include "app/ScreenMode.h"
#include "app/View.h"
#include "haunting/EconomyState.h"

namespace {
using namespace simrun;

// The number is cast to unsigned, so a negative seed is accepted and wraps: with 32-bit ints, -1
// seeds with 4294967295. Repeating a seed restarts the same std::rand sequence.
Outcome Seed(Invocation& call) {
    int n;
    if (!ParseInt(call.args[0], n)) return Outcome::BadArguments;
    std::srand(static_cast<unsigned>(n));
    return Outcome::Ok;
}

// Runs the reset alone; the tutorial command wraps the same call with preparing the ghost, zeroing
// InGameTicks, starting the lesson and choosing Ghost mode.
Outcome NewGame(Invocation&) {
    NewGameReset();
    return Outcome::Ok;
}

Outcome SetEnergy(Invocation& call) {
    double x;
    if (!ParseDouble(call.args[0], x)) return Outcome::BadArguments;
    Energy = x;
    return Outcome::Ok;
}

Outcome SetAwareness(Invocation& call) {
    double x;
    if (!ParseDouble(call.args[0], x)) return Outcome::BadArguments;
    Awareness = x;
    return Outcome::Ok;
}

Outcome Mode(Invocation& call) {
    int m;
    // The parse has to stay first in this chain: m holds no value until it succeeds, and the range
    // tests read m.
    if (!ParseInt(call.args[0], m) || m < 0 || m > 10) {
        call.error = "modes are 0 to 10";
        return Outcome::BadArguments;
    }
    SetScreenMode(m);
    return Outcome::Ok;
}

Outcome Speed(Invocation& call) {
    int s;
    if (!ParseInt(call.args[0], s)) return Outcome::BadArguments;
    GameSpeed = s;
    // Cleared along with the speed, so a countdown left over from before does not run on into the
    // speed just set.
    SlowMotionCountdown = 0;
    return Outcome::Ok;
}

Outcome Camera(Invocation& call) {
    double x, y;
    if (!ParseDouble(call.args[0], x) || !ParseDouble(call.args[1], y)) return Outcome::BadArguments;
    // These offsets are added to world positions, so centring on a point takes its negated
    // coordinates: for world x 40, pass -40.
    CameraX = x;
    CameraY = y;
    return Outcome::Ok;
}

Outcome Zoom(Invocation& call) {
    double z;
    if (!ParseDouble(call.args[0], z) || z < 0.75 || z > 2.0) {
        call.error = "the zoom runs from 0.75 to 2.0";
        return Outcome::BadArguments;
    }
    CameraZoom = z;
    return Outcome::Ok;
}

Outcome Window(Invocation& call) {
    int w, h;
    if (!ParseInt(call.args[0], w) || !ParseInt(call.args[1], h) || w < 1 || h < 1) return Outcome::BadArguments;
    ApplyViewExtents(w, h);
    return Outcome::Ok;
}

// Handlers index call.args without checking its size, so the two counts must cover the highest
// index read: Camera reads args[1] and has 2.
SimrunCommand seed({"seed", 1, 1, "seed N", Seed});
SimrunCommand newgame({"newgame", 0, 0, "newgame", NewGame});
SimrunCommand energy({"energy", 1, 1, "energy X", SetEnergy});
SimrunCommand awareness({"awareness", 1, 1, "awareness X", SetAwareness});
SimrunCommand mode({"mode", 1, 1, "mode M", Mode});
SimrunCommand speed({"speed", 1, 1, "speed S", Speed});
SimrunCommand camera({"camera", 2, 2, "camera X Y", Camera});
SimrunCommand zoom({"zoom", 1, 1, "zoom Z", Zoom});
SimrunCommand window({"window", 2, 2, "window W H", Window});
}  // namespace
