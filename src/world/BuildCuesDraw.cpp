// The building cues go over the world, walls and all, so what the pointer
// picks is seen even behind a tall wall; the interface comes after them.
#include "ui/UiListDraw.h"
#include "world/BuildCues.h"
#include "world/WorldDraw.h"

namespace {
UiDrawList CueList;
}

void PrepareBuildCues() {
    CueList.Clear();
    BuildBuildCues(CueList);
    UploadUiList(CueList);
}

void DrawBuildCues() {
    if (CueList.items.empty()) return;
    DrawUiList(CueList);
}
