#pragma once

#include <cstddef>

// Counts the bytes the program holds on the heap through operator new, to report peak memory, and
// the allocations made, to report how many a frame makes.
namespace Ostrik::Bench::Heap
{

std::size_t Current() noexcept;
std::size_t Allocations() noexcept;
std::size_t Peak() noexcept;
// Starts a new peak from what is held now.
void ResetPeak() noexcept;

}  // namespace Ostrik::Bench::Heap
