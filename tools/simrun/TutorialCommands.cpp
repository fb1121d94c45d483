// The lesson, played without a window: starting it, the mouse and the
// keyboard as the player would use them, and a look at where it stands.
//
//   tutorial                  a new game in an empty slot: the world is
//                             reset, the lesson starts, Ghost mode
//   click X Y BUTTON ACTION   one mouse command at interface point (X, Y);
//                             BUTTON left|right (or -1|-2), ACTION
//                             press|drag|release|motion (or 0|1|2|4)
//   clickcell CELL BUTTON ACTION  the same at the interface point over the
//                             cell's centre, for the current camera and zoom
//   clicksprite TYPE BUTTON ACTION  the same over the first person of the
//                             type, where they stand now
//   follow TYPE               a right-button drag that brings the first
//                             person of the type to the middle of the view
//   chase TYPE ITEM N         up to N rounds of the player's chase: follow
//                             the first person of the type, click them, wait
//                             for the ghost to get there and click item ITEM
//                             of the bar; stops when the lesson's step
//                             changes; {"rounds": R, "step": S}
//   key NAME KIND             one key command; NAME a letter or digit, or
//                             escape, space, tab, f1, delete, left, right,
//                             up, down, equals, minus; KIND press|release
//   lesson                    {"step","countdown","guide","slide","page",
//                             "subject","message","energy","awareness",
//                             "people","mode","ghostCell","cameraX",
//                             "cameraY","marked"}
//   waitstep STEP N           ticks (at most N) until the lesson reaches
//                             STEP; {"step": S, "ticks": T}
//   guidehelp on|off          the "help from Bob" option; simrun starts with
//                             it off, since nobody is there to click away his
//                             introductions of new visitors, which hold the
//                             game while he speaks
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "Commands.h"
#include "Json.h"
#include "app/Commands.h"
#include "app/KeyCodes.h"
#include "app/LoopState.h"
#include "app/NewGame.h"
#include "app/Tick.h"
#include "app/View.h"
#include "data/SpriteType.h"
#include "haunting/EconomyState.h"
#include "haunting/Ghost.h"
#include "sprites/Registries.h"
#include "sprites/SpriteCells.h"
#include "sprites/SpriteLife.h"
#include "tutorial/Guide.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialState.h"
#include "ui/HudLayout.h"
#include "ui/Messages.h"
#include "ui/Options.h"
#include "world/World.h"

