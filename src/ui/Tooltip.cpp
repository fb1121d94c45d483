/*
 * Adds a framed box of text lines to a draw list, above or left of a point and shifted to stay in
 * view. The lines are measured first, since the frame's place depends on the widest, then moved
 * into the frame. The caller's box keeps the meshes between calls, so lines that have not moved
 * skip the second layout.
 */
#include "ui/Tooltip.h"

#include <algorithm>

#include "app/View.h"
#include "ui/TextSizes.h"

namespace {
const Rgba Backing{0.09f, 0.05f, 0.15f, 0.92f};
const Rgba Rim{0.62f, 0.48f, 0.85f, 1.0f};
const Rgba TitleColour{1.0f, 0.92f, 0.55f, 1.0f};
const Rgba TextColour{0.93f, 0.93f, 0.97f, 1.0f};
}  // namespace

void AddTooltipBox(UiDrawList& list, TooltipBox& box, const std::vector<std::string>& lines, double x, double y,
                   TooltipSide side) {
    // Also keeps the unsigned lines.size() - 1 below from wrapping round.
    if (lines.empty()) return;
    const double W = ViewHalfWidth, H = ViewHalfHeight;
    const double size = ReadableSize(0.028, 16.0), gap = size * 0.45, pad = size * 0.6;
    box.lines.resize(lines.size());
    // Measure first: every line laid out from x = 0.
    double width = 0.0;
    for (size_t i = 0; i < lines.size(); ++i) {
        TextMesh& m = box.lines[i];
        SetText(m, lines[i]);
        m.size = float(size);
        LayoutTextLeft(m);
        width = std::max(width, m.bounds.right - m.bounds.left);
    }
    const double height = lines.size() * size + (lines.size() - 1) * gap;
    // Above puts the frame's bottom edge at y; otherwise its right edge is at x.
    double left = side == TooltipSide::Above ? x - width / 2.0 - pad : x - width - 2.0 * pad;
    double bottom = side == TooltipSide::Above ? y : y - height / 2.0 - pad;
    left = std::clamp(left, -W + pad, W - width - 3.0 * pad);
    bottom = std::clamp(bottom, -H + pad, H - height - 3.0 * pad);
    box.frame = {left, bottom, left + width + 2.0 * pad, bottom + height + 2.0 * pad};
    const double rim = size * 0.12;
    list.Fill({box.frame.left - rim, box.frame.bottom - rim, box.frame.right + rim, box.frame.top + rim}, Rim);
    list.Fill(box.frame, Backing);
    for (size_t i = 0; i < lines.size(); ++i) {
        TextMesh& m = box.lines[i];
        // With size 20, gap 9 and pad 12, the rows stand 32 and 61 below the frame's top.
        const float lx = float(left + pad), ly = float(box.frame.top - pad - (i + 1) * size - i * gap);
        if (m.x != lx || m.y != ly) {
            m.x = lx;
            m.y = ly;
            m.rebuildRequest = true;
            LayoutTextLeft(m);
        }
        list.Text(m, i == 0 ? TitleColour : TextColour);
    }
}
