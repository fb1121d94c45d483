// The building cues go over the world, walls and all, so what the pointer
// picks is seen even behind a tall wall; the interface comes after them.
#include "world/BuildCues.h"
#include "world/WorldDraw.h"
#include "ui/UiListDraw.h"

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
