#pragma once
// Bob, the guide: he slides up into a grey speech box over the dimmed game,
// speaks the lesson's lines a page at a time, introduces visitors the first
// time they come (or when a person is right-clicked), explains scare traits
// and traps, and announces a new reputation level. While he is on screen
// every mouse command goes to him and the simulation waits.
//
// This is his GL-free side: state, pages and the texts' layout. The
// drawing side (GuidePrepare, GuideDraw) builds on GuideGeometry.h.
#include <cstdint>
#include <string>

#include "data/Traits.h"
#include "render/ProgramState.h"
#include "text/TextMesh.h"

struct SpriteType;
struct RepLevel;

extern bool GuideVisible;       // shown, or sliding in
extern float GuideSlide;        // +1/30 a tick while visible, -1/30 otherwise; fully in at 2
extern int32_t GuidePage;       // the paragraph scrolled to; -1 before the first page turn
extern float GuideScroll;       // the speech text's vertical scroll
extern float GuideScrollFloor;  // where the scroll glides to: minus the current paragraph's offset
extern bool GuideSpeech;        // true: a speech; false: he introduces a subject
extern SpriteType* GuideSubject;
extern uint32_t GuideTicks;  // drives the bobbing arrows

// The texts he shows; kept for the whole run.
extern TextMesh GuideText;     // the speech or explanation; its paragraphs are the pages
extern TextMesh GuideName;     // the subject's name (the loading tip on the loading screen)
extern TextMesh GuideLabel;    // the subject's kind, coloured
extern TextMesh EscHint;       // "press Escape to skip" while a lesson runs
extern TextMesh PointerLabel;  // the mode name beside the lesson's pointer

// True while he holds the game: shown and not still far below the screen.
bool GuideHoldsGame();

// Once a tick, first thing of the lesson's tick.
void GuideTick();

void SetGuideText(const std::string& text);

// Shows him, turns the page, or closes the speech (moving the lesson on).
// With no lesson running it only shows or hides him. False only when it
// turned a page.
bool GuideClick();
void GuideNextPage();
void ResetGuidePages();

// The number of page breaks in the current text (one fewer than its pages).
int GuidePageBreaks();

// A lesson line: the phrase of the key is spoken from its first page.
void GuideSay(const std::string& key);

// A visitor type (or none) to introduce; ends a running lesson.
void SetGuideSubject(SpriteType* type);

// The first meeting with a visitor's trait: remembered with the saved game
// and, while the player wants his help, introduced once.
void IntroduceTrait(SpriteType* type);

// The right-click inspection: (x, y) is the zoomed pointer point before the
// camera is taken off. When a person stands in that cell he introduces
// their type and answers true.
bool ExplainPersonAt(double x, double y);

// The item bar's right-click explanations: a scare trait (by its table
// position) and a trap type (by Index).
void ExplainTrait(int trait);
void ExplainSpriteType(int typeIndex);

// A new reputation level: he reads out its text. During a lesson, or while
// he is speaking already, the announcement waits until he is free.
void AnnounceLevel(const RepLevel& level);
// Gives a waiting announcement its turn; once a tick.
void AnnounceWaitingLevel();
// Forgets a waiting announcement (a new game, a load).
void ForgetWaitingLevel();

// The label of a subject's trait: its phrase key, colour and sign. Plain
// citizens get no label; a hero keeps whatever the label showed before.
// The sign stands before the phrase so that a player who cannot tell the
// red from the green still reads good from bad.
enum class LabelRule { Set, Empty, Keep };
struct TraitLabel {
    LabelRule rule = LabelRule::Empty;
    const char* key = "";
    Rgba colour{1.0f, 1.0f, 1.0f, 1.0f};
    const char* sign = "";  // "(+) " good for the player, "(-) " bad
};
TraitLabel TraitLabelFor(TraitKind trait);

// Lays out the guide's texts for this frame with him lowered by L (the
// frame preparation's text step).
void LayOutGuideTexts(double L);
// Only the hint under a running lesson, which shows while he is away too.
void LayOutEscHint();

// The loading screen's texts: "Loading..." under the bar and a tip that
// changes every few seconds.
void LayOutLoadingTexts();