namespace {
using namespace simrun;

void OneTick() {
    const int t = TickIndex;
    TickIndex += 1;
    RunTick(t);
    RefreshAllSprites();
    RefreshGhostCell();
}

Outcome Tutorial(Invocation&) {
    if (!Ghost) PrepareGhost();
    InGameTicks = 0;
    NewGameReset();
    StartTutorial();
    ScreenMode = ModeGhost;
    // The frame after the menu's click lays out the sprites before the
    // first tick, as the game's first frame does.
    RefreshAllSprites();
    RefreshGhostCell();
    return Outcome::Ok;
}

bool ParseButton(const std::string& text, int& button) {
    if (text == "left")
        button = MouseLeft;
    else if (text == "right")
        button = MouseRight;
    else if (!ParseInt(text, button))
        return false;
    return true;
}

bool ParseAction(const std::string& text, int& action) {
    if (text == "press")
        action = MousePress;
    else if (text == "drag")
        action = MouseDrag;
    else if (text == "release")
        action = MouseRelease;
    else if (text == "motion")
        action = MouseMotion;
    else if (!ParseInt(text, action))
        return false;
    return action == MousePress || action == MouseDrag || action == MouseRelease || action == MouseMotion;
}

Outcome Click(Invocation& call) {
    double x, y;
    int button, action;
    if (!ParseDouble(call.args[0], x) || !ParseDouble(call.args[1], y) || !ParseButton(call.args[2], button) ||
        !ParseAction(call.args[3], action))
        return Outcome::BadArguments;
    MouseCommand(action, button, x, y);
    return Outcome::Ok;
}

Outcome ClickCell(Invocation& call) {
    int cell, button, action;
    if (!ParseCell(call.args[0], cell) || !ParseButton(call.args[1], button) || !ParseAction(call.args[2], action))
        return Outcome::BadArguments;
    const WorldPoint p = CellCentreOf(cell);
    MouseCommand(action, button, (p.x + CameraX) / CameraZoom, (p.y + CameraY) / CameraZoom);
    return Outcome::Ok;
}

Sprite* FindPerson(int type) {
    for (const auto& entry : People)
        if (entry.second->typeIndex == type) return entry.second;
    return nullptr;
}

Sprite* FirstOfType(const std::string& text, Invocation& call) {
    int type;
    if (!ParseInt(text, type)) return nullptr;
    Sprite* s = FindPerson(type);
    if (s == nullptr) call.error = "nobody of that type is about";
    return s;
}

Outcome ClickSprite(Invocation& call) {
    int button, action;
    Sprite* s = FirstOfType(call.args[0], call);
    if (s == nullptr || !ParseButton(call.args[1], button) || !ParseAction(call.args[2], action))
        return Outcome::BadArguments;
    MouseCommand(action, button, (s->position.x + CameraX) / CameraZoom, (s->position.y + CameraY) / CameraZoom);
    return Outcome::Ok;
}

// Whether the ghost floats within a cell of the person.
bool GhostBeside(const Sprite& s) {
    if (!Ghost) return false;
    return std::hypot(Ghost->position.x - s.position.x, Ghost->position.y - s.position.y) < 8.0;
}

// The drag that brings a person to the middle of the view.
void CentreOn(const Sprite& s) {
    double dx = -(s.position.x + CameraX), dy = -(s.position.y + CameraY);
    // A drag too short would count as a right click on them.
    if (std::hypot(dx, dy) < 0.5) return;
    // The camera follows the pointer exactly at zoom 1; long drags go in
    // pieces that stay inside the window.
    const double limitX = 0.9 * ViewHalfWidth, limitY = 0.9 * ViewHalfHeight, z = CameraZoom * CameraZoom;
    while (dx != 0.0 || dy != 0.0) {
        const double stepX = std::clamp(dx, -limitX, limitX), stepY = std::clamp(dy, -limitY, limitY);
        MouseCommand(MousePress, MouseRight, -stepX / 2.0 / z, -stepY / 2.0 / z);
        MouseCommand(MouseDrag, MouseRight, stepX / 2.0 / z, stepY / 2.0 / z);
        MouseCommand(MouseRelease, MouseRight, stepX / 2.0 / z, stepY / 2.0 / z);
        dx -= stepX;
        dy -= stepY;
    }
}

Outcome Follow(Invocation& call) {
    Sprite* s = FirstOfType(call.args[0], call);
    if (s == nullptr) return Outcome::BadArguments;
    CentreOn(*s);
    return Outcome::Ok;
}

Outcome Chase(Invocation& call) {
    int type, item, rounds;
    if (!ParseInt(call.args[0], type) || !ParseInt(call.args[1], item) || !ParseInt(call.args[2], rounds) || rounds < 0)
        return Outcome::BadArguments;
    const int step = TutorialStep;
    int done = 0;
    while (done < rounds && TutorialStep == step) {
        done += 1;
        Sprite* s = FindPerson(type);
        if (s == nullptr) {
            OneTick();
            continue;
        }
        CentreOn(*s);
        MouseCommand(MouseRelease, MouseLeft, (s->position.x + CameraX) / CameraZoom,
                     (s->position.y + CameraY) / CameraZoom);
        for (int t = 0; t < 150 && TutorialStep == step; ++t) {
            s = FindPerson(type);
            if (s == nullptr || GhostBeside(*s)) break;
            OneTick();
        }
        s = FindPerson(type);
        if (s == nullptr || TutorialStep != step) continue;
        CentreOn(*s);
        const HudLayout l = CurrentHudLayout();
        MouseCommand(MousePress, MouseLeft, l.ItemX(item), l.ItemY());
        MouseCommand(MouseRelease, MouseLeft, l.ItemX(item), l.ItemY());
        // A breath between two scares, as a player's hand would take.
        for (int t = 0; t < 5 && TutorialStep == step; ++t) OneTick();
    }
    PrintLine(JsonLine().BeginObject().Field("rounds", done).Field("step", TutorialStep).EndObject().Text());
    return Outcome::Ok;
}

bool KeyCode(const std::string& name, int& code) {
    static const struct {
        const char* name;
        int code;
    } named[] = {{"escape", Keys::Escape}, {"space", Keys::Space},   {"tab", Keys::Tab},     {"f1", Keys::F1},
                 {"delete", Keys::Delete}, {"left", Keys::Left},     {"right", Keys::Right}, {"up", Keys::Up},
                 {"down", Keys::Down},     {"equals", Keys::Equals}, {"minus", Keys::Minus}};
    for (const auto& n : named)
        if (name == n.name) {
            code = n.code;
            return true;
        }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        code = std::tolower(static_cast<unsigned char>(name[0]));
        return true;
    }
    return false;
}

