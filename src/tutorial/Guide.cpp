/*
 * Runs the guide: whether he is on screen, how far he has slid in, what he says and which page of
 * it shows. Callers put a text or a sprite type into the shared Guide state and call GuideClick,
 * which shows him, turns a page or hides him, depending on TutorialStep. GuideTick then moves the
 * slide and the scroll, and the LayOut functions turn the same state into text meshes. A level
 * announced while he is busy is kept until AnnounceWaitingLevel finds him free.
 */
#include "tutorial/Guide.h"

#include <cmath>
#include <cstdlib>

#include "app/FrameStats.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "data/RepLevel.h"
#include "data/SpriteType.h"
#include "haunting/Ghost.h"
#include "save/IntroducedTraits.h"
#include "sprites/Sprite.h"
#include "tutorial/GuideGeometry.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialState.h"
#include "ui/HudLayout.h"
#include "ui/Messages.h"
#include "ui/Options.h"
#include "ui/Phrases.h"
#include "world/World.h"

bool GuideVisible = false;
// GuideTick moves this by 1/30 a tick, up while he is visible and down while he is hidden, without
// a limit; Show and Hide pull it back into range.
float GuideSlide = 0.0f;
// Index into GuideText.paragraphOffsets; -1 stands for the text before the first newline.
int32_t GuidePage = -1;
float GuideScroll = 0.0f;
// Minus the paragraph offset of the current page, or 0 for the top of the text.
float GuideScrollFloor = 0.0f;
// True while GuideText holds a text set by a caller; false when LayOutGuideTexts fills name, label
// and text from GuideSubject.
bool GuideSpeech = true;
SpriteType* GuideSubject = nullptr;
uint32_t GuideTicks = 0;

TextMesh GuideText;
TextMesh GuideName;
TextMesh GuideLabel;
TextMesh EscHint;
TextMesh PointerLabel;

namespace {

// A level reached while the guide was busy, announced once he is free.
bool LevelWaiting = false;
// Has meaning only while LevelWaiting is set; a later level replaces an earlier one.
RepLevel WaitingLevel;

// The loading tip changes when the falling slide value passes a multiple
// of five whole units (every two and a half seconds).
bool TipSlotWasMultiple = false;

void Show() {
    if (!GuideVisible) NoteFrameEvent(FrameEventGuideSlide);
    GuideVisible = true;
    // After a long absence the slide is far below 0. Starting again from 0 makes GuideHoldsGame
    // true at once.
    if (GuideSlide < 0.0f) GuideSlide = 0.0f;
}

void Hide() {
    GuideVisible = false;
    // A long speech lets the slide climb well past 2. With the cap he is back at 0 after about 60
    // ticks (2.0 at 1/30 a tick), however long he stayed.
    if (GuideSlide > 2.0f) GuideSlide = 2.0f;
}

void Place(TextMesh& mesh, double size, double wrap, double x, double y) {
    // The mesh stores floats, so the doubles are narrowed before comparing; otherwise rounding
    // alone would ask for a new layout on nearly every call.
    if (mesh.size != float(size) || mesh.wrapWidth != float(wrap) || mesh.x != float(x) || mesh.y != float(y)) {
        mesh.size = float(size);
        mesh.wrapWidth = float(wrap);
        mesh.x = float(x);
        mesh.y = float(y);
        mesh.rebuildRequest = true;
    }
}

void ApplyLabel(const SpriteType* subject, double W, double D, double L) {
    Place(GuideLabel, 0.045 * W, 0.75 * W, 1.4 * D, 1.4 * D - 0.06 * W - L);
    if (subject == nullptr) {
        SetText(GuideLabel, "");
    } else {
        // LabelRule::Keep matches neither test below, so the label's text and colour stay as they
        // were.
        const TraitLabel label = TraitLabelFor(subject->Trait);
        if (label.rule == LabelRule::Empty) SetText(GuideLabel, "");
        if (label.rule == LabelRule::Set) {
            SetText(GuideLabel, label.sign + LookupPhrase(label.key));
            GuideLabel.colour = label.colour;
        }
    }
    LayoutTextWrapped(GuideLabel);
}

// The speech text where the frame preparation puts it, so the page breaks
// are measured as they will be seen.
void PlaceSpeechText(double L) {
    const double W = ViewHalfWidth, H = ViewHalfHeight;
    if (GuideSpeech)
        Place(GuideText, 0.06 * W, 0.85 * W, 0.0, 0.9 * H - 0.12 * W - L);
    else
        Place(GuideText, 0.06 * W, 0.85 * W, 0.0, -L);
    LayoutTextWrapped(GuideText);
}

}  // namespace

