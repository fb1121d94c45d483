/*
 * Turns everything a held frame depends on into one flat list of 64-bit numbers and hands it, with
 * the draw callback, to the kept picture, which draws or copies. DescribeGame refills the list on
 * each frame that can be kept, so whatever the callback starts to read must be added there too, or
 * a stale picture could be shown. Other frames bypass the list and drop the picture.
 */
#include <GL/glew.h>

#include <cstdint>
#include <set>
#include <vector>

#include "app/Commands.h"
#include "app/EventSdl.h"
#include "app/FrameStats.h"
#include "app/LoopState.h"
#include "app/UnderGuide.h"
#include "app/View.h"
#include "haunting/EconomyState.h"
#include "haunting/Ghost.h"
#include "haunting/Placement.h"
#include "render/KeptPicture.h"
#include "render/UploadWatch.h"
#include "sprites/PlacementPreview.h"
#include "tutorial/Guide.h"
#include "tutorial/TutorialState.h"
#include "ui/Menu.h"
#include "ui/MessageOverlay.h"
#include "ui/Messages.h"
#include "ui/Options.h"
#include "world/Doors.h"
#include "world/Props.h"
#include "world/QuadStreamDraw.h"
#include "world/TilePlacement.h"
#include "world/WorldDrawOptions.h"
#include "world/WorldDrawState.h"

namespace {

KeptPicture Picture(true);
bool KeepingAllowed = true;
UnderGuideOutcome Outcome = UnderGuideOutcome::Drawn;

// Kept between frames so that clear() leaves its storage in place and later frames seldom
// allocate.
std::vector<int64_t> Wanted;

// The count goes first so that neighbouring sets cannot run together: {1,2} then {3} gives
// 2,1,2,1,3, while {1} then {2,3} gives 1,1,2,2,3.
void AddCells(const std::set<int>& cells) {
    Wanted.push_back(int64_t(cells.size()));
    Wanted.insert(Wanted.end(), cells.begin(), cells.end());
}

void DescribeGame(const FrameTarget& target) {
    Wanted.clear();
    Wanted.push_back(int64_t(EventsDecoded));
    Wanted.push_back(target.framebuffer);
    for (int k = 0; k < 4; ++k) Wanted.push_back(target.viewport[k]);
    // A plain cast to an integer would lose small camera moves, since zoom 1.25 and 1.5 would both
    // become 1.
    for (double v : {CameraX, CameraY, CameraZoom, ViewHalfWidth, ViewHalfHeight, Energy, Awareness})
        Wanted.push_back(BitsOf(v));
    for (int v :
         {ScreenMode, MenuPanel, int(GameLost), int(Paused), GameSpeed, int(FindersVisible), int(MessagesVisible),
          int(DeveloperToggle), int(Debug), int(WallTransparency), SimClock, int(TutorialStep)})
        Wanted.push_back(v);
    // The vertex data the frame was prepared with, and everything moving.
    Wanted.push_back(int64_t(NotedUploadDigest()));
    Wanted.push_back(int64_t(FrameQuadDigest(DigestSeed)));
    // What the world drawing reads from the cells and the tools as it draws.
    Wanted.push_back(WorldDrawing.editsSeen);
    for (int v : {HoverCell, DoorHoverKind, DragStart, DragEnd, SelectedTile, int(PreviewInvalid), PreviewCell,
                  int(PlacementPreviewFits), int(PlacementTooExpensive), int(CarryingProp), GhostDrawCell})
        Wanted.push_back(v);
    // Addresses serve as identities here: they tell which door or prop is chosen, not what is
    // inside it.
    Wanted.push_back(int64_t(reinterpret_cast<intptr_t>(SelectedDoorType)));
    Wanted.push_back(int64_t(reinterpret_cast<intptr_t>(PreviewDoor.get())));
    Wanted.push_back(int64_t(reinterpret_cast<intptr_t>(SelectedProp)));
    if (SelectedProp != nullptr)
        Wanted.insert(Wanted.end(), SelectedProp->markedTiles.begin(), SelectedProp->markedTiles.end());
    AddCells(HighlightedCells);
    AddCells(MarkedCells);
    Wanted.push_back(int64_t(DeveloperPathCells.size()));
    Wanted.insert(Wanted.end(), DeveloperPathCells.begin(), DeveloperPathCells.end());
    if (Ghost) {
        Wanted.push_back(int64_t(Ghost->path.size()));
        for (const PathNode& node : Ghost->path) Wanted.push_back(node.cell);
    }
    // The front message (its box is in the uploads; its text is drawn
    // from the message's own mesh).
    const OverlayMessage* message = CurrentMessage();
    Wanted.push_back(int64_t(reinterpret_cast<intptr_t>(message)));
    Wanted.push_back(int64_t(OverlayMessages.size()));
    // The text is digested as well as the address, since a message can change its words while
    // staying the same object.
    if (message != nullptr)
        Wanted.push_back(int64_t(DigestBytes(DigestSeed, message->text.data(), message->text.size())));
}

}  // namespace

void DrawUnderGuide(void (*draw)()) {
    // A panel or the lost game's screen move on their own clock.
    const bool held = KeepingAllowed && GuideHoldsGame() && MenuPanel != PanelOptions && !GameLost;
    const FrameTarget target = held ? Picture.CurrentTarget() : FrameTarget{};
    if (!target.keepable) {
        // Forgotten on every frame drawn straight, so that the next hold does not begin with a
        // picture from before the game moved on.
        Picture.Forget();
        draw();
        Outcome = UnderGuideOutcome::Drawn;
        return;
    }
    DescribeGame(target);
    Outcome = Picture.Show(target, Wanted, false, draw);
    if (Outcome != UnderGuideOutcome::Copied) NoteFrameEvent(FrameEventUnderGuideDraw);
}

void PrepareUnderGuidePicture() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A viewport without area has nothing to keep, and the zeros set above also cover a query that
    // writes nothing.
    if (viewport[2] > 0 && viewport[3] > 0) Picture.Prepare(viewport[2], viewport[3]);
}

void SetUnderGuideKept(bool kept) {
    KeepingAllowed = kept;
    if (!kept) Picture.Forget();
}

UnderGuideOutcome LastUnderGuideOutcome() { return Outcome; }
