#include "platform/physics/bullet_pool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace physics_detail {
namespace {

// Bullet asks for its blocks through btAlignedAlloc, which adds room to align them; blocks up
// to 1 KiB come from the pool, bigger ones (arrays that grow once) from malloc.
constexpr size_t kHeader = 16;  // keeps the block 16-aligned and remembers its class
constexpr std::array<size_t, 7> kClasses = {32, 64, 128, 256, 512, 1024, 2048};
constexpr size_t kChunk = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses.size()> free{};

    void* Take(size_t size) {
        size_t c = 0;
        while (c < kClasses.size() && kClasses[c] < size + kHeader) ++c;
        if (c == kClasses.size()) {
            auto* raw = static_cast<unsigned char*>(std::malloc(size + kHeader));
            if (!raw) return nullptr;
            *reinterpret_cast<uint32_t*>(raw) = UINT32_MAX;
            return raw + kHeader;
        }
        std::lock_guard<std::mutex> lock(mutex);
        if (!free[c]) Refill(c);
        FreeBlock* b = free[c];
        if (!b) return nullptr;
        free[c] = b->next;
        auto* raw = reinterpret_cast<unsigned char*>(b);
        *reinterpret_cast<uint32_t*>(raw) = static_cast<uint32_t>(c);
        return raw + kHeader;
    }

    void Give(void* p) {
        if (!p) return;
        auto* raw = static_cast<unsigned char*>(p) - kHeader;
        const uint32_t c = *reinterpret_cast<uint32_t*>(raw);
        if (c == UINT32_MAX) {
            std::free(raw);
            return;
        }
        std::lock_guard<std::mutex> lock(mutex);
        auto* b = reinterpret_cast<FreeBlock*>(raw);
        b->next = free[c];
        free[c] = b;
    }

    /// A new chunk cut into blocks of class c. Chunks live as long as the process.
    void Refill(size_t c) {
        auto* chunk = static_cast<unsigned char*>(std::malloc(kChunk));
        if (!chunk) return;
        const size_t size = kClasses[c];
        for (size_t at = 0; at + size <= kChunk; at += size) {
            auto* b = reinterpret_cast<FreeBlock*>(chunk + at);
            b->next = free[c];
            free[c] = b;
        }
    }
};

Pool& ThePool() {
    static Pool* pool = new Pool();  // never destroyed: Bullet objects may outlive statics
    return *pool;
}

void* PoolAlloc(size_t size) {
    return ThePool().Take(size);
}
void PoolFree(void* p) {
    ThePool().Give(p);
}

}  // namespace

void InstallBulletPool() {
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustom(&PoolAlloc, &PoolFree); });
}

}  // namespace physics_detail

}  // namespace platform
