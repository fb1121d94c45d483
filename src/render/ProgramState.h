#pragma once
// Which shader selection was made last, and what a selection must redo.
//
// Drawing code selects a program before every sprite, tile and text; the
// selection only rebinds and re-uploads when it differs from the last one.
// This decision and the matrices it fills are plain arithmetic, kept here
// apart from GL so it can be checked without a context.
#include "render/Matrices.h"

struct Rgba {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const Rgba&) const = default;
};

// The codes ActiveProgramState takes; 22 means nothing selected since the
// last frame preparation.
enum ProgramStateCode : int {
    StateShadowWorld = 0,
    StateNormalFastWorld = 1,
    StateOverlayA = 3,
    StateOverlayB = 4,
    StateSelectWorld = 5,
    StateSelectScreen = 6,
    StateNormalFastScreen = 8,
    StateNormalFastScreenAt = 9,
    StateHalfAlphaWorld = 10,
    StateHalfAlphaScreen = 11,
    StateHighlightColorWorld = 12,
    StateHighlightScreen = 13,
    StateDrawColor = 15,
    StateAlphaWorld = 16,
    StateAlphaScreen = 17,
    StateDeselectScreen = 19,
    StateColorShift = 21,
    StateNone = 22,
};

inline int ActiveProgramState = StateNone;
// The tint of the last colour-shift selection: a colour shift is only
// skipped when the tint is unchanged too.
inline Rgba LastColorShift{0.0f, 0.0f, 0.0f, 0.0f};

// The eleven programs. The two NormalFast instances are separate GL
// programs built from the same files.
enum class ProgramId : int {
    ColorShift,
    NormalFastScreen,
    NormalFastWorld,
    HighLight,
    HighLightColor,
    DrawColor,
    Shadow,
    Deselect,
    HalfAlpha,
    Alpha,
    Select,
};
inline constexpr int ProgramCount = 11;

enum class MatrixSet : int {
    World,     // SetWorldMatrices(CameraX, CameraY)
    Screen,    // SetScreenMatrices(0, 0)
    ScreenAt,  // SetScreenMatrices(x, y) with the caller's translation
    FixedA,
    FixedB,
};

enum class EarlyReturn : int {
    SameState,           // nothing to do when this selection is the active one
    SameStateAndColour,  // ... and the remembered colour-shift tint is the same
    Never,               // selections whose uniform changes between draws
};

struct SelectionRow {
    int code;
    ProgramId program;
    MatrixSet matrices;
    EarlyReturn earlyReturn;
};

inline constexpr SelectionRow SelShadowWorld{StateShadowWorld, ProgramId::Shadow, MatrixSet::World,
                                             EarlyReturn::SameState};
inline constexpr SelectionRow SelNormalFastWorld{StateNormalFastWorld, ProgramId::NormalFastWorld, MatrixSet::World,
                                                 EarlyReturn::SameState};
inline constexpr SelectionRow SelOverlayA{StateOverlayA, ProgramId::NormalFastWorld, MatrixSet::FixedA,
                                          EarlyReturn::SameState};
inline constexpr SelectionRow SelOverlayB{StateOverlayB, ProgramId::NormalFastWorld, MatrixSet::FixedB,
                                          EarlyReturn::SameState};
inline constexpr SelectionRow SelSelectWorld{StateSelectWorld, ProgramId::Select, MatrixSet::World, EarlyReturn::Never};
inline constexpr SelectionRow SelSelectScreen{StateSelectScreen, ProgramId::Select, MatrixSet::Screen,
                                              EarlyReturn::Never};
inline constexpr SelectionRow SelNormalFastScreen{StateNormalFastScreen, ProgramId::NormalFastScreen, MatrixSet::Screen,
                                                  EarlyReturn::SameState};
inline constexpr SelectionRow SelNormalFastScreenAt{StateNormalFastScreenAt, ProgramId::NormalFastScreen,
                                                    MatrixSet::ScreenAt, EarlyReturn::SameState};
inline constexpr SelectionRow SelHalfAlphaWorld{StateHalfAlphaWorld, ProgramId::HalfAlpha, MatrixSet::World,
                                                EarlyReturn::SameState};
inline constexpr SelectionRow SelHalfAlphaScreen{StateHalfAlphaScreen, ProgramId::HalfAlpha, MatrixSet::Screen,
                                                 EarlyReturn::SameState};
inline constexpr SelectionRow SelHighlightColorWorld{StateHighlightColorWorld, ProgramId::HighLightColor,
                                                     MatrixSet::World, EarlyReturn::SameState};
inline constexpr SelectionRow SelHighlightScreen{StateHighlightScreen, ProgramId::HighLight, MatrixSet::Screen,
                                                 EarlyReturn::SameState};
inline constexpr SelectionRow SelDrawColor{StateDrawColor, ProgramId::DrawColor, MatrixSet::Screen, EarlyReturn::Never};
inline constexpr SelectionRow SelAlphaWorld{StateAlphaWorld, ProgramId::Alpha, MatrixSet::World,
                                            EarlyReturn::SameState};
inline constexpr SelectionRow SelAlphaScreen{StateAlphaScreen, ProgramId::Alpha, MatrixSet::Screen,
                                             EarlyReturn::SameState};
inline constexpr SelectionRow SelDeselectScreen{StateDeselectScreen, ProgramId::Deselect, MatrixSet::Screen,
                                                EarlyReturn::SameState};
inline constexpr SelectionRow SelColorShiftScreen{StateColorShift, ProgramId::ColorShift, MatrixSet::Screen,
                                                  EarlyReturn::SameStateAndColour};
inline constexpr SelectionRow SelColorShiftWorld{StateColorShift, ProgramId::ColorShift, MatrixSet::World,
                                                 EarlyReturn::SameStateAndColour};

// Fills the shared matrices for a selection.
inline void FillSelectionMatrices(MatrixSet set, float tx = 0.0f, float ty = 0.0f) {
    switch (set) {
        case MatrixSet::World:
            SetWorldMatrices(float(CameraX), float(CameraY));
            break;
        case MatrixSet::Screen:
            SetScreenMatrices(0.0f, 0.0f);
            break;
        case MatrixSet::ScreenAt:
            SetScreenMatrices(tx, ty);
            break;
        case MatrixSet::FixedA:
            SetFixedMatricesA();
            break;
        case MatrixSet::FixedB:
            SetFixedMatricesB();
            break;
    }
}

// The GL-free half of every selection: answers false when the selection is
// already in force (its parameters are then ignored); otherwise records it
// as the active one, remembers a colour-shift tint and fills the matrices,
// and answers true so the caller binds the program and uploads.
inline bool BeginSelection(const SelectionRow& row, const Rgba& colour = {}, float tx = 0.0f, float ty = 0.0f) {
    if (ActiveProgramState == row.code) {
        if (row.earlyReturn == EarlyReturn::SameState) return false;
        if (row.earlyReturn == EarlyReturn::SameStateAndColour && colour == LastColorShift) return false;
    }
    ActiveProgramState = row.code;
    if (row.earlyReturn == EarlyReturn::SameStateAndColour) LastColorShift = colour;
    FillSelectionMatrices(row.matrices, tx, ty);
    return true;
}