bool GuideHoldsGame() { return GuideVisible && GuideSlide >= 0.0f; }

void GuideTick() {
    GuideTicks += 1;
    GuideSlide += GuideVisible ? 1.0f / 30.0f : -1.0f / 30.0f;
    GuideScroll -= float(ViewHalfHeight / 50.0);
    // The scroll sinks to the floor and rests there. When the floor goes back to 0 for a new text,
    // the next tick lifts the scroll to it in one step.
    if (GuideScroll < GuideScrollFloor) GuideScroll = GuideScrollFloor;
    GuideText.verticalScroll = GuideScroll;
}

void SetGuideText(const std::string& text) { SetText(GuideText, text); }

int GuidePageBreaks() {
    // Every newline starts a paragraph; counted from the text itself so a
    // click that comes before the first layout still knows the pages.
    int breaks = 0;
    for (char c : GuideText.text) breaks += c == '\n';
    return breaks;
}

bool GuideClick() {
    // At step 0 there is no paging: each click just shows or hides him.
    if (TutorialStep == 0) {
        if (GuideVisible)
            Hide();
        else
            Show();
        return true;
    }
    if (!GuideVisible) {
        Show();
        return true;
    }
    // With two newlines the page goes from -1 to 0 to 1 on the first two clicks, and the third
    // hides him and advances the tutorial. A text without newlines closes on the first click.
    if (GuidePage + 1 >= GuidePageBreaks()) {
        Hide();
        AdvanceTutorial();
        return true;
    }
    GuideNextPage();
    return false;
}

void GuideNextPage() {
    const int breaks = GuidePageBreaks();
    if (breaks == 0) {
        GuideScrollFloor = 0.0f;
        return;
    }
    GuidePage += 1;
    if (GuidePage > breaks - 1) GuidePage = breaks - 1;
    // The offsets come from the layout; without a font there is none and
    // the text stays where it is.
    PlaceSpeechText(GuideSlideOffset(GuideSlide, ViewHalfHeight));
    const auto& offsets = GuideText.paragraphOffsets;
    // If the first paragraph fits on one line, its break lies two text sizes down, so page 0 gives
    // a floor of -0.12 W at size 0.06 W; each wrapped line adds another 0.06 W.
    GuideScrollFloor = size_t(GuidePage) < offsets.size() ? -offsets[size_t(GuidePage)] : 0.0f;
}

void ResetGuidePages() {
    GuidePage = -1;
    GuideScrollFloor = 0.0f;
    GuideSpeech = true;
    ClearMessages();
}

void GuideSay(const std::string& key) {
    SetGuideText(LookupPhrase(key));
    GuideClick();
    ResetGuidePages();
}

void SetGuideSubject(SpriteType* type) {
    GuideSubject = type;
    GuidePage = -1;
    GuideSpeech = false;
    TutorialStep = 0;
}

void IntroduceTrait(SpriteType* type) {
    if (type == nullptr) return;
    // While he is already speaking, a second newcomer would only hide him
    // (both introductions lost for good): this one waits for the next
    // visitor of its kind instead.
    if (GuideVisible) return;
    // The trait is marked before GuideHelp is tested, so newcomers met with the help switched off
    // count as introduced too.
    const bool metBefore = MarkTraitIntroduced(static_cast<int>(type->Trait));
    if (metBefore || !GuideHelp) return;
    GuideSubject = type;
    GuidePage = -1;
    GuideSpeech = false;
    TutorialStep = 0;
    GuideClick();
}

