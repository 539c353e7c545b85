#include "support/alloc_counter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TABLEFOOT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TABLEFOOT_ASAN 1
#endif
#endif

#ifdef TABLEFOOT_ASAN
#include <pthread.h>
#include <sanitizer/allocator_interface.h>
#else
// glibc's own entry points, under the names it exports for interposers like this one.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}
#ifdef __EMSCRIPTEN__
// emscripten's malloc has no __libc_memalign (its exceptions allocate through posix_memalign).
extern "C" void* emscripten_builtin_memalign(size_t alignment, size_t size);
#define TABLEFOOT_MEMALIGN emscripten_builtin_memalign
#else
#define TABLEFOOT_MEMALIGN __libc_memalign
#endif
#endif

namespace {
std::atomic<size_t> allocations{0};
std::atomic<size_t> news{0};
void Counted() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

size_t alloc_counter::Count() {
    return allocations.load(std::memory_order_relaxed);
}
size_t alloc_counter::NewCount() {
    return news.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    news.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    news.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

#ifdef TABLEFOOT_ASAN
// The sanitizer owns malloc: an interposer beside it would hand its allocator glibc's blocks.
// Its hooks see every allocation instead.
namespace {
// The test's own thread only: under the sanitizer's slower clock, helper threads may wake and
// allocate at moments the native count does not see them (the native build counts them all).
const pthread_t testThread = pthread_self();
void OnMalloc(const volatile void*, size_t) {
    if (pthread_equal(pthread_self(), testThread)) Counted();
}
void OnFree(const volatile void*) {}
[[maybe_unused]] const int installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}  // namespace
#else
// The executable's definitions take the place of libc's for every library it loads; operator
// new comes here through malloc.
extern "C" {
void* malloc(size_t size) {
    Counted();
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    Counted();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    Counted();
    return __libc_realloc(p, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    Counted();
    void* p = TABLEFOOT_MEMALIGN(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* aligned_alloc(size_t alignment, size_t size) {
    Counted();
    return TABLEFOOT_MEMALIGN(alignment, size);
}
void* memalign(size_t alignment, size_t size) {
    Counted();
    return TABLEFOOT_MEMALIGN(alignment, size);
}
}
#endif
