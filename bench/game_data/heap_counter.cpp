/*
 * Replaces the plain, array and nothrow forms of global operator new and the matching deletes, so
 * that blocks from them pass through Allocate and Release. Allocate stores the requested size in
 * front of the block, and Release reads it back to lower the byte count. The counts are relaxed
 * atomics, which the Ostrik::Bench::Heap functions read.
 */
#include "bench/game_data/heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

std::atomic<std::size_t> g_current{0};
std::atomic<std::size_t> g_peak{0};
std::atomic<std::size_t> g_allocations{0};

// Each block carries its size in front, padded to keep the default alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// The counters change only after malloc succeeds, so a failed request leaves them as they were. A
// size of zero still gives a non-null pointer, because the header is allocated anyway.
void* Allocate(std::size_t size)
{
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t now = g_current.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak. With now at 120 and peak at 100, another thread storing 150
    // first makes the exchange fail, and the loop ends on 150.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed))
    {
    }
    return block + kHeader;
}

void Release(void* pointer) noexcept
{
    if (pointer == nullptr)
        return;
    // Steps back to the address malloc returned, so the pointer must have come from Allocate.
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    g_current.fetch_sub(*reinterpret_cast<std::size_t*>(block), std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

namespace Ostrik::Bench::Heap
{
std::size_t Current() noexcept
{
    return g_current.load(std::memory_order_relaxed);
}
std::size_t Allocations() noexcept
{
    return g_allocations.load(std::memory_order_relaxed);
}
std::size_t Peak() noexcept
{
    return g_peak.load(std::memory_order_relaxed);
}
void ResetPeak() noexcept
{
    g_peak.store(g_current.load(std::memory_order_relaxed), std::memory_order_relaxed);
}
}  // namespace Ostrik::Bench::Heap

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void operator delete(void* pointer) noexcept
{
    Release(pointer);
}
void operator delete[](void* pointer) noexcept
{
    Release(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept
{
    Release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept
{
    Release(pointer);
}
