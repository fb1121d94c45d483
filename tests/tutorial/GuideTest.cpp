// Bob's pages, his slide, his face and his introductions.
#include <cmath>
#include <cstdlib>

#include "LessonFixture.h"

namespace {

// Puts a speech up during the lesson's third step, as the lesson does.
void Speak(const std::string& text) {
    TutorialStep = 3;
    SetGuideText(text);
    // The guide must be hidden when this runs: a click then brings him up, while a click on a
    // visible guide turns a page or sends him away.
    GuideClick();
    // Each speech starts at GuidePage -1, so the first click that counts makes it 0.
    ResetGuidePages();
}

}  // namespace

TEST_F(Lesson, ASpeechTurnsAPageAClickAndClosesAfterTheLast) {
    struct Case {
        const char* text;
        int pages;
    };
    for (const Case& c : {Case{"Only the one page here.", 1}, Case{"First page.\nSecond page.\nThird page.", 3}}) {
        SCOPED_TRACE(c.text);
        Speak(c.text);
        // Clicks are swallowed until he has slid in, so without these 61 ticks the page clicks
        // below would do nothing.
        SlideIn();
        // This makes one click fewer than there are pages: none for the single page, and two for
        // the three-page speech, with page 0 and then 1.
        for (int page = 0; page + 1 < c.pages; ++page) {
            ClickCell(At(64, 13));
            EXPECT_TRUE(GuideVisible);
            EXPECT_EQ(TutorialStep, 3);
            // GuidePage counts the page breaks passed, not the pages: after the first click it is
            // 0 although the second page is coming up.
            EXPECT_EQ(GuidePage, page);
            // The text glides up until the page's paragraph is at the top.
            ASSERT_LT(size_t(page), GuideText.paragraphOffsets.size());
            EXPECT_FLOAT_EQ(GuideScrollFloor, -GuideText.paragraphOffsets[size_t(page)]);
            // The strict bound shows that the offset belongs to a later paragraph, since scrolling
            // to the start of the text would give 0.
            EXPECT_LT(GuideScrollFloor, 0.0f);
            // Sixty ticks are enough for the glide to finish, and the text must land on the floor
            // value itself instead of creeping towards it.
            Ticks(60);
            EXPECT_FLOAT_EQ(GuideText.verticalScroll, GuideScrollFloor);
        }
        // With no page left to turn, the same kind of click hides him and moves the lesson from
        // step 3 to 4.
        ClickCell(At(64, 13));
        EXPECT_FALSE(GuideVisible);
        // The lesson moved on: the ghost is told where to go.
        EXPECT_EQ(TutorialStep, 4);
        EXPECT_EQ(Message(), LookupPhrase("CLICK_ON_THE_END"));
        // The check has to stop the test here, because back() on an empty path is undefined.
        ASSERT_FALSE(Ghost->path.empty());
        EXPECT_EQ(Ghost->path.back().cell, TutorialEndCell);
        // Path and message outlive the speech. Left in place, they could satisfy the checks of the
        // next case even if its own last click did nothing.
        ClearGhostPath();
        ClearMessages();
    }
}

TEST_F(Lesson, AClickBeforeHeHasSlidInIsSwallowed) {
    Speak("Page one.\nPage two.");
    // One tick more or less matters here: after 59 ticks the slide is still at most 2.0, and the
    // two further ticks below make up the 61 that SlideIn uses.
    Ticks(59);
    ASSERT_LE(GuideSlide, 2.0f);
    // The ghost's destination is kept so that a click leaking through to the world would show up
    // as a new step.
    const WorldPoint ghostBefore = Ghost->stepTo;
    ClickCell(At(60, 10));
    EXPECT_EQ(GuidePage, -1);
    EXPECT_TRUE(GuideVisible);
    EXPECT_DOUBLE_EQ(Ghost->stepTo.x, ghostBefore.x);  // the world saw nothing either
    Ticks(2);
    ClickCell(At(60, 10));
    EXPECT_EQ(GuidePage, 0);
}

TEST_F(Lesson, HeHoldsTheGameOnlyOnceHeIsComing) {
    struct Case {
        bool visible;
        float slide;
        bool runs;
    };
    // The slide counts only while he is visible: hidden at 3.0 the game runs, visible at 0.0 it
    // stops. A negative slide means he is still waiting to come, so at -0.5 the game goes on.
    for (const Case& c :
         {Case{false, 3.0f, true}, Case{true, 0.0f, false}, Case{true, 2.5f, false}, Case{true, -0.5f, true}}) {
        GuideVisible = c.visible;
        GuideSlide = c.slide;
        EXPECT_EQ(SimulationRuns(), c.runs) << c.visible << " " << c.slide;
    }
}

