#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Ostrik::Data
{

// Memory for the objects that one data-set read makes. A load makes thousands of small documents,
// references and texts at once and keeps them together; taking them one after another from a few large
// chunks costs a fraction of the general heap's price and keeps each document near its neighbours. An
// object gives nothing back when it dies: the arena goes with the last object made from it, once the
// reader that made them has let go of it too.
class DocumentArena
{
public:
    static constexpr std::size_t ChunkSize = 64 * 1024;

    // Held by its reader until Release.
    static DocumentArena* Create() { return new DocumentArena(); }
    DocumentArena(const DocumentArena&) = delete;
    DocumentArena& operator=(const DocumentArena&) = delete;

    // One object's memory; `alignment` is a power of two no larger than the default new alignment.
    // Only the reader that holds the arena calls it.
    void* Allocate(std::size_t size, std::size_t alignment)
    {
        ++_made;
        std::size_t at = (_used + alignment - 1) & ~(alignment - 1);
        if (at + size > _capacity) [[unlikely]]
        {
            AddChunk(size);
            at = 0;
        }
        _used = at + size;
        return _chunk + at;
    }
    // An object made from the arena is gone, on whatever thread.
    void Drop() noexcept
    {
        if (_live.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    // The reader is done: from now on the arena lives as long as the objects it made.
    void Release() noexcept
    {
        // The reader's hold stood for every object it would make; what is left of it is given back at once,
        // so making an object costs no atomic operation.
        const std::uint64_t unused = ReaderHold - _made;
        if (_live.fetch_sub(unused, std::memory_order_acq_rel) == unused)
            delete this;
    }

private:
    static constexpr std::uint64_t ReaderHold = std::uint64_t{1} << 62;

    DocumentArena() = default;
    ~DocumentArena() = default;

    void AddChunk(std::size_t least)
    {
        _capacity = least > ChunkSize ? least : ChunkSize;
        // Left uninitialised: every object is constructed in place, so clearing would be wasted work.
        _chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(_capacity));
        _chunk = _chunks.back().get();
        _used = 0;
    }

    std::atomic<std::uint64_t> _live{ReaderHold};
    std::uint64_t _made = 0;
    std::vector<std::unique_ptr<std::byte[]>> _chunks;
    std::byte* _chunk = nullptr;
    std::size_t _used = 0;
    std::size_t _capacity = 0;
};

// The allocator of the objects of one read: from its arena, each object keeping the arena alive.
template <class T>
class ArenaAllocator
{
public:
    using value_type = T;

    explicit ArenaAllocator(DocumentArena* arena) noexcept : _arena(arena) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) noexcept : _arena(other.Arena())
    {
    }

    T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(_arena->Allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T*, std::size_t) noexcept { _arena->Drop(); }

    DocumentArena* Arena() const noexcept { return _arena; }

    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const noexcept
    {
        return _arena == other.Arena();
    }

private:
    DocumentArena* _arena;
};

}  // namespace Ostrik::Data
