// The haunting side of a scenario: placing traps, props and persons with
// the pointer's rules, the ghost and its scare traits, the bulldozer, and
// long runs that stop once something has happened.
//
//   place CELL TYPE     the placement click with TYPE chosen; prints
//                       {"result": R, "id": N|null} (R: 0 placed, -1 nothing,
//                       else the refusal's message code)
//   ghost CELL          sends the ghost toward the cell
//   trait K             uses scare trait K; {"result": R, "victims": N}
//   bulldozer           sends a bulldozer; {"bulldozers": N}
//   autoplay K [wild]|off  a player who follows the visitors with the ghost
//                       and the camera and uses traits 0 ... K when it pays
//                       (wild: whenever one is ready and someone is in reach)
//   until WHAT V N      runs ticks (at most N, or up to game minute M when N
//                       is @M, and then it must hold by that minute) until
//                       WHAT reaches V: level, energy, police (POLICE
//                       visitors on the map), bulldozers (sent by the game
//                       so far), lost (V ignored);
//                       {"reached": B, "seconds": S, "level": L, ...}
//   play N              N ticks with the autoplayer
//
// until and play click through the guide's speeches (a new level, a new
// visitor) as a player would, so that the game goes on.
//
// With WRAITHLY_BALANCE_TRACE=FILE in the environment, until and play
// append a line every game minute to FILE: minute, energy, awareness, prop
// value, level, persons, traps, police, bulldozers sent, disabled traps,
// hostile sprites, house value, trap firings in that minute.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "AutoPlayer.h"
#include "Commands.h"
#include "Json.h"
#include "app/LoopState.h"
#include "app/Tick.h"
#include "data/DataCatalogue.h"
#include "haunting/Bulldozer.h"
#include "haunting/Economy.h"
#include "haunting/Ghost.h"
#include "haunting/Placement.h"
#include "haunting/Traps.h"
#include "sprites/Registries.h"
#include "sprites/SpriteCells.h"
#include "tutorial/Guide.h"

namespace {
using namespace simrun;

int BulldozersSent = 0;
int LastTracedMinute = -1;
// Trap firings since the last trace line, told by each trap's last firing.
int Firings = 0;
std::map<int, int> LastFireSeen;

void EnsureGhost() {
    if (!Ghost) PrepareGhost();
}

int PolicePresent() {
    int n = 0;
    for (const auto& entry : People)
        if (entry.second->type != nullptr && entry.second->type->Trait == TraitKind::Police) ++n;
    return n;
}

void Trace() {
    const char* path = std::getenv("WRAITHLY_BALANCE_TRACE");
    if (path == nullptr || *path == '\0') return;
    const int minute = SimClock / 3600;
    if (minute == LastTracedMinute) return;
    LastTracedMinute = minute;
    int disabled = 0;
    for (const auto& entry : AnimatedProps) disabled += TrapDisabled(*entry.second) ? 1 : 0;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%d %.1f %.1f %.1f %d %d %d %d %d %d %d %d %d\n", minute, Energy, Awareness, GameWorld.PropValue,
                     ReputationLevel, static_cast<int>(People.size()), static_cast<int>(AnimatedProps.size()), PolicePresent(),
                     BulldozersSent, disabled, static_cast<int>(HostileSprites.size()), GameWorld.HouseValue,
                     Firings);
        std::fclose(f);
    }
    Firings = 0;
}

// The player reads what the guide says and clicks on until he is gone.
void ClickThroughGuide() {
    for (int page = 0; page < 50 && GuideVisible; ++page) GuideClick();
}

// One tick as the game runs it, then the frame's sprite refresh.
void OneTick() {
    ClickThroughGuide();
    const size_t before = Bulldozers.size();
    const int t = TickIndex;
    TickIndex += 1;
    RunTick(t);
    RefreshAllSprites();
    RefreshGhostCell();
    if (Bulldozers.size() > before) BulldozersSent += static_cast<int>(Bulldozers.size() - before);
    for (const auto& [id, trap] : AnimatedProps) {
        int& seen = LastFireSeen[id];
        if (trap->lastFireClock != seen && trap->lastFireClock != trap->createdClock) ++Firings;
        seen = trap->lastFireClock;
    }
    AutoPlayTick();
    Trace();
}

Outcome Place(Invocation& call) {
    int cell, type;
    if (!ParseCell(call.args[0], cell) || !ParseInt(call.args[1], type)) return Outcome::BadArguments;
    const int lastId = AllSprites.empty() ? 0 : AllSprites.rbegin()->first;
    RefreshAllSprites();  // a frame passes between any two clicks
    RefreshGhostCell();
    SelectedSpriteType = type;
    const WorldPoint p = CellCentreOf(cell);
    PlaceSelected(PointerMotion, p.x, p.y);
    const int result = PlaceSelected(PointerRelease, p.x, p.y);
    JsonLine j;
    j.BeginObject().Field("result", result).Key("id");
    if (result == PlacePlaced && !AllSprites.empty() && AllSprites.rbegin()->first > lastId)
        j.Int(AllSprites.rbegin()->first);
    else
        j.Null();
    PrintLine(j.EndObject().Text());
    return Outcome::Ok;
}