TEST_F(Lesson, WithoutALessonAClickTogglesHimAndEachTraitIsIntroducedOnce) {
    SpriteType* police = FindSpriteType(Catalogue.Constants.TutPolice);
    SpriteType* exorcist = FindSpriteType(Catalogue.Constants.TutExorcist);
    SpriteType* teen = FindSpriteType(Catalogue.Constants.TutTeenagerA);
    ASSERT_TRUE(police && exorcist && teen);

    GuideClick();
    EXPECT_TRUE(GuideVisible);
    EXPECT_EQ(GuideSlide, 0.0f);  // he starts from below the screen
    // The slide is set by hand to a point past his arrival, which saves running the ticks.
    GuideSlide = 3.0f;
    GuideClick();
    EXPECT_FALSE(GuideVisible);
    // Closing cuts the slide from 3.0 back to 2.0. GuideSlideOffset is 0 from 2 upwards, so the
    // cut doesn't make him jump, and he needn't first work off the time he stood there.
    EXPECT_EQ(GuideSlide, 2.0f);

    IntroduceTrait(police);
    EXPECT_TRUE(GuideVisible);
    EXPECT_EQ(GuideSubject, police);
    EXPECT_FALSE(GuideSpeech);
    // A second newcomer while he speaks neither hides him nor is lost: the
    // next of her kind is introduced once he is free.
    IntroduceTrait(exorcist);
    EXPECT_TRUE(GuideVisible);
    EXPECT_EQ(GuideSubject, police);
    GuideClick();
    EXPECT_FALSE(GuideVisible);
    // The police trait was recorded at its first introduction, so a second officer brings nobody
    // up.
    IntroduceTrait(police);
    EXPECT_FALSE(GuideVisible);
    // The exorcist was turned away while he was speaking and must not have been recorded then, or
    // this call would stay silent.
    IntroduceTrait(exorcist);
    EXPECT_TRUE(GuideVisible);
    EXPECT_EQ(GuideSubject, exorcist);
    // He has to be hidden again, or the checks for a hidden guide below would fail on the
    // exorcist's introduction.
    GuideClick();

    // Met while the player wants no help: remembered, so never introduced.
    GuideHelp = false;
    IntroduceTrait(teen);
    EXPECT_FALSE(GuideVisible);
    GuideHelp = true;
    IntroduceTrait(teen);
    EXPECT_FALSE(GuideVisible);
    // SetUp empties the record, so this entry was made in this test. It is looked up by the
    // trait's number, not by the sprite type.
    EXPECT_TRUE(IntroducedTraits.at(size_t(TraitKind::NormalCitizen)));
}

TEST_F(Lesson, ARightClickOnAPersonEndsTheLessonAndIntroducesThem) {
    TutorialStep = 25;
    // In the middle of the view, clear of the item bar.
    Sprite* officer = SpawnTutorialPerson(At(64, 8), Catalogue.Constants.TutPolice);
    ASSERT_NE(officer, nullptr);
    RefreshAllSprites();
    const InterfacePoint p = OverCell(At(64, 8));
    MouseCommand(MousePress, MouseRight, p.x, p.y);
    MouseCommand(MouseRelease, MouseRight, p.x, p.y);
    EXPECT_EQ(TutorialStep, 0);
    EXPECT_TRUE(GuideVisible);
    EXPECT_EQ(GuideSubject, officer->type);

    LayOutGuideTexts(0.0);
    EXPECT_EQ(GuideName.text, officer->type->Name);
    EXPECT_EQ(GuideText.text, officer->type->BobText);
    EXPECT_EQ(GuideLabel.text, "(-) " + LookupPhrase("TRAIT_POLICE"));  // signed as well as red
    EXPECT_EQ(GuideLabel.colour, (Rgba{1.0f, 0.0f, 0.0f, 1.0f}));

    // Nobody stands in cell 0 or off the grid.
    EXPECT_FALSE(ExplainPersonAt(CellCentreOf(0).x + CameraX, CellCentreOf(0).y + CameraY));
    EXPECT_FALSE(ExplainPersonAt(1e6, 1e6));
}

