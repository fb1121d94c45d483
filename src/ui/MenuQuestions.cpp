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
            return std::string("Delete the game in slot ") + letter +
                   "?\tClick Delete again to delete it, Escape to keep it.";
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
    const double size = 0.035 * W, wrap = 0.8 * W, pad = 0.5 * size;
    SetText(QuestionLine, QuestionText(Asked));
    const double x = std::clamp(Asked.where.CentreX(), -W + wrap / 2.0 + 2.0, W - wrap / 2.0 - 2.0);
    // Measured once where it starts, then put above its button, or below
    // it when there is no room above; inside the window either way.
    LayOutAt(QuestionLine, size, wrap, x, 0.0);
    const double above = QuestionLine.bounds.top, below = -QuestionLine.bounds.bottom;
    double y = Asked.where.top + 2.0 * pad + below;
    if (y + above + pad > H) y = Asked.where.bottom - 2.0 * pad - above;
    y = std::clamp(y, -H + below + pad, H - above - pad);
    LayOutAt(QuestionLine, size, wrap, x, y);
    const TextBounds& b = QuestionLine.bounds;
    list.Fill({b.left - pad, b.bottom - pad, b.right + pad, b.top + pad}, Rgba{0.05f, 0.02f, 0.08f, 0.9f});
    list.Text(QuestionLine, Rgba{1.0f, 0.85f, 0.4f, 1.0f});
}
