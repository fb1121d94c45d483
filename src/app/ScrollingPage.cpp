/*
 * Works out where a tall page picture stands for a given scroll, keeps the pointer's scroll within
 * the help page, and lays out that page's scroll bar and hint line as draw list entries. The
 * scroll lives in Pointer.pageScroll; the thumb and the clamping both take their bound from
 * PageScrollLimit, so they reach the end together.
 */
#include "app/ScrollingPage.h"

#include <algorithm>

#include "app/Commands.h"
#include "app/View.h"
#include "text/TextMesh.h"

void ScrollingPageVertices(float out[16], double halfWidth, double halfHeight, double heightFactor, double scrollFactor,
                           double scroll) {
    double w = halfWidth;
    double h = halfHeight;
    double pageHeight = w * heightFactor;
    double offset = scroll < 0.0 ? 0.0 : scroll * scrollFactor;
    // A page shorter than a very tall window has a negative limit: it rests
    // on the window's bottom edge.
    offset = std::min(offset, 2.0 * pageHeight - 2.0 * h);
    // Y grows upwards, so a larger offset lifts the page and brings its lower part into view.
    float top = float(h + offset);
    float bottom = float(h + offset - 2.0 * pageHeight);
    const float v[16] = {
        float(-w), top,    0.0f, 0.0f,  //
        float(-w), bottom, 0.0f, 1.0f,  //
        float(w),  top,    1.0f, 0.0f,  //
        float(w),  bottom, 1.0f, 1.0f,
    };
    std::copy(v, v + 16, out);
}

// The quad's largest offset divided by scrollFactor, so it is in scroll steps: half extents 320 x
// 240 with the help page's 2.0 and 5.5 give (1280 - 480) / 5.5, about 145.5.
double PageScrollLimit(double halfWidth, double halfHeight, double heightFactor, double scrollFactor) {
    if (scrollFactor <= 0.0) return 0.0;
    return std::max(0.0, (2.0 * halfWidth * heightFactor - 2.0 * halfHeight) / scrollFactor);
}

void KeepHelpScrollOnPage() {
    const double limit = PageScrollLimit(ViewHalfWidth, ViewHalfHeight, HelpPageHeight, HelpPageScrollFactor);
    Pointer.pageScroll = std::clamp(Pointer.pageScroll, 0.0, limit);
}

void ScrollHelpPage(int steps) {
    // Clamped before the step as well: a scroll left beyond the end, say by a resized window,
    // would otherwise use up steps on the way back.
    KeepHelpScrollOnPage();
    Pointer.pageScroll += steps * 0.2 * ViewHalfHeight / HelpPageScrollFactor;
    KeepHelpScrollOnPage();
}

PageScrollBar HelpScrollBar(double halfWidth, double halfHeight, double scroll) {
    const double w = halfWidth, h = halfHeight, margin = 0.02 * w;
    PageScrollBar bar;
    bar.track = {w - 0.03 * w, -h + margin, w - 0.01 * w, h - margin};
    const double page = 2.0 * w * HelpPageHeight, length = bar.track.Height();
    // For half extents 320 x 240, 480 of 1280 units are in view: the thumb takes 0.375 of the
    // track.
    const double shown = page > 0.0 ? std::min(1.0, 2.0 * h / page) : 1.0;
    const double limit = PageScrollLimit(w, h, HelpPageHeight, HelpPageScrollFactor);
    const double down = limit > 0.0 ? std::clamp(scroll, 0.0, limit) / limit : 0.0;
    const double thumb = std::max(length * shown, 0.04 * h);
    // The thumb travels only the track's length less its own, so at down = 1 its lower edge meets
    // the track's.
    const double top = bar.track.top - down * (length - thumb);
    bar.thumb = {bar.track.left, top - thumb, bar.track.right, top};
    return bar;
}

namespace {
TextMesh HowToLeave;
}  // namespace

void BuildHelpPageExtras(UiDrawList& list, double halfWidth, double halfHeight, double scroll) {
    const PageScrollBar bar = HelpScrollBar(halfWidth, halfHeight, scroll);
    list.Fill(bar.track, Rgba{0.05f, 0.04f, 0.09f, 0.7f});
    list.Fill(bar.thumb, Rgba{0.976f, 0.914f, 0.871f, 0.95f});

    const double size = 0.03 * halfWidth, y = -halfHeight + 0.025 * halfWidth;
    SetText(HowToLeave, "Wheel or arrow keys: scroll.   Any other key: back");
    // Compared after the cast to float, as the values are stored; the uncast doubles would nearly
    // always differ and force a rebuild on each call.
    if (HowToLeave.size != float(size) || HowToLeave.x != 0.0f || HowToLeave.y != float(y)) {
        HowToLeave.size = float(size);
        HowToLeave.x = 0.0f;
        HowToLeave.y = float(y);
        HowToLeave.rebuildRequest = true;
    }
    LayoutTextCentred(HowToLeave);
    if (HowToLeave.vertices.empty()) return;
    const TextBounds& b = HowToLeave.bounds;
    const double pad = 0.5 * size;
    list.Fill({b.left - 2.0 * pad, b.bottom - pad, b.right + 2.0 * pad, b.top + pad},
              Rgba{0.05f, 0.04f, 0.09f, 0.85f});
    list.Text(HowToLeave, Rgba{0.976f, 0.914f, 0.871f, 1.0f});
}