TEST_F(Lesson, TheLabelFollowsTheTrait) {
    SetText(GuideLabel, "before");
    GuideLabel.colour = Rgba{0.2f, 0.3f, 0.4f, 1.0f};
    struct Case {
        TraitKind trait;
        LabelRule rule;
        const char* key;
        float red, green;
        const char* sign;  // good and bad read without the colour too
    };
    for (const Case& c : {Case{TraitKind::Doctor, LabelRule::Set, "TRAIT_DOCTOR", 0, 1, "(+) "},
                          Case{TraitKind::GhostHunter, LabelRule::Set, "TRAIT_GHOSTHUNTER", 1, 0, "(-) "},
                          Case{TraitKind::Idiot, LabelRule::Set, "TRAIT_IDIOT", 0, 1, "(+) "},
                          Case{TraitKind::NormalCitizen, LabelRule::Empty, "", 0, 0, ""},
                          Case{TraitKind::Hero, LabelRule::Keep, "", 0, 0, ""}}) {
        const TraitLabel l = TraitLabelFor(c.trait);
        EXPECT_EQ(l.rule, c.rule) << int(c.trait);
        EXPECT_STREQ(l.sign, c.sign) << int(c.trait);
        if (c.rule != LabelRule::Set) continue;
        EXPECT_STREQ(l.key, c.key);
        EXPECT_EQ(l.colour.r, c.red);
        EXPECT_EQ(l.colour.g, c.green);
    }
    // A hero's introduction leaves the label as it was.
    auto hero = *FindSpriteType(Catalogue.Constants.TutPolice);
    hero.Trait = TraitKind::Hero;
    GuideSubject = &hero;
    GuideSpeech = false;
    LayOutGuideTexts(0.0);
    EXPECT_EQ(GuideLabel.text, "before");
    EXPECT_FLOAT_EQ(GuideLabel.colour.b, 0.4f);
    GuideSubject = nullptr;
}

TEST_F(Lesson, ALevelReachedDuringTheLessonIsAnnouncedAfterIt) {
    RepLevel level;
    level.Level = 1;
    level.BobText = "Level one!";
    TutorialStep = 17;
    // During a lesson the news is only stored: neither the step nor the guide may change until the
    // lesson is over.
    AnnounceLevel(level);
    EXPECT_EQ(TutorialStep, 17);
    EXPECT_FALSE(GuideVisible);
    Ticks(3);
    EXPECT_EQ(TutorialStep, 17);

    // Skipping the lesson removes this visitor. The single person counted at the end is therefore
    // the one spawned during the explanation.
    SpawnTutorialPerson(TutorialSpawnCell, Catalogue.Constants.TutPolice);
    SkipTutorial();
    // The purse is set after the skip, because ending a lesson resets it, and to an amount that
    // such a reset would visibly change.
    Energy = 2500.0;
    ScreenMode = ModeTile;  // he speaks in any of the game's modes
    Ticks(1);
    // Step 34 stands for an explanation outside the lesson proper; closing it goes back to step 0.
    EXPECT_EQ(TutorialStep, 34);
    EXPECT_TRUE(GuideVisible);
    EXPECT_EQ(GuideText.text, "Level one!");

    // Escape only closes an explanation: the game keeps its visitors and
    // its energy.
    SpawnTutorialPerson(TutorialSpawnCell, Catalogue.Constants.TutPolice);
    MouseCommand(MouseRelease, MouseLeft, 0, 0);  // not slid in yet: swallowed
    EXPECT_EQ(TutorialStep, 34);
    KeyCommand(KeyReleased, 27);
    EXPECT_EQ(TutorialStep, 0);
    EXPECT_FALSE(GuideVisible);
    EXPECT_EQ(People.size(), 1u);
    EXPECT_EQ(Energy, 2500.0);
}

TEST_F(Lesson, NewsOfALevelIsDroppedWhenTheGameIsLeftForTheMenu) {
    RepLevel level;
    level.BobText = "Level one!";
    TutorialStep = 20;
    AnnounceLevel(level);
    // The step is cleared directly instead of through SkipTutorial, so the stored news is still
    // waiting when the menu's ticks begin.
    TutorialStep = 0;  // the options' way back to the menu
    ScreenMode = ModeMainMenu;
    Ticks(2);
    EXPECT_FALSE(GuideVisible);
    ScreenMode = ModeGhost;
    // Back in a game mode, a level still waiting would be announced by the first tick, as in the
    // test above; silence means the menu dropped it.
    Ticks(2);
    EXPECT_FALSE(GuideVisible);
    EXPECT_EQ(TutorialStep, 0);
}

