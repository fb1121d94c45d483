#include "world/MaskedBoxes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// A bucket is a little smaller than what a wall edge asks about (some 68
// by 58 units) and larger than a person's picture: the sorting and the
// asking cost least so in a busy house (16, 32 and 64 units cost more).
// A view at the widest zoom spans a few dozen of them each way.
constexpr double BucketSize = 48.0;
constexpr int MaxBucketsAcross = 256;
// Anything larger (a rising number with a huge font, say) is cheaper
// asked about directly than spread over many buckets.
constexpr double LargestBucketed = 512.0;
// Boxes whose rows span more than this are sorted instead of counted.
constexpr int MaxCountedRows = 4096;

bool Bucketable(const RankedBox& b) {
    return std::isfinite(b.left) && std::isfinite(b.right) && std::isfinite(b.bottom) && std::isfinite(b.top) &&
           b.right - b.left <= LargestBucketed && b.top - b.bottom <= LargestBucketed;
}

// The bucket a coordinate falls in, clamped to the grid: never decreasing
// as the coordinate grows, so whatever two boxes share lies in buckets
// both of them are listed under.
int BucketOf(double v, double origin, double perBucket, int count) {
    // Past the two tests t is a number from 0 up to the last bucket, where
    // dropping the fraction is rounding down.
    const double t = (v - origin) * perBucket;
    if (!(t >= 0.0)) return 0;
    if (t >= double(count - 1)) return count - 1;
    return int(t);
}
}  // namespace

void MaskedBoxes::Clear() {
    boxes_.clear();
    loose_.clear();
    members_.clear();
    starts_.clear();
    order_.clear();
    columns_ = rows_ = 0;
}

void MaskedBoxes::Add(const RankedBox& box) { boxes_.push_back(box); }

void MaskedBoxes::Sort() {
    loose_.clear();
    members_.clear();
    starts_.clear();
    order_.clear();
    columns_ = rows_ = 0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    int lowRow = 0, highRow = 0;
    for (int k = 0; k < int(boxes_.size()); ++k) {
        const RankedBox& b = boxes_[size_t(k)];
        if (!Bucketable(b)) {
            loose_.push_back(k);
            continue;
        }
        if (order_.empty()) minX = b.left, minY = b.bottom, maxX = b.right, maxY = b.top, lowRow = highRow = b.row;
        minX = std::min(minX, b.left), minY = std::min(minY, b.bottom);
        maxX = std::max(maxX, b.right), maxY = std::max(maxY, b.top);
        lowRow = std::min(lowRow, b.row), highRow = std::max(highRow, b.row);
        order_.push_back(k);
    }
    if (order_.empty()) return;
    // The furthest back first, and in the order they came within a row.
    // The rows of a view are a few dozen: the boxes are counted into
    // place by row, which gives that order at a fraction of a sort's work.
    if (int64_t(highRow) - int64_t(lowRow) < int64_t(MaxCountedRows)) {
        rowStarts_.assign(size_t(highRow - lowRow) + 2, 0);
        for (int k : order_) ++rowStarts_[size_t(highRow - boxes_[size_t(k)].row) + 1];
        for (size_t k = 1; k < rowStarts_.size(); ++k) rowStarts_[k] += rowStarts_[k - 1];
        sorted_.resize(order_.size());
        for (int k : order_) sorted_[size_t(rowStarts_[size_t(highRow - boxes_[size_t(k)].row)]++)] = k;
        order_.swap(sorted_);
    } else {
        std::sort(order_.begin(), order_.end(), [&](int a, int b) {
            const int ra = boxes_[size_t(a)].row, rb = boxes_[size_t(b)].row;
            return ra != rb ? ra > rb : a < b;
        });
    }
    originX_ = minX;
    originY_ = minY;
    size_ = std::max(BucketSize, std::max(maxX - minX, maxY - minY) / double(MaxBucketsAcross - 1));
    perBucket_ = 1.0 / size_;
    columns_ = std::min(MaxBucketsAcross, int((maxX - minX) / size_) + 1);
    rows_ = std::min(MaxBucketsAcross, int((maxY - minY) / size_) + 1);
    starts_.assign(size_t(columns_) * size_t(rows_) + 1, 0);
    auto spread = [&](const RankedBox& b, auto visit) {
        const int x0 = BucketOf(b.left, originX_, perBucket_, columns_);
        const int x1 = BucketOf(b.right, originX_, perBucket_, columns_);
        const int y0 = BucketOf(b.bottom, originY_, perBucket_, rows_);
        const int y1 = BucketOf(b.top, originY_, perBucket_, rows_);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) visit(y * columns_ + x);
    };
    // Counted at each bucket's own place, summed into where each bucket
    // ends, then filled from the back (the last box first) so that every
    // place ends up where its bucket starts, each bucket's boxes in the
    // order above; the last place holds the total.
    for (int k : order_) spread(boxes_[size_t(k)], [&](int bucket) { ++starts_[size_t(bucket)]; });
    for (size_t k = 1; k < starts_.size(); ++k) starts_[k] += starts_[k - 1];
    members_.resize(size_t(starts_.back()));
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const RankedBox& b = boxes_[size_t(*it)];
        spread(b, [&](int bucket) { members_[size_t(--starts_[size_t(bucket)])] = b; });
    }
}

template <typename Visit>
void MaskedBoxes::VisitBehind(const WorldBox& area, int row, Visit visit) const {
    auto behindAndOver = [&](const RankedBox& b) {
        return b.row > row && area.left <= b.right && b.left <= area.right && area.bottom <= b.top &&
               b.bottom <= area.top;
    };
    for (int k : loose_)
        if (behindAndOver(boxes_[size_t(k)]) && !visit(boxes_[size_t(k)])) return;
    if (columns_ == 0) return;
    const int x0 = BucketOf(area.left, originX_, perBucket_, columns_);
    const int x1 = BucketOf(area.right, originX_, perBucket_, columns_);
    const int y0 = BucketOf(area.bottom, originY_, perBucket_, rows_);
    const int y1 = BucketOf(area.top, originY_, perBucket_, rows_);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const size_t bucket = size_t(y * columns_ + x);
            const int end = starts_[bucket + 1];
            for (int m = starts_[bucket]; m < end; ++m) {
                const RankedBox& b = members_[size_t(m)];
                // The rest of the bucket is of this row or in front.
                if (b.row <= row) break;
                if (behindAndOver(b) && !visit(b)) return;
            }
        }
}

bool MaskedBoxes::JoinBehind(const WorldBox& area, int row, WorldBox& joined) const {
    bool any = false;
    // A box that joins more than once changes nothing.
    VisitBehind(area, row, [&](const RankedBox& b) {
        joined = any ? WorldBox{std::min(joined.left, b.left), std::min(joined.bottom, b.bottom),
                                std::max(joined.right, b.right), std::max(joined.top, b.top)}
                     : WorldBox{b.left, b.bottom, b.right, b.top};
        any = true;
        return true;
    });
    return any;
}

bool MaskedBoxes::AnyBehind(const WorldBox& area, int row) const {
    bool any = false;
    VisitBehind(area, row, [&](const RankedBox&) {
        any = true;
        return false;
    });
    return any;
}
