/*
 * Fills draw lists with the loading screen, its progress line and the game-over picture, sized
 * from the view's current half extents on each call. Quads go in back to front. RiseStart keeps
 * the game-over timing between calls: GameOverRiseTicks counts from it, BuildGameOverPicture
 * accepts such a count, and GameOverRise turns it into a height.
 */
#include "ui/Screens.h"

#include <algorithm>

#include "app/LoopState.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "ui/ScreenPictureNeeds.h"

TextMesh LoadingProgress;

namespace {

struct Eye {
    const char* file;
    double x;  // from the left edge, in W
    double y;  // in H
};
const Eye Eyes[4] = {{"EYES-01.png", 0.188, 0.6},
                     {"EYES-02.png", 0.772, 0.52},
                     {"EYES-03.png", 1.138, 0.64},
                     {"EYES-04.png", 1.692, 0.62}};

}  // namespace

double LoadingPictureWidth(double W, double H) { return std::min(0.7 * W, 1.6 * H); }

void BuildLoadingScreen(UiDrawList& list) {
    const double W = ViewHalfWidth, H = ViewHalfHeight;
    // One pattern tile every 16 units, whatever the window's size.
    list.Quad({-W, -H, W, H}, "BackgroundPattern.png", UiShade::Normal, float(-W / 16.0), float(H / 16.0),
              float(W / 16.0), float(-H / 16.0))
        .repeat = true;
    // At the 1.6 H limit the height comes to about 1.81 H, so the picture still fits the view's 2
    // H.
    const double w = LoadingPictureWidth(W, H), h = 1.1319311663479923 * w;
    const UiRect picture = RectAround(-W / 2.0, 0.0, w / 2.0, h / 2.0);
    list.Quad(picture, "Triangle.png", UiShade::Alpha).param = 0.0f;
    list.Quad(picture, "GHOSTLoadScreen.png");
    const double eye = 0.04 * W;
    for (const Eye& e : Eyes) list.Quad(RectAround(-W + e.x * W, e.y * H, eye, eye), e.file);
    list.Quad({-W, 0.9 * H, W, H}, "WindowBorder.png", UiShade::Normal, 0.0f, 0.0f, float(W / 8.0), 1.0f).repeat =
        true;
    list.Quad({-W, -H, W, -0.9 * H}, "BottomBorder.png", UiShade::Normal, 0.0f, 0.0f, float(W / 8.0), 1.0f).repeat =
        true;
}

void BuildLoadingProgress(UiDrawList& list) {
    const double W = ViewHalfWidth, H = ViewHalfHeight;
    SetText(LoadingProgress, ProgressText());
    // Rounded to float before the comparison below; left as doubles, unchanged values would mostly
    // differ from the mesh's and force a rebuild.
    const float size = float(0.03 * W), y = float(-0.86 * H);
    if (LoadingProgress.size != size || LoadingProgress.y != y || LoadingProgress.x != 0.0f) {
        LoadingProgress.size = size;
        LoadingProgress.x = 0.0f;
        LoadingProgress.y = y;
        LoadingProgress.rebuildRequest = true;
    }
    LayoutTextCentred(LoadingProgress);
    list.Text(LoadingProgress);
}

double GameOverRise(int screenTicks, double H) {
    // Cubic ease-out: tick 0 gives -2 H, tick 50 gives -0.25 H, and from tick 100 it rests at 0.
    const double e = std::min(screenTicks / 100.0, 1.0) - 1.0;
    return (e * e * e + 1.0) * 2.0 * H - 2.0 * H;
}

bool BuildGameOverPicture(UiDrawList& list) { return BuildGameOverPicture(list, ScreenTicks); }

bool BuildGameOverPicture(UiDrawList& list, int riseTicks) {
    if (!GameLost) return false;
    // Half the side is at most H, so at -2 H the top edge is no higher than the view's bottom.
    const double m = std::min(ViewHalfWidth, ViewHalfHeight);
    list.Quad(RectAround(0.0, GameOverRise(riseTicks, ViewHalfHeight), m, m), GameOverPictureName.file);
    return true;
}

namespace {
int RiseStart = -1;  // the screen tick it began to rise at; -1 while it waits
}  // namespace

int GameOverRiseTicks(bool pictureIn) {
    if (!GameLost) {
        RiseStart = -1;
        return 0;
    }
    // A tick before the start is a loss the wait never saw end.
    if (RiseStart < 0 || RiseStart > ScreenTicks) {
        if (!pictureIn) return 0;
        // Once started, pictureIn no longer matters: a start at tick 40 gives 0 now and 15 at tick
        // 55.
        RiseStart = ScreenTicks;
    }
    return ScreenTicks - RiseStart;
}