Outcome Key(Invocation& call) {
    int code;
    if (!KeyCode(call.args[0], code)) {
        call.error = "unknown key name";
        return Outcome::BadArguments;
    }
    int kind;
    if (call.args[1] == "press")
        kind = KeyPressed;
    else if (call.args[1] == "release")
        kind = KeyReleased;
    else
        return Outcome::BadArguments;
    // Keys are ignored until a first frame has been shown; a headless run
    // shows none, so it counts as past that point.
    FramePrepared = true;
    KeyCommand(kind, code);
    return Outcome::Ok;
}

Outcome Lesson(Invocation&) {
    JsonLine j;
    j.BeginObject()
        .Field("step", TutorialStep)
        .Field("countdown", TutorialCountdown)
        .Field("guide", GuideVisible)
        .Field("slide", double(GuideSlide))
        .Field("page", GuidePage)
        .Key("subject");
    if (GuideSubject != nullptr)
        j.Int(GuideSubject->Index);
    else
        j.Null();
    j.Key("message");
    if (const OverlayMessage* m = CurrentMessage())
        j.String(m->text);
    else
        j.Null();
    j.Field("energy", Energy)
        .Field("awareness", Awareness)
        .Field("people", static_cast<int>(People.size()))
        .Field("mode", ScreenMode)
        .Field("ghostCell", Ghost ? CellIndexAt(Ghost->position) : -1)
        .Field("cameraX", CameraX)
        .Field("cameraY", CameraY)
        .BeginArray("marked");
    if (Ghost)
        for (const PathNode& node : Ghost->path) j.Int(node.cell);
    j.EndArray();
    PrintLine(j.EndObject().Text());
    return Outcome::Ok;
}

Outcome WaitStep(Invocation& call) {
    int step, limit;
    if (!ParseInt(call.args[0], step) || !ParseInt(call.args[1], limit) || limit < 0) return Outcome::BadArguments;
    int ticks = 0;
    while (TutorialStep != step && ticks < limit) {
        OneTick();
        ticks += 1;
    }
    PrintLine(JsonLine().BeginObject().Field("step", TutorialStep).Field("ticks", ticks).EndObject().Text());
    return Outcome::Ok;
}

Outcome GuideHelpCmd(Invocation& call) {
    if (call.args[0] == "on")
        GuideHelp = true;
    else if (call.args[0] == "off")
        GuideHelp = false;
    else
        return Outcome::BadArguments;
    return Outcome::Ok;
}

[[maybe_unused]] const bool HelpStartsOff = (GuideHelp = false, true);

SimrunCommand tutorial({"tutorial", 0, 0, "tutorial", Tutorial});
SimrunCommand click({"click", 4, 4, "click X Y BUTTON ACTION", Click});
SimrunCommand clickcell({"clickcell", 3, 3, "clickcell CELL BUTTON ACTION", ClickCell});
SimrunCommand clicksprite({"clicksprite", 3, 3, "clicksprite TYPE BUTTON ACTION", ClickSprite});
SimrunCommand follow({"follow", 1, 1, "follow TYPE", Follow});
SimrunCommand chase({"chase", 3, 3, "chase TYPE ITEM N", Chase});
SimrunCommand key({"key", 2, 2, "key NAME KIND", Key});
SimrunCommand lesson({"lesson", 0, 0, "lesson", Lesson});
SimrunCommand waitstep({"waitstep", 2, 2, "waitstep STEP N", WaitStep});
SimrunCommand guidehelp({"guidehelp", 1, 1, "guidehelp on|off", GuideHelpCmd});
}  // namespace
