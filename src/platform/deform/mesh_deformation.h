// A small mesh-deformation facility: deformers that bend a renderer's mesh each late update from
// its undeformed vertices, with parallel-for jobs run on a fixed pool of worker threads.
//
// Contents: JobHandle; ScheduleParallelFor; MeshData; MeshDeformer.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/graphics/mesh.h"

namespace platform {

/// A scheduled job; Complete() returns once every batch has run. A default handle is complete.
class JobHandle {
public:
    JobHandle() = default;
    void Complete() const;
    bool IsCompleted() const;

private:
    friend class WorkerPool;
    explicit JobHandle(uint64_t ticket) : ticket_(ticket) {}
    uint64_t ticket_ = 0;
};

namespace jobs {

using BatchFn = void (*)(const void* job, int begin, int end);
constexpr size_t kMaxJobBytes = 64;

/// Runs fn over [0, count) in batches of batchSize on the workers and the completing thread,
/// after `dependsOn`. One job is in flight at a time: scheduling completes the previous one.
JobHandle ScheduleParallelFor(
    BatchFn fn, const void* job, size_t jobBytes, int count, int batchSize, JobHandle dependsOn);

/// Runs job.Execute(i) for every index; the job is copied, so it is a small trivially copyable value.
template <class Job>
JobHandle ScheduleParallelFor(const Job& job, int count, int batchSize, JobHandle dependsOn = {}) {
    static_assert(std::is_trivially_copyable_v<Job> && sizeof(Job) <= kMaxJobBytes);
    return ScheduleParallelFor(
        [](const void* j, int begin, int end) {
            const Job& typed = *static_cast<const Job*>(j);
            for (int i = begin; i < end; ++i) typed.Execute(i);
        },
        &job,
        sizeof(Job),
        count,
        batchSize,
        dependsOn);
}

/// Worker threads of the pool (0 on a single-core machine: the completing thread does everything).
int WorkerCount();

}  // namespace jobs

/// The working vertex buffer of one deformation pass.
struct MeshData {
    Vec3* vertices = nullptr;
    int vertexCount = 0;
};

/// Base of a deformer on a node with a MeshRenderer whose mesh it owns alone. Each late update
/// the mesh gets its undeformed positions back, then ProcessMesh bends them.
class MeshDeformer : public Component {
public:
    enum class DataFlags : uint8_t { Vertices = 1 };
    /// What the deformer changes.
    virtual DataFlags RequiredDataFlags() const = 0;
    /// Schedules the deformation after `dependency` and returns its handle.
    virtual JobHandle ProcessMesh(MeshData& data, JobHandle dependency) = 0;

    /// Runs one deformation pass now (normally the late update does).
    void Deform();

protected:
    void LateUpdate() override { Deform(); }

private:
    MeshRef mesh_;
    std::vector<Vec3> undeformed_;
};

}  // namespace platform
