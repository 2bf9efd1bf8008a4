#pragma once

#include <cstddef>
#include <memory>

namespace Ostrik::Data
{

// A fixed reading buffer left uninitialised: a reader only looks at what it has read into it, and
// clearing tens of kilobytes costs as much as reading a small file.
template <class T>
class RawBuffer
{
public:
    explicit RawBuffer(std::size_t size) : _data(new T[size]), _size(size) {}

    T* data() noexcept { return _data.get(); }
    const T* data() const noexcept { return _data.get(); }
    std::size_t size() const noexcept { return _size; }
    T& operator[](std::size_t index) noexcept { return _data[index]; }
    const T& operator[](std::size_t index) const noexcept { return _data[index]; }

private:
    std::unique_ptr<T[]> _data;
    std::size_t _size;
};

}  // namespace Ostrik::Data
