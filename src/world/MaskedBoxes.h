#pragma once
// The boxes the wall stencil's marks are cut to: where the sprites, their
// icons and rising numbers are drawn, each with the row it ranks as. Every
// wall edge near the view asks for the boxes of rows behind it that come
// near it; with some thousand edges and a few hundred boxes in a busy
// house, asking each edge about every box cost more than the rest of the
// marking. The boxes are sorted into square buckets of the world once a
// frame, and an edge looks only at the buckets it touches.
#include <vector>

#include "world/BoxClip.h"

struct RankedBox {
    double left, bottom, right, top;
    int row;
};

class MaskedBoxes {
public:
    void Clear();
    void Add(const RankedBox& box);
    // Sorts the boxes added since Clear into their buckets; call once
    // after the last Add and before asking.
    void Sort();

    // Whether any box of a row behind `row` (a higher one) overlaps
    // `area`, edges touching counting as overlap; `joined` becomes the
    // smallest box around all such boxes. A box with a coordinate that is
    // not a number overlaps nothing.
    bool JoinBehind(const WorldBox& area, int row, WorldBox& joined) const;
    // The same answer without the box around them: stops at the first.
    bool AnyBehind(const WorldBox& area, int row) const;

    const std::vector<RankedBox>& Boxes() const { return boxes_; }

private:
    std::vector<RankedBox> boxes_;
    // Boxes too large or too far out for the buckets: asked about always.
    std::vector<int> loose_;
    // The buckets: the boxes of bucket k are members_[starts_[k]] up to
    // members_[starts_[k + 1]], copied there so that an edge reads them in
    // a row, and the furthest back first: an edge stops at the first box
    // of its own row or one in front.
    std::vector<int> starts_;
    std::vector<RankedBox> members_;
    std::vector<int> order_;               // the boxes, the furthest back first
    std::vector<int> rowStarts_, sorted_;  // for counting them into that order
    double originX_ = 0.0, originY_ = 0.0, size_ = 1.0, perBucket_ = 1.0;
    int columns_ = 0, rows_ = 0;

    // Calls visit with every box of a row behind `row` that overlaps
    // `area` (a box listed under several buckets may come more than once),
    // until visit answers false.
    template <typename Visit>
    void VisitBehind(const WorldBox& area, int row, Visit visit) const;
};
