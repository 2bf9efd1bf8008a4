#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Ostrik::Data
{

// Memory for the objects that one data-set read makes. A load makes thousands of small documents,
// references and texts at once and keeps them together; taking them one after another from a few large
// chunks costs a fraction of the general heap's price and keeps each document near its neighbours. An
// object gives nothing back when it dies: the chunks go with the last object made from them (every
// object's allocator shares the arena).
class DocumentArena
{
public:
    static constexpr std::size_t ChunkSize = 64 * 1024;

    DocumentArena() = default;
    DocumentArena(const DocumentArena&) = delete;
    DocumentArena& operator=(const DocumentArena&) = delete;

    // `alignment` is a power of two no larger than the default new alignment.
    void* Allocate(std::size_t size, std::size_t alignment)
    {
        std::size_t at = (_used + alignment - 1) & ~(alignment - 1);
        if (at + size > _capacity) [[unlikely]]
        {
            AddChunk(size);
            at = 0;
        }
        _used = at + size;
        return _chunk + at;
    }

private:
    void AddChunk(std::size_t least)
    {
        _capacity = least > ChunkSize ? least : ChunkSize;
        _chunks.push_back(std::make_unique<std::byte[]>(_capacity));
        _chunk = _chunks.back().get();
        _used = 0;
    }

    std::vector<std::unique_ptr<std::byte[]>> _chunks;
    std::byte* _chunk = nullptr;
    std::size_t _used = 0;
    std::size_t _capacity = 0;
};

// The allocator of the objects of one read: from its arena, which it keeps alive.
template <class T>
class ArenaAllocator
{
public:
    using value_type = T;

    explicit ArenaAllocator(std::shared_ptr<DocumentArena> arena) noexcept : _arena(std::move(arena)) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) noexcept : _arena(other.Arena())
    {
    }

    T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(_arena->Allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T*, std::size_t) noexcept {}

    const std::shared_ptr<DocumentArena>& Arena() const noexcept { return _arena; }

    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const noexcept
    {
        return _arena == other.Arena();
    }

private:
    std::shared_ptr<DocumentArena> _arena;
};

}  // namespace Ostrik::Data
