#include "ui/ScreenPictureNeeds.h"

#include <cstring>

#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "app/ScrollingPage.h"
#include "ui/Menu.h"

namespace {

// The loading screen (the menu's background) and the menu's own buttons.
// The options' and the slots' shared pictures (arrows, the cross, the
// message box) are the game's too and stay with the interface.
const ScreenPictureName MenuPictures[] = {
    {"BackgroundPattern.png", true, true}, {"Triangle.png", false, true},    {"GHOSTLoadScreen.png", false, true},
    {"EYES-01.png", false, true},          {"EYES-02.png", false, true},     {"EYES-03.png", false, true},
    {"EYES-04.png", false, true},          {"WindowBorder.png", true, true}, {"BottomBorder.png", true, true},
    {"FreePlay.png", false, true},         {"Scenerio.png", false, true},    {"Mods.png", false, true},
    {"Credits.png", false, true},          {"NewGame.png", false, true},     {"PlayButton.png", false, true},
    {"BackButton.png", false, true},       {"ModActivate.png", false, true},
};
// A page repeats as a picture does that GL was given no wrap mode for; a
// page that cannot be read leaves its screen empty.
const ScreenPictureName CreditsPage{CreditsPageFile, true, false};
const ScreenPictureName HelpPage{HelpPageFile, true, false};
const ScreenPictureName GameOverPicture = GameOverPictureName;

void AddMenu(std::vector<ScreenPictureName>& out) {
    for (const ScreenPictureName& name : MenuPictures) out.push_back(name);
}

void AddNeeds(std::vector<ScreenPictureName>& out, int mode, int panel, bool lost, int beforeHelp, int depth) {
    switch (mode) {
        case ModeIntroVideo:
        case ModeMainMenu:
            AddMenu(out);
            out.push_back(CreditsPage);
            return;
        case ModeCredits:
            out.push_back(CreditsPage);
            AddMenu(out);
            return;
        case ModeHelp:
            out.push_back(HelpPage);
            // The screen it goes back to; a help page left for itself is
            // left for the menu's needs.
            if (depth == 0 && beforeHelp != ModeHelp)
                AddNeeds(out, beforeHelp, panel, lost, beforeHelp, depth + 1);
            else
                AddMenu(out);
            return;
        default:
            break;
    }
    if (lost) {
        out.push_back(GameOverPicture);
        AddMenu(out);
    } else if (panel == PanelOptions) {
        AddMenu(out);
    }
}

}  // namespace

std::vector<ScreenPictureName> ScreenPicturesNeeded(int screenMode, int menuPanel, bool gameLost, int modeBeforeHelp) {
    std::vector<ScreenPictureName> out;
    AddNeeds(out, screenMode, menuPanel, gameLost, modeBeforeHelp, 0);
    // A picture two screens need is named once.
    std::vector<ScreenPictureName> unique;
    for (const ScreenPictureName& name : out) {
        bool seen = false;
        for (const ScreenPictureName& u : unique) seen = seen || std::strcmp(u.file, name.file) == 0;
        if (!seen) unique.push_back(name);
    }
    return unique;
}

bool IsScreenPicture(const std::string& file) {
    for (const ScreenPictureName& name : MenuPictures)
        if (file == name.file) return true;
    return file == CreditsPage.file || file == HelpPage.file || file == GameOverPicture.file;
}
