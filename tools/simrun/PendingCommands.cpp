// Commands whose subsystems are still being built. Each answers "not
// available yet" (exit status 2) until its own file registers the real
// handler under the same name; then its line here can go.
#include "Commands.h"

namespace {
using simrun::SimrunCommand;

}  // namespace