bool ExplainPersonAt(double x, double y) {
    const GridPos p = CellAt(x - CameraX, y - CameraY);
    // Column and row are checked before they are combined: in a world 10 wide, column -1 of row 1
    // would otherwise become cell 9, at the far end of row 0.
    if (p.col < 0 || p.row < 0 || p.col >= GameWorld.Width || p.row >= GameWorld.Height) return false;
    const int cell = p.row * GameWorld.Width + p.col;
    if (cell <= 0 || cell >= CellCount()) return false;
    for (Sprite* s : CellRef(cell).Sprites) {
        if (s == nullptr || s->type == nullptr || s->type->Prop) continue;
        GuideScroll = 0.0f;
        GuidePage = -1;
        GuideSpeech = false;
        GuideSubject = s->type;
        TutorialStep = 0;
        GuideClick();
        return true;
    }
    return false;
}

void ExplainTrait(int trait) {
    SetGuideText(PlayerTraitText(trait));
    GuideClick();
    SetGuideSubject(nullptr);
    // Must follow SetGuideSubject, which sets the step to 0. A step other than 0 makes later
    // clicks page through the text; ResetGuidePages then turns GuideSpeech back on.
    TutorialStep = 34;
    ResetGuidePages();
}

void ExplainSpriteType(int typeIndex) {
    SpriteType* type = FindSpriteType(typeIndex);
    if (type == nullptr) return;
    GuideScroll = 0.0f;
    GuidePage = -1;
    GuideSpeech = false;
    GuideSubject = type;
    TutorialStep = 0;
    GuideClick();
}

void AnnounceLevel(const RepLevel& level) {
    // Taking the lesson's step over mid-lesson would end the lesson, and
    // speaking over another speech would close it at once: wait instead.
    if (TutorialStep != 0 || GuideVisible) {
        LevelWaiting = true;
        WaitingLevel = level;
        return;
    }
    LevelWaiting = false;
    GuideSubject = nullptr;
    SetGuideText(level.BobText);
    TutorialStep = 34;
    GuideClick();
    ResetGuidePages();
}

void AnnounceWaitingLevel() {
    // A game left for the main menu takes its news with it.
    if (ScreenMode == ModeMainMenu) LevelWaiting = false;
    // Repeats the conditions AnnounceLevel tests, so the call below speaks at once and does not
    // queue the level again.
    if (!LevelWaiting || TutorialStep != 0 || GuideVisible || !IsPlayMode()) return;
    // AnnounceLevel takes a reference and can assign to WaitingLevel, so it is given a copy.
    const RepLevel level = WaitingLevel;
    AnnounceLevel(level);
}

void ForgetWaitingLevel() { LevelWaiting = false; }

namespace {
TraitLabel TraitLabelOf(TraitKind trait, const Rgba& red, const Rgba& green) {
    switch (trait) {
        case TraitKind::NormalCitizen:
            return {LabelRule::Empty, "", red};
        case TraitKind::Hero:
            return {LabelRule::Keep, "", red};
        case TraitKind::Police:
            return {LabelRule::Set, "TRAIT_POLICE", red};
        case TraitKind::Doctor:
            return {LabelRule::Set, "TRAIT_DOCTOR", green};
        case TraitKind::Goth:
            return {LabelRule::Set, "TRAIT_GOTH", green};
        case TraitKind::Exorcist:
            return {LabelRule::Set, "TRAIT_EXORCIST", red};
        case TraitKind::Reporter:
            return {LabelRule::Set, "TRAIT_REPORTER", red};
        case TraitKind::ScaredyCat:
            return {LabelRule::Set, "TRAIT_SCAREDYCAT", green};
        case TraitKind::Couple:
            return {LabelRule::Set, "TRAIT_COUPLE", green};
        case TraitKind::Zombie:
            return {LabelRule::Set, "TRAIT_ZOMBIE", red};
        case TraitKind::Gilda:
            return {LabelRule::Set, "TRAIT_GILDA", red};
        case TraitKind::Ninja:
            return {LabelRule::Set, "TRAIT_NINJA", red};
        case TraitKind::Investigator:
            return {LabelRule::Set, "TRAIT_INVESTIGATOR", red};
        case TraitKind::Vivian:
            return {LabelRule::Set, "TRAIT_VIVIAN", red};
        case TraitKind::Gamer:
            return {LabelRule::Set, "TRAIT_GAMER", red};
        case TraitKind::Renovator:
            return {LabelRule::Set, "TRAIT_RENOVATOR", red};
        case TraitKind::Skeptic:
            return {LabelRule::Set, "TRAIT_SKEPTIC", red};
        case TraitKind::GhostHunter:
            return {LabelRule::Set, "TRAIT_GHOSTHUNTER", red};
        case TraitKind::Idiot:
            return {LabelRule::Set, "TRAIT_IDIOT", green};
    }
    return {};
}
}  // namespace

