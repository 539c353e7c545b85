/*
 * Sorts a frame's draws into batches of equal key. Both grouping methods give each item a batch
 * number in batchOf_ and end in Lay, which turns those numbers into one index list with a range
 * per batch. Each grouping first clears the last one but keeps the vectors' storage.
 */
#include "platform/render/draw_batches.h"

#include <algorithm>

namespace platform {

namespace render {

ScreenBox ScreenBox::OfBox(const Mat4& clipFromLocal, Vec3 lo, Vec3 hi) {
    ScreenBox box{1e30f, 1e30f, -1e30f, -1e30f};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        const Vec4 clip = clipFromLocal * Vec4(p, 1);
        // Dividing by a w near or below zero would flip the corner or throw it far off, so the
        // default box is returned; at worst that costs an extra batch.
        if (clip.w < 1e-4f) return ScreenBox{};
        box.minX = std::min(box.minX, clip.x / clip.w);
        box.maxX = std::max(box.maxX, clip.x / clip.w);
        box.minY = std::min(box.minY, clip.y / clip.w);
        box.maxY = std::max(box.maxY, clip.y / clip.w);
    }
    return box;
}

BatchPlan::BatchPlan() {
    batches_.reserve(256);
    batchOf_.reserve(2048);
    order_.reserve(2048);
}

void BatchPlan::GroupFree(const std::vector<BatchItem>& items) {
    batches_.clear();
    batchOf_.clear();
    for (const BatchItem& item : items) {
        int b = 0;
        const int n = static_cast<int>(batches_.size());
        while (b < n && batches_[static_cast<size_t>(b)].key != item.key) ++b;
        if (b == n) batches_.push_back({item.key, 0, 0});
        batchOf_.push_back(b);
    }
    Lay(items.size());
}

void BatchPlan::GroupOrdered(const std::vector<BatchItem>& items) {
    batches_.clear();
    batchOf_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        int b = static_cast<int>(batches_.size()) - 1;
        while (b >= 0 && batches_[static_cast<size_t>(b)].key != items[i].key) --b;
        // Joining batch b draws this item before every earlier item of a later batch; those
        // all come after the first item of the batch that follows b (`first` holds it here).
        if (b >= 0 && static_cast<size_t>(b) + 1 < batches_.size()) {
            // Until Lay runs, `first` is the index of the item that opened the batch. For keys A,
            // B, A the third item finds b = 0 and is tested against item 1 alone: if they overlap
            // it opens batch 2, otherwise it joins batch 0.
            const int overlapsFrom = batches_[static_cast<size_t>(b) + 1].first;
            for (size_t j = static_cast<size_t>(overlapsFrom); j < i; ++j)
                if (batchOf_[j] > b && items[j].box.Overlaps(items[i].box)) {
                    b = -1;
                    break;
                }
        }
        if (b < 0) {
            b = static_cast<int>(batches_.size());
            batches_.push_back({items[i].key, static_cast<int>(i), 0});
        }
        batchOf_.push_back(b);
    }
    Lay(items.size());
}

void BatchPlan::Lay(size_t items) {
    for (const int b : batchOf_) ++batches_[static_cast<size_t>(b)].count;
    int first = 0;
    for (Batch& b : batches_) {
        b.first = first;
        first += b.count;
        // Becomes the write cursor of the loop below, which counts it back up. With batchOf_ 0, 1,
        // 0 the ranges start at 0 and 2, and order_ becomes 0, 2, 1.
        b.count = 0;
    }
    order_.resize(items);
    for (size_t i = 0; i < items; ++i) {
        Batch& b = batches_[static_cast<size_t>(batchOf_[i])];
        order_[static_cast<size_t>(b.first + b.count++)] = static_cast<int>(i);
    }
}

}  // namespace render

}  // namespace platform
