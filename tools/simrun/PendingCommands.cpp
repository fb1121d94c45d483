// Commands whose subsystems are still being built. Each answers "not
// available yet" (exit status 2) until its own file registers the real
// handler under the same name; then its line here can go.
#include "Commands.h"

namespace {
using simrun::SimrunCommand;

SimrunCommand place({"place", 2, 2, "place CELL TYPE", nullptr});
SimrunCommand spawn({"spawn", 2, 2, "spawn CELL TYPE", nullptr});
SimrunCommand ghost({"ghost", 1, 1, "ghost CELL", nullptr});
SimrunCommand trait({"trait", 1, 1, "trait K", nullptr});
SimrunCommand path({"path", 2, 2, "path CELL CELL", nullptr});
SimrunCommand ticks({"ticks", 1, 1, "ticks N", nullptr});
SimrunCommand save({"save", 1, 1, "save NAME", nullptr});
SimrunCommand load({"load", 1, 1, "load NAME", nullptr});
}  // namespace
