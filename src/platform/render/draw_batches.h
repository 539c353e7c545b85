// Groups a frame's mesh draws into batches that each take one instanced GL draw: draws of one
// key (a mesh and the pipeline state it needs) go together whenever the picture allows.
// Pure bookkeeping, no GL; once warm it allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace platform {

namespace render {

/// The part of the screen a draw may touch, in normalised device coordinates.
struct ScreenBox {
    float minX = -1e30f, minY = -1e30f, maxX = 1e30f, maxY = 1e30f;

    /// The box round the corners of the box lo..hi as `clipFromLocal` shows them; the whole
    /// plane when any corner lies behind the eye.
    static ScreenBox OfBox(const Mat4& clipFromLocal, Vec3 lo, Vec3 hi);
    bool Overlaps(const ScreenBox& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
};

struct BatchItem {
    uint64_t key;
    ScreenBox box;  // read only by GroupOrdered
};

struct Batch {
    uint64_t key;
    int first;  // into Order()
    int count;
};

class BatchPlan {
public:
    BatchPlan();

    /// Draws whose order is free (opaque ones, under the depth test): one batch per key, the
    /// batches in the order of their first items (pass them front to back).
    void GroupFree(const std::vector<BatchItem>& items);
    /// Blended draws, whose order is the picture: an item joins its key's latest batch only if
    /// it overlaps no item that would then swap places with it; otherwise it opens a batch.
    /// Drawn batch after batch, each in item order, the result equals drawing item by item.
    void GroupOrdered(const std::vector<BatchItem>& items);

    const std::vector<Batch>& Batches() const { return batches_; }
    /// Item indexes, batch after batch, each batch's in increasing order.
    const std::vector<int>& Order() const { return order_; }

private:
    /// Fills order_ and the batches' ranges from batchOf_.
    void Lay(size_t items);

    std::vector<Batch> batches_;
    std::vector<int> batchOf_;
    std::vector<int> order_;
};

}  // namespace render

}  // namespace platform
