#include "platform/deform/mesh_deformation.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/check.h"
#include "platform/core/scene_node.h"
#include "platform/graphics/mesh_renderer.h"

namespace platform {

// One job at a time. The mutex guards the job description and the count of workers inside a
// job; batches are claimed with an atomic counter. A job's description is only replaced when
// no worker is inside it, so a late worker never claims batches of the next job.
class WorkerPool {
public:
    /// Jobs of at most this many items run on the calling thread.
    static constexpr int kInlineCount = 4096;

    static WorkerPool& Get() {
        static WorkerPool pool;
        return pool;
    }

    JobHandle Schedule(jobs::BatchFn fn, const void* job, size_t bytes, int count, int batchSize) {
        CompleteCurrent();
        if (count <= kInlineCount || threads_.empty()) {
            // Waking workers costs more than a small job: the caller runs it, done at once.
            if (count > 0) fn(job, 0, count);
            return JobHandle();
        }
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return inside_ == 0; });
        std::memcpy(storage_, job, bytes);
        fn_ = fn;
        count_ = count;
        batchSize_ = std::max(1, batchSize);
        batches_ = (count + batchSize_ - 1) / batchSize_;
        next_.store(0);
        done_.store(0);
        ++ticket_;
        const uint64_t ticket = ticket_;
        lock.unlock();
        wake_.notify_all();
        return JobHandle(ticket);
    }

    void Complete(uint64_t ticket) {
        TABLEFOOT_ASSERT(ticket <= ticket_, "a job handle of this pool");
        if (ticket == 0 || ticket <= completed_) return;
        RunBatches(fn_, storage_, count_, batchSize_, batches_);
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return done_.load() >= batches_; });
        completed_ = ticket;
    }

    bool IsCompleted(uint64_t ticket) const {
        return ticket == 0 || ticket <= completed_ || done_.load() >= batches_;
    }

    int Workers() const { return static_cast<int>(threads_.size()); }

private:
    WorkerPool() {
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned workers = cores > 1 ? std::min(cores - 1, 3u) : 0u;
        threads_.reserve(workers);
        for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
    }
    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

    void CompleteCurrent() {
        if (ticket_ > completed_) Complete(ticket_);
    }

    void RunBatches(jobs::BatchFn fn, const void* job, int count, int batchSize, int batches) {
        for (int b = next_.fetch_add(1); b < batches; b = next_.fetch_add(1)) {
            const int begin = b * batchSize;
            fn(job, begin, std::min(count, begin + batchSize));
            if (done_.fetch_add(1) + 1 == batches) {
                std::lock_guard lock(mutex_);
                finished_.notify_all();
            }
        }
    }

    void Work() {
        uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || ticket_ != seen; });
            if (stop_) return;
            seen = ticket_;
            alignas(16) unsigned char job[jobs::kMaxJobBytes];
            std::memcpy(job, storage_, sizeof job);
            const jobs::BatchFn fn = fn_;
            const int count = count_, batchSize = batchSize_, batches = batches_;
            ++inside_;
            lock.unlock();
            RunBatches(fn, job, count, batchSize, batches);
            lock.lock();
            if (--inside_ == 0) idle_.notify_all();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_, idle_;
    bool stop_ = false;
    int inside_ = 0;

    alignas(16) unsigned char storage_[jobs::kMaxJobBytes] = {};
    jobs::BatchFn fn_ = nullptr;
    int count_ = 0, batchSize_ = 1, batches_ = 0;
    std::atomic<int> next_{0}, done_{0};
    uint64_t ticket_ = 0;     // written under the mutex by the scheduling thread
    uint64_t completed_ = 0;  // the scheduling thread's own record
};

void JobHandle::Complete() const {
    WorkerPool::Get().Complete(ticket_);
}
bool JobHandle::IsCompleted() const {
    return WorkerPool::Get().IsCompleted(ticket_);
}

namespace jobs {

JobHandle ScheduleParallelFor(
    BatchFn fn, const void* job, size_t jobBytes, int count, int batchSize, JobHandle dependsOn) {
    TABLEFOOT_ASSERT(jobBytes <= kMaxJobBytes, "a job fits the pool's storage");
    dependsOn.Complete();
    return WorkerPool::Get().Schedule(fn, job, jobBytes, count, batchSize);
}

int WorkerCount() {
    return WorkerPool::Get().Workers();
}

}  // namespace jobs

void MeshDeformer::Deform() {
    if (!mesh_) {
        auto* renderer = Node().GetComponent<MeshRenderer>();
        if (!renderer || !renderer->mesh) return;
        mesh_ = renderer->mesh;
        undeformed_ = mesh_->positions;
    }
    // Always from the undeformed positions: displacements never accumulate.
    std::copy(undeformed_.begin(), undeformed_.end(), mesh_->positions.begin());
    MeshData data{mesh_->positions.data(), static_cast<int>(mesh_->positions.size())};
    ProcessMesh(data, JobHandle{}).Complete();
    mesh_->MarkChanged();
}

}  // namespace platform
