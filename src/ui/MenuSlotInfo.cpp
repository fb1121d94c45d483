/*
 * Turns a save record and its file time into tab-separated summary lines, and lays such text out
 * on dark plates in or beside a slot's square. SlotSummary gets its play time from PlayTimeText
 * and takes the file time as SaveFileTime returns it, 0 meaning no date. The three Build functions
 * share one pattern: lay the text out, stop if no vertices came of it, then add the plate before
 * the text.
 */
#include "ui/MenuSlotInfo.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/ProgramDirectory.h"
#include "text/TextMesh.h"

namespace {

// Three big slots and the autosave, each with its summary and its problem.
TextMesh SummaryLines[4];
// Kept apart from the summaries so that one index can hold both texts at once.
TextMesh ProblemLines[4];

void LayOut(TextMesh& mesh, const std::string& text, double size, double wrap, double x, double y) {
    PlaceText(mesh, text, size, x, y, wrap);
    LayoutTextWrappedCentred(mesh);
}

// A centred block moved so that its left edge is at left (when not NaN)
// and its bottom at bottom: measured where it stands first, then laid out
// again in its place.
void LayOutBlock(TextMesh& mesh, const std::string& text, double size, double wrap, double centreX, double left,
                 double bottom) {
    LayOut(mesh, text, size, wrap, centreX, 0.0);
    // Copied, because the second layout replaces the mesh's bounds. A block measured with its
    // bottom at -3 and wanted at 20 is laid out again at y = 23.
    const TextBounds b = mesh.bounds;
    const double x = !std::isnan(left) ? centreX + (left - b.left) : centreX;
    LayOut(mesh, text, size, wrap, x, bottom - b.bottom);
}

const Rgba Plate{0.02f, 0.01f, 0.05f, 0.82f};
const Rgba Ink{0.976f, 0.914f, 0.871f, 1.0f};

}  // namespace

std::string PlayTimeText(int ticks) {
    // Whole minutes, rounded down, with negative ticks counted as zero: 234000 ticks give 65
    // minutes, shown as "1 h 05 min played".
    const int minutes = std::max(ticks, 0) / 60 / 60;
    char text[48];
    if (minutes < 1) return "Under a minute played";
    if (minutes < 60)
        std::snprintf(text, sizeof text, "%d min played", minutes);
    else
        std::snprintf(text, sizeof text, "%d h %02d min played", minutes / 60, minutes % 60);
    return text;
}

std::string SlotSummary(const SaveRecord& save, std::time_t savedAt) {
    std::string text =
        "Reputation level " + std::to_string(save.ReputationLevel) + "\t" + PlayTimeText(save.InGameTicks);
    if (savedAt != 0) {
        std::tm local{};
#ifdef _WIN32
        // The Windows call takes its arguments in the opposite order to localtime_r.
        localtime_s(&local, &savedAt);
#else
        localtime_r(&savedAt, &local);
#endif
        char date[64];
        if (std::strftime(date, sizeof date, "Saved %d %b %Y, %H:%M", &local) > 0) text += std::string("\t") + date;
    }
    return text;
}

std::time_t SaveFileTime(const std::string& fileName) {
    struct stat info {};
    // The name is appended as it is, so the directory must already end in a separator.
    if (stat((SaveDirectory() + fileName).c_str(), &info) != 0) return 0;
    return info.st_mtime;
}

void BuildSlotSummary(UiDrawList& list, int index, const UiRect& square, const std::string& text) {
    TextMesh& mesh = SummaryLines[std::clamp(index, 0, 3)];
    // A square 300 wide gives text of size 20, a pad of 10 and a wrap width of 280.
    const double size = square.Width() / 15.0, pad = 0.5 * size;
    LayOutBlock(mesh, text, size, square.Width() - 2.0 * pad, square.CentreX(), square.left + 2.0 * pad,
                square.bottom + pad);
    if (mesh.vertices.empty()) return;  // no font: no plate over the picture for nothing
    list.Fill({square.left, square.bottom, square.right, mesh.bounds.top + pad}, Plate);
    list.Text(mesh, Ink);
}

void BuildSlotSummaryBeside(UiDrawList& list, int index, const UiRect& square, const std::string& text) {
    TextMesh& mesh = SummaryLines[std::clamp(index, 0, 3)];
    // Twice the share of the width used inside a square: a square 150 wide also gets size 20, and
    // lines may run to 750.
    const double size = square.Width() / 7.5, pad = 0.5 * size;
    LayOutBlock(mesh, text, size, 5.0 * square.Width(), square.CentreX(), square.right + 3.0 * pad,
                square.bottom + pad);
    if (mesh.vertices.empty()) return;
    const TextBounds& b = mesh.bounds;
    list.Fill({b.left - pad, b.bottom - pad, b.right + pad, b.top + pad}, Plate);
    list.Text(mesh, Ink);
}

void BuildSlotProblem(UiDrawList& list, int index, const UiRect& square, const std::string& problem) {
    TextMesh& mesh = ProblemLines[std::clamp(index, 0, 3)];
    const double size = square.Width() / 15.0, pad = 0.5 * size;
    // NaN tells LayOutBlock to leave the block centred on the square.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    LayOutBlock(mesh, "Damaged save\t" + problem, size, square.Width() - 2.0 * pad, square.CentreX(), nan,
                square.CentreY() - 2.0 * size);
    if (mesh.vertices.empty()) return;
    const TextBounds& b = mesh.bounds;
    list.Fill({square.left, b.bottom - pad, square.right, b.top + pad}, Rgba{0.35f, 0.03f, 0.03f, 0.88f});
    list.Text(mesh, Ink);
}
