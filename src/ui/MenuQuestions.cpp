#include "ui/MenuQuestions.h"

#include <algorithm>

#include "app/ScreenMode.h"
#include "app/View.h"
#include "save/Autosave.h"
#include "ui/Menu.h"

PendingQuestion Asked;

namespace {
PendingQuestion AskedBefore;  // the question the current click can answer
TextMesh QuestionLine;
}  // namespace

void QuestionSeesRelease() {
    AskedBefore = Asked;
    Asked = {};
}

bool AskedTwice(Question what, const UiRect& where, int slot) {
    if (AskedBefore.what == what && AskedBefore.slot == slot) {
        AskedBefore = {};
        return true;
    }
    Asked = {what, slot, where};
    return false;
}

bool LeavingNeedsAnswer(const UiRect& button) {
    if (!IsInGameMode() || !GameHasUnsavedChanges()) return false;
    return !AskedTwice(Question::LeaveGame, button);
}

void CancelQuestion() {
    Asked = {};
    AskedBefore = {};
}

std::string QuestionText(const PendingQuestion& q) {
    const char letter = char('A' + std::clamp(q.slot, 0, 2));
    switch (q.what) {
        case Question::LeaveGame:
            return "Leave without saving?\tClick Menu again to leave, Escape to stay.";
        case Question::DeleteSlot:
            return std::string("Delete slot ") + letter + "?\tClick Delete again to delete it, Escape to keep it.";
        case Question::Quit:
            return "Quit the game?\tClick again to quit, Escape to stay.";
        case Question::OverwriteDamaged:
            return std::string("Start a new game over the damaged save?\tClick Play again: the old file is kept as ") +
                   (SlotFileName(q.slot) ? SlotFileName(q.slot) : "") + ".damaged";
        default:
            return "";
    }
}

namespace {
void LayOutAt(TextMesh& mesh, double size, double wrap, double x, double y) {
    mesh.size = float(size);
    mesh.wrapWidth = float(wrap);
    mesh.x = float(x);
    mesh.y = float(y);
    mesh.rebuildRequest = true;
    LayoutTextWrappedCentred(mesh);
}
}  // namespace

void BuildQuestion(UiDrawList& list) {
    if (Asked.what == Question::None) return;
    const double W = ViewHalfWidth, H = ViewHalfHeight;
    const double size = 0.035 * W, pad = 0.5 * size;
    // Beside its button where it covers nothing the player needs: left of
    // the quit button (the other root buttons are above and below it),
    // under the options' Menu button (the toggles are above it), above
    // Play (the window ends below it).
    const bool left = Asked.what == Question::Quit, below = Asked.what == Question::LeaveGame;
    // A slot's delete asks on the slot itself.
    const bool on = Asked.what == Question::DeleteSlot;
    const double wrap = left ? 0.45 * W : on ? Asked.where.Width() - 4.0 * pad : 0.8 * W;
    SetText(QuestionLine, QuestionText(Asked));
    LayOutAt(QuestionLine, size, wrap, 0.0, 0.0);
    const TextBounds b0 = QuestionLine.bounds;  // measured where it starts
    double x, y;
    if (left || on) {
        x = left ? Asked.where.left - 2.0 * pad - b0.right : Asked.where.CentreX();
        y = Asked.where.CentreY() - (b0.top + b0.bottom) / 2.0;
    } else {
        x = Asked.where.CentreX();
        y = below ? Asked.where.bottom - 2.0 * pad - b0.top : Asked.where.top + 2.0 * pad - b0.bottom;
        if (y + b0.top + pad > H) y = Asked.where.bottom - 2.0 * pad - b0.top;
    }
    // Inside the window whatever the button's place.
    const double halfWidth = (b0.right - b0.left) / 2.0;
    x = std::clamp(x, -W + halfWidth + pad, std::max(-W + halfWidth + pad, W - halfWidth - pad));
    y = std::clamp(y, -H - b0.bottom + pad, std::max(-H - b0.bottom + pad, H - b0.top - pad));
    LayOutAt(QuestionLine, size, wrap, x, y);
    if (QuestionLine.vertices.empty()) return;
    const TextBounds& b = QuestionLine.bounds;
    list.Fill({b.left - pad, b.bottom - pad, b.right + pad, b.top + pad}, Rgba{0.05f, 0.02f, 0.08f, 0.9f});
    list.Text(QuestionLine, Rgba{1.0f, 0.85f, 0.4f, 1.0f});
}