TraitLabel TraitLabelFor(TraitKind trait) {
    const Rgba red{1.0f, 0.0f, 0.0f, 1.0f}, green{0.0f, 1.0f, 0.0f, 1.0f};
    TraitLabel label = TraitLabelOf(trait, red, green);
    // The sign follows the colour: green has g 1 over r 0 and gives "(+) ", red gives "(-) ".
    if (label.rule == LabelRule::Set) label.sign = label.colour.g > label.colour.r ? "(+) " : "(-) ";
    return label;
}

void LayOutEscHint() {
    const double W = ViewHalfWidth;
    SetText(EscHint, LookupPhrase("PRESS_ESC_TO_SKIP"));
    // Just above the item bar, where the hint line stands after the lesson:
    // the bar's items stay readable while the lesson asks for them.
    Place(EscHint, 0.06 * W, 0.85 * W, 0.0, CurrentHudLayout().barTop + 0.01 * W);
    LayoutTextCentred(EscHint);
}

void LayOutGuideTexts(double L) {
    const double W = ViewHalfWidth, D = 0.125 * W;
    LayOutEscHint();

    if (GuideSpeech) {
        PlaceSpeechText(L);
        SetText(GuideName, "");
        SetText(GuideLabel, "");
        // The emptied texts must still be laid out, since it is the layout that brings their
        // vertex count to 0 and stops the old glyphs being drawn.
        LayoutTextLeft(GuideName);
        LayoutTextWrapped(GuideLabel);
        return;
    }
    SetText(GuideName, GuideSubject != nullptr ? GuideSubject->Name : std::string());
    Place(GuideName, 0.06 * W, 0.9 * W - 1.4 * D, 1.4 * D, 1.4 * D - L);
    LayoutTextLeft(GuideName);
    ApplyLabel(GuideSubject, W, D, L);
    // Without a subject the name and label are blank, but the speech text keeps its last string.
    if (GuideSubject != nullptr) SetGuideText(GuideSubject->BobText);
    PlaceSpeechText(L);
}

void LayOutLoadingTexts() {
    const double W = ViewHalfWidth, H = ViewHalfHeight, R = 0.9 * W;
    SetGuideText("Loading...");
    Place(GuideText, 0.06 * W, 0.85 * W, R, 2.0 - 0.12 * W);
    // Set on the mesh alone; the next GuideTick writes GuideScroll over it.
    GuideText.verticalScroll = 0.0f;
    LayoutTextRight(GuideText);

    if (Catalogue.Tooltips.empty()) return;
    const long whole = long(std::trunc(-double(GuideSlide)));
    const bool multiple = whole % 5 == 0;
    // From -5.0 until -6.0 the slide truncates to 5, about 30 ticks, so the flag lets only the
    // first call in that span pick a tip.
    if (multiple && !TipSlotWasMultiple) SetText(GuideName, TooltipAt(size_t(std::rand()) % Catalogue.Tooltips.size()));
    TipSlotWasMultiple = multiple;
    Place(GuideName, 0.06 * W, 1.7 * W, 0.0, -0.9 * H + 0.18 * W);
    LayoutTextWrappedCentred(GuideName);
}