TEST_F(Lesson, AnExplanationEndsWithAClickPastItsLastPage) {
    ExplainTrait(0);
    EXPECT_EQ(TutorialStep, 34);
    EXPECT_TRUE(GuideVisible);
    EXPECT_EQ(GuideText.text, Catalogue.PlayerTraits.at(0).BobText);
    SlideIn();
    // One click is needed for each break and one more to close: a text with two breaks takes three
    // clicks, and one without breaks skips this loop. A release alone counts as the click.
    for (int i = 0; i < GuidePageBreaks(); ++i) MouseCommand(MouseRelease, MouseLeft, 0, 0);
    EXPECT_EQ(TutorialStep, 34);
    MouseCommand(MouseRelease, MouseLeft, 0, 0);
    EXPECT_EQ(TutorialStep, 0);
    EXPECT_FALSE(GuideVisible);
}

// ---- his figure ----

TEST(GuideFigure, TheEyelidsGoOnlyForTheTenFramesAfterEachBlinkStarts) {
    // A fixed seed makes std::rand give the same sequence on every run with the same C library.
    std::srand(7);
    GuideFigureState f;
    int hiddenRun = 0, blinks = 0, sinceStart = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        // This must be read before the advance, which changes the wait.
        const bool starts = f.blinkWait == 0;
        AdvanceGuideFigure(f);
        if (starts) {
            ++blinks;
            // The first blink has no earlier start to measure from. For later ones sinceStart is
            // the distance between the two starting frames.
            if (blinks > 1) {
                EXPECT_GE(sinceStart, 150);
                EXPECT_LT(sinceStart, 450);
            }
            sinceStart = 0;
            hiddenRun = 0;
        }
        // The starting frame itself counts as 1, so the lids are gone for counts 1 to 10 and back
        // at 11.
        ++sinceStart;
        if (!EyelidsShown(f)) {
            ++hiddenRun;
            EXPECT_LE(sinceStart, 10) << "frame " << frame;
        } else if (blinks > 0) {
            EXPECT_GT(sinceStart, 10) << "frame " << frame;
        }
        if (sinceStart == 11) {
            // The bounds alone would allow a lid to flicker back early; ten hidden frames by count
            // 11 prove that none was missed.
            EXPECT_EQ(hiddenRun, 10);
        }
    }
    // Gaps of at most 449 frames put the seventh start no later than 6 * 449 = 2694 frames after
    // the first.
    EXPECT_GE(blinks, 7);
}

TEST(GuideFigure, HisScaleFitsTheSmallerOfHalfTheWidthAndTheHeight) {
    struct Case {
        double W, H, scale;
    };
    // The scale is the smaller of W / 2 / 746 and 1.4 * H / 1300. At 100 x 75 that is 0.0670
    // against 0.0808, so the width decides; at 100 x 56.25 the height gives 0.0606 and wins.
    for (const Case& c : {Case{100, 75, 50.0 / 746}, Case{100, 56.25, 1.4 * 56.25 / 1300},
                          Case{100, 30, 1.4 * 30 / 1300}, Case{75, 100, 37.5 / 746}}) {
        EXPECT_DOUBLE_EQ(GuideFigureScale(c.W, c.H), c.scale) << c.W << "x" << c.H;
    }
    // The body stands at its design rectangle, centred half a width left.
    const double W = 100, H = 75, s = 50.0 / 746, L = 12.0;
    const auto quads = GuideFigureQuads(GuideFigureState{}, W, H, L);
    const GuideQuad& body = quads[PieceBody];
    // Design point (746, 815) lands at (-50, -L), and y grows upwards. The left edge is 0.0670 *
    // -321 - 50, about -71.5, and the top 0.0670 * 485 - 12, about 20.5.
    EXPECT_FLOAT_EQ(body.v[0], float(s * (425 - 746) - 50));    // left
    EXPECT_FLOAT_EQ(body.v[1], float(s * (1300 - 815) - L));    // top
    EXPECT_FLOAT_EQ(body.v[12], float(s * (1094 - 746) - 50));  // right
    EXPECT_FLOAT_EQ(body.v[13], float(s * (20 - 815) - L));     // bottom
}

