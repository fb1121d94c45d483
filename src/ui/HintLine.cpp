/*
 * Chooses one sentence of advice from energy, awareness, the level goals and the screen mode, and
 * lays it out as wrapped, centred text. UpdateHintLine runs the chain: ChooseHint writes the
 * sentence, SetText stores it in the shared HintLine mesh, and PlaceHintLine fits that mesh to the
 * view. HintLineShown is a separate test for whoever draws the mesh.
 */
#include "ui/HintLine.h"

#include "app/LoopState.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "haunting/Economy.h"
#include "haunting/EconomyState.h"
#include "tutorial/TutorialState.h"
#include "ui/Menu.h"
#include "ui/Phrases.h"
#include "world/World.h"

TextMesh HintLine;

namespace {
// Only what is still missing for the next level: the mode's own need first,
// then the other one; nothing once both are met ("place 0 more traps" helps
// no one).
std::string WhatTheLevelNeeds() {
    // A met goal gives zero or less here and the tests below skip it. With 3 of 5 traps and house
    // value 40 of 100, tile mode asks for 60 more in tiles, scare-trap mode for 2 more traps.
    const int floors = NextHouseValue - CurrentHouseValue, traps = NextTraps - CurrentTraps;
    if (ScreenMode == ModeTile && floors > 0) return FormatPhrase("NEED_SPEND_MORE_ON_TILES", floors);
    // "Place 1 more traps" reads wrong: one missing trap has its own
    // sentence where the catalogue gives one.
    if (traps == 1 && FindTranslation("NEED_ONE_MORE_TRAP") != nullptr) return LookupPhrase("NEED_ONE_MORE_TRAP");
    if (traps > 0) return FormatPhrase("NEED_MORE_TRAPS_A", traps);
    if (floors > 0) return FormatPhrase("NEED_SPEND_MORE_ON_TILES", floors);
    return "";
}
}  // namespace

bool ChooseHint(std::string& text) {
    const double props = GameWorld.PropValue;
    // The highest awareness limit must be tested first, or a lower one would hide it. With
    // PropValue 100, awareness 250 brings the bulldozer line, 150 the cops and 90 the early
    // warning.
    if (Energy < 200.0)
        text = LookupPhrase("ENERGY_GETTING_LOW");
    else if (Awareness > 2.0 * props)
        text = LookupPhrase("BULLDOZER_BE_COMING");
    else if (Awareness > props)
        text = LookupPhrase("COPS_BE_COMING");
    else if (Awareness > 0.8 * props)
        text = LookupPhrase("AWARENESS_ALMOST_TO_HIGH");
    else if (ScreenMode == ModeTile || ScreenMode == ModeScareTrap)
        text = WhatTheLevelNeeds();
    else if (ScreenMode == ModeProp)
        text = FormatPhrase("NEED_MORE_PROP_VALUE", int(Awareness), int(props));
    else
        return false;
    return true;
}

double HintLineY() { return (-ViewHalfHeight + 0.32 * ViewHalfHeight + 2.0) + 0.06 * ViewHalfWidth; }

void PlaceHintLine(double y) {
    const double W = ViewHalfWidth;
    const float size = float(0.06 * W), wrap = float(2.0 * W), top = float(y);
    if (HintLine.size != size || HintLine.wrapWidth != wrap || HintLine.x != 0.0f || HintLine.y != top) {
        HintLine.size = size;
        HintLine.wrapWidth = wrap;
        HintLine.x = 0.0f;
        HintLine.y = top;
        HintLine.rebuildRequest = true;
    }
    LayoutTextWrappedCentred(HintLine);
}

void UpdateHintLine() {
    std::string text;
    // Placing runs even when no new text was chosen, so a kept sentence still follows a resized
    // view.
    if (ChooseHint(text)) SetText(HintLine, text);
    PlaceHintLine(HintLineY());
}

bool HintLineShown() {
    if (TutorialStep != 0) return false;
    const double props = GameWorld.PropValue;
    return ScreenMode == ModeTile || ScreenMode == ModeProp || ScreenMode == ModeScareTrap || Awareness > 0.8 * props ||
           Energy < 200.0 || MenuPanel == PanelOptions;
}
