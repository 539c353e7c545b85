/*
 * Lowers each vertex by offset.y * (1 - t * t), where t grows from 0 at the finger's column to 1
 * at the band's side.
 */
#include "match/presentation/touch_visualizer_deformer.h"

#include <cmath>

void TouchVisualizerDeformer::OffsetJob::Execute(int index) const {
    platform::Vec3& v = vertices[index];
    const float ox = offset.x;
    const float oy = offset.y;
    float t;
    if (v.x > ox) {
        const float d = 0.5f - ox;
        t = d == 0 ? 0 : (v.x - ox) / d;
    } else {
        const float d = std::fabs(-0.5f - ox);
        t = d == 0 ? 0 : (ox - v.x) / d;
    }
    // With ox 0.1 and oy 0.2, a vertex at x 0.3 has t 0.5 and drops 0.15.
    v.y -= oy + t * t * (0 - oy);
}

platform::JobHandle TouchVisualizerDeformer::ProcessMesh(platform::MeshData& data,
                                                         platform::JobHandle dependency) {
    const OffsetJob job{offset, data.vertices};
    return platform::jobs::ScheduleParallelFor(job, data.vertexCount, kBatchSize, dependency);
}