TEST(GuideFigure, TheHandRidesOnTheTurningArm) {
    GuideFigureState f;
    f.armAngle = -0.6;
    f.handAngle = 0.0;
    const double W = 100, H = 75, s = GuideFigureScale(W, H);
    const auto q = GuideFigureQuads(f, W, H, 0.0);
    // With the hand straight, its top-left corner is simply turned about
    // the shoulder with the arm.
    const DesignPoint turned = TurnAbout({369, 1160}, -0.6, {586, 1114});
    EXPECT_NEAR(q[PieceLeftHand].v[0], s * (turned.x - 746) - 50, 1e-4);
    EXPECT_NEAR(q[PieceLeftHand].v[1], s * (turned.y - 815), 1e-4);
    // Bending the hand turns it about the carried elbow: its corner keeps
    // its distance from there.
    f.handAngle = -0.4;
    const auto bent = GuideFigureQuads(f, W, H, 0.0);
    const DesignPoint elbow = TurnAbout({480, 1105}, -0.6, {586, 1114});
    const double ex = s * (elbow.x - 746) - 50, ey = s * (elbow.y - 815);
    EXPECT_NEAR(std::hypot(bent[PieceLeftHand].v[0] - ex, bent[PieceLeftHand].v[1] - ey),
                std::hypot(q[PieceLeftHand].v[0] - ex, q[PieceLeftHand].v[1] - ey), 1e-3);
    // Without this check a hand that ignored its own angle would pass too, since its distance from
    // the elbow would not change either.
    EXPECT_GT(std::fabs(bent[PieceLeftHand].v[0] - q[PieceLeftHand].v[0]), 0.1);
}

TEST(GuideFigure, SlideAndDimmingEaseIn) {
    struct Case {
        double slide, offsetOfH, alpha;
    };
    // The values fit a cubic ease over two units: the offset is 2 * (1 - slide / 2)^3 heights, so
    // slide 1 gives 2 * 0.125 = 0.25. The dimming is 0.33 times one minus the same cube, and both
    // hold still after 2.
    for (const Case& c : {Case{0, 2.0, 0.0}, Case{1, 0.25, 0.33 * 0.875}, Case{2, 0.0, 0.33}, Case{5, 0.0, 0.33}}) {
        EXPECT_NEAR(GuideSlideOffset(c.slide, 40.0), 40.0 * c.offsetOfH, 1e-9) << c.slide;
        EXPECT_NEAR(GuideDimAlpha(c.slide), c.alpha, 1e-9) << c.slide;
    }
}

TEST(GuideFigure, ThePupilsRestAtEachSide) {
    GuideFigureState f;
    double lowest = 1e9, highest = -1e9;
    int restingRight = 0;
    for (int i = 0; i < 1000; ++i) {
        AdvanceGuideFigure(f);
        const double p = PupilLeft(f);
        lowest = std::min(lowest, p);
        highest = std::max(highest, p);
        // The exact comparison works only because the pupils stop on 742 itself; the sum counts
        // the frames spent there.
        restingRight += p == 742.0;
        // The arm swings between -0.75 and 0, and the bounds leave 1/480 of play at either end.
        EXPECT_GE(f.armAngle, -0.75 - 1.0 / 480);
        EXPECT_LE(f.armAngle, 1.0 / 480);
    }
    EXPECT_EQ(lowest, 702.0);
    EXPECT_EQ(highest, 742.0);
    EXPECT_GT(restingRight, 40);  // ten units at a quarter a frame
}

TEST_F(Lesson, TheModePointerGoesOnceItsModeIsChosenAndTheSkipHintOnlyDuringTheLesson) {
    // step, mode, the slot pointed at
    const struct {
        int step, mode, slot;
    } cases[] = {{13, ModeGhost, 3}, {13, ModeTile, -1}, {17, ModeTile, 4},   {17, ModeDoor, -1}, {20, ModeGhost, 2},
                 {20, ModeProp, -1}, {22, ModeProp, 0},  {22, ModeGhost, -1}, {24, ModeProp, -1}};
    for (const auto& c : cases) EXPECT_EQ(PointerSlotShown(c.step, c.mode), c.slot) << c.step << " " << c.mode;
    for (int step : {1, 8, 24, 26, 32}) EXPECT_TRUE(EscHintShown(step)) << step;
    // Not once it is over, nor while Bob explains a level or a visitor.
    for (int step : {0, 34}) EXPECT_FALSE(EscHintShown(step)) << step;
}
