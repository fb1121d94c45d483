// The visitors: putting a person down, asking the path planner, and
// running the game's ticks with the sprites' share of each frame.
//
//   spawn CELL TYPE   a person (or prop) of the type at the cell's centre;
//                     prints {"id":N}, or {"id":null} for an unknown type
//   path CELL CELL    the planner's walk between two cells, first step
//                     first and the goal last, or null when none is found
//   ticks N           N ticks exactly as the game runs them in the current
//                     mode, each followed by the sprites' frame refresh
//   visitors          a head count: {"count","inHouse","walking","idle",
//                     "running"}; inHouse counts persons standing on a
//                     cell of the house
#include <algorithm>

#include "Commands.h"
#include "Json.h"
#include "app/LoopState.h"
#include "app/Tick.h"
#include "haunting/Ghost.h"
#include "sprites/PathSearch.h"
#include "sprites/Registries.h"
#include "sprites/SpriteCells.h"
#include "sprites/SpriteLife.h"
#include "world/World.h"

namespace {
using namespace simrun;

Outcome Spawn(Invocation& call) {
    int cell, type;
    if (!ParseCell(call.args[0], cell) || !ParseInt(call.args[1], type)) return Outcome::BadArguments;
    Sprite* s = SpawnAtCell(cell, type);
    JsonLine j;
    j.BeginObject().Key("id");
    if (s != nullptr)
        j.Int(s->id);
    else
        j.Null();
    PrintLine(j.EndObject().Text());
    return Outcome::Ok;
}

Outcome Path(Invocation& call) {
    int from, to;
    if (!ParseCell(call.args[0], from) || !ParseCell(call.args[1], to)) return Outcome::BadArguments;
    // A search of its own: asking does not touch any sprite or the serial
    // counter the game's requests draw from.
    PathSearch search;
    if (!FindPath(search, from, to)) {
        PrintLine("null");
        return Outcome::Ok;
    }
    JsonLine j;
    j.BeginArray();
    for (auto it = search.visited.rbegin(); it != search.visited.rend(); ++it) j.Int(it->cell);
    PrintLine(j.EndArray().Text());
    return Outcome::Ok;
}

Outcome Ticks(Invocation& call) {
    int n;
    if (!ParseInt(call.args[0], n) || n < 0) return Outcome::BadArguments;
    for (int i = 0; i < n; ++i) {
        const int t = TickIndex;
        TickIndex += 1;
        RunTick(t);
        RefreshAllSprites();
        RefreshGhostCell();
    }
    return Outcome::Ok;
}

Outcome Visitors(Invocation&) {
    std::vector<int> house = GameWorld.HouseCells;
    std::sort(house.begin(), house.end());
    int inHouse = 0, walking = 0, idle = 0, running = 0;
    for (const auto& entry : People) {
        const Sprite& s = *entry.second;
        inHouse += std::binary_search(house.begin(), house.end(), CellIndexAt(s.position));
        walking += !s.path.empty() && !s.running;
        running += s.running;
        idle += s.animation == SpriteIdle;
    }
    JsonLine j;
    j.BeginObject()
        .Field("count", static_cast<int>(People.size()))
        .Field("inHouse", inHouse)
        .Field("walking", walking)
        .Field("idle", idle)
        .Field("running", running);
    PrintLine(j.EndObject().Text());
    return Outcome::Ok;
}

SimrunCommand spawn({"spawn", 2, 2, "spawn CELL TYPE", Spawn});
SimrunCommand path({"path", 2, 2, "path CELL CELL", Path});
SimrunCommand ticks({"ticks", 1, 1, "ticks N", Ticks});
SimrunCommand visitors({"visitors", 0, 0, "visitors", Visitors});
}  // namespace
