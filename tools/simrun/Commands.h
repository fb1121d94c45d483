#pragma once
// simrun's command table. Each command lives in the file of the subsystem
// it drives and registers itself with a SimrunCommand object; a command
// whose subsystem is not built yet is listed in PendingCommands.cpp and
// answers "not available yet".
#include <string>
#include <vector>

namespace simrun {

enum class Outcome {
    Ok,
    BadArguments,  // the line does not parse: exit status 2
    NotAvailable,  // the command's subsystem does not exist yet: exit status 2
    Failed,        // a check inside the command found the game broken: exit status 1
};

struct Invocation {
    int line = 0;
    std::vector<std::string> args;  // without the command word
    std::string error;              // set by a handler that answers BadArguments
};

using Handler = Outcome (*)(Invocation& call);

struct CommandEntry {
    const char* name;
    int minArgs;
    int maxArgs;
    const char* usage;
    Handler run;  // null: not available yet
};

// Registers a command at start-up; a later registration of the same name
// replaces an earlier one.
struct SimrunCommand {
    explicit SimrunCommand(const CommandEntry& entry);
};

const CommandEntry* FindCommand(const std::string& name);

// Argument readers: false when the text is not a whole number of the kind.
bool ParseInt(const std::string& text, int& value);
bool ParseDouble(const std::string& text, double& value);
// A CELL is an index or COL,ROW, inside the grid.
bool ParseCell(const std::string& text, int& cell);

// Prints one answer line on standard output.
void PrintLine(const std::string& text);

}  // namespace simrun