Outcome GhostCmd(Invocation& call) {
    int cell;
    if (!ParseCell(call.args[0], cell)) return Outcome::BadArguments;
    EnsureGhost();
    const WorldPoint p = CellCentreOf(cell);
    GhostMoveTo(p.x, p.y);
    return Outcome::Ok;
}

Outcome TraitCmd(Invocation& call) {
    int k;
    if (!ParseInt(call.args[0], k)) return Outcome::BadArguments;
    EnsureGhost();
    RefreshAllSprites();  // a frame passes between any two key presses
    RefreshGhostCell();
    int victims = 0;
    const int result = UseTrait(k, &victims);
    PrintLine(JsonLine().BeginObject().Field("result", result).Field("victims", victims).EndObject().Text());
    return Outcome::Ok;
}

Outcome BulldozerCmd(Invocation&) {
    SendBulldozer();
    PrintLine(JsonLine().BeginObject().Field("bulldozers", int(Bulldozers.size())).EndObject().Text());
    return Outcome::Ok;
}

Outcome AutoPlay(Invocation& call) {
    if (call.args[0] == "off" && call.args.size() == 1) {
        SetAutoPlay(-1);
        return Outcome::Ok;
    }
    int k;
    if (!ParseInt(call.args[0], k) || k < 0) return Outcome::BadArguments;
    if (call.args.size() == 2 && call.args[1] != "wild") return Outcome::BadArguments;
    EnsureGhost();
    SetAutoPlay(k, call.args.size() == 2);
    return Outcome::Ok;
}

bool Reached(const std::string& what, double value) {
    if (what == "level") return ReputationLevel >= value;
    if (what == "energy") return Energy >= value;
    if (what == "police") return PolicePresent() >= value;
    if (what == "bulldozers") return BulldozersSent >= value;
    if (what == "lost") return GameLost;
    return false;
}

Outcome Until(Invocation& call) {
    const std::string what = call.args[0];
    double value;
    int limit;
    if (what != "level" && what != "energy" && what != "police" && what != "bulldozers" && what != "lost") {
        call.error = "WHAT is level, energy, police, bulldozers or lost";
        return Outcome::BadArguments;
    }
    if (!ParseDouble(call.args[1], value)) return Outcome::BadArguments;
    const std::string& n = call.args[2];
    int deadline = -1;  // SimClock by which the condition must hold
    if (!n.empty() && n[0] == '@') {
        // A deadline in game minutes since the simulation began: the
        // condition counts only when it is found true by then.
        double minutes;
        if (!ParseDouble(n.substr(1), minutes) || minutes < 0) return Outcome::BadArguments;
        deadline = static_cast<int>(minutes * 3600.0);
        limit = std::max(0, deadline - SimClock);
    } else if (!ParseInt(n, limit) || limit < 0) {
        return Outcome::BadArguments;
    }
    const int start = SimClock;
    // Ticks are counted rather than sub-steps: a lost game or a speech
    // stops the clock, and the limit still ends the wait.
    bool reached = Reached(what, value);
    for (int i = 0; i < limit && !reached; ++i) {
        OneTick();
        reached = Reached(what, value);
    }
    if (deadline >= 0 && SimClock > deadline) reached = false;
    PrintLine(JsonLine()
                  .BeginObject()
                  .Field("reached", reached)
                  .Field("seconds", (SimClock - start) / 60)
                  .Field("minute", SimClock / 3600)
                  .Field("level", ReputationLevel)
                  .Field("energy", static_cast<int>(Energy))
                  .Field("lost", GameLost)
                  .EndObject()
                  .Text());
    return Outcome::Ok;
}

Outcome Play(Invocation& call) {
    int n;
    if (!ParseInt(call.args[0], n) || n < 0) return Outcome::BadArguments;
    for (int i = 0; i < n; ++i) OneTick();
    return Outcome::Ok;
}

SimrunCommand place({"place", 2, 2, "place CELL TYPE", Place});
SimrunCommand ghost({"ghost", 1, 1, "ghost CELL", GhostCmd});
SimrunCommand trait({"trait", 1, 1, "trait K", TraitCmd});
SimrunCommand bulldozer({"bulldozer", 0, 0, "bulldozer", BulldozerCmd});
SimrunCommand autoplay({"autoplay", 1, 2, "autoplay K [wild] | autoplay off", AutoPlay});
SimrunCommand until({"until", 3, 3, "until WHAT V N|@MINUTES", Until});
SimrunCommand play({"play", 1, 1, "play N", Play});
}  // namespace
