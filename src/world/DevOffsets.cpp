/*
 * Shifts the drawing offsets of the selected door type or the chosen prop type by one step, then
 * shows the resulting numbers on screen for copying down. The change is made in the shared type
 * object in memory, and nothing here stores it elsewhere.
 */
#include "world/DevOffsets.h"

#include <cstdio>

#include "data/DataCatalogue.h"
#include "ui/Messages.h"
#include "world/Doors.h"

namespace {

// An eighth is exact in binary, so eight steps add up to exactly 1 and stepping back returns to
// the old value for offsets of ordinary size.
constexpr float OffsetStep = 0.125f;
constexpr double PinnedMessage = 2147483647.0;

// An arrow outside the four leaves both offsets alone, yet the callers still show their message.
void Nudge(int arrow, float& x, float& y) {
    switch (arrow) {
        case ArrowLeft:
            x -= OffsetStep;
            break;
        case ArrowRight:
            x += OffsetStep;
            break;
        case ArrowDown:
            y -= OffsetStep;
            break;
        case ArrowUp:
            y += OffsetStep;
            break;
        default:
            break;
    }
}

}  // namespace

void AdjustDoorOffsets(int arrow, bool leftOffsets) {
    DoorType* d = SelectedDoorType;
    if (d == nullptr) return;
    // References, so that Nudge writes into the door type itself.
    float& x = leftOffsets ? d->SludgeX_L : d->SludgeX_R;
    float& y = leftOffsets ? d->SludgeY_L : d->SludgeY_R;
    Nudge(arrow, x, y);
    std::printf("Name - %s, X = %f, Y = %f, W = %f, H =%f\n", d->Name.c_str(), x, y, d->Width, d->Height);
    std::fflush(stdout);
    char text[512];
    // A long name is cut to fit the buffer, which loses the figures at the end but never overruns
    // it.
    std::snprintf(text, sizeof text, "Name - %s, XL = %f, YL = %f, XR = %f, YR = %f, W = %f, H =%f", d->Name.c_str(),
                  d->SludgeX_L, d->SludgeY_L, d->SludgeX_R, d->SludgeY_R, d->Width, d->Height);
    ShowMessageAtTop(text, PinnedMessage);
}

void AdjustPropOffsets(int arrow, SpriteType* chosen) {
    if (chosen == nullptr) return;
    Nudge(arrow, chosen->SludgeX, chosen->SludgeY);
    char text[512];
    std::snprintf(text, sizeof text, "Name - %s, X = %f, Y = %f, W = %f, H =%f", chosen->Name.c_str(), chosen->SludgeX,
                  chosen->SludgeY, chosen->Width, chosen->Height);
    // The overlay only points at its picture, so it must outlive the message.
    static MessagePicture picture;
    picture.sprite = nullptr;
    picture.spriteType = chosen;
    ShowMessageWithPicture(text, PinnedMessage, &picture);
}
