// Saved games: `save NAME` writes the running game into the save directory
// beside simrun (the picture is black: there is no window to draw it), and
// `load NAME` reads a file there and puts it into the game. Each prints
// one line: the bytes written or the numbers loaded, or what went wrong.
#include "Commands.h"
#include "Json.h"
#include "app/Files.h"
#include "haunting/EconomyState.h"
#include "save/SaveGame.h"
#include "sprites/Registries.h"

namespace {
using namespace simrun;

bool PlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

Outcome Save(Invocation& call) {
    const std::string& name = call.args[0];
    if (!PlainFileName(name)) {
        call.error = "NAME is a file name in the save directory";
        return Outcome::BadArguments;
    }
    JsonLine j;
    j.BeginObject().Field("save", name);
    if (SaveGame(name)) {
        std::vector<unsigned char> bytes;
        ReadSaveFile(name, bytes);
        j.Field("ok", true).Field("bytes", static_cast<long long>(bytes.size()));
    } else {
        j.Field("ok", false).Field("problem", LastSaveProblem());
    }
    PrintLine(j.EndObject().Text());
    return Outcome::Ok;
}

Outcome Load(Invocation& call) {
    const std::string& name = call.args[0];
    if (!PlainFileName(name)) {
        call.error = "NAME is a file name in the save directory";
        return Outcome::BadArguments;
    }
    SaveRecord record;
    JsonLine j;
    j.BeginObject().Field("load", name);
    if (ReadSave(record, name) && ApplySave(record)) {
        j.Field("ok", true)
            .Field("version", record.Version)
            .Field("props", static_cast<int>(record.Props.size()))
            .Field("energy", Energy)
            .Field("awareness", Awareness)
            .Field("reputationLevel", ReputationLevel);
    } else {
        j.Field("ok", false).Field("problem", record.Problem.empty() ? std::string("no such file") : record.Problem);
    }
    PrintLine(j.EndObject().Text());
    return Outcome::Ok;
}

SimrunCommand save({"save", 1, 1, "save NAME", Save});
SimrunCommand load({"load", 1, 1, "load NAME", Load});
}  // namespace
