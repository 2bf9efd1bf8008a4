#pragma once

#include "engine/core/exceptions.h"
#include "engine/math/random.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace Ostrik
{

class ListExtensions
{
public:
    // A uniformly drawn element; an empty list has none and throws ArgumentException.
    template <typename T>
    static const T& RandomValue(const std::vector<T>& list, Engine::Random& random)
    {
        if (list.empty())
        {
            throw Engine::ArgumentException("no element to draw from an empty list", "list");
        }
        return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
    }

    // The elements ordered by a random key each, drawn from a generator seeded with `seed`.
    template <typename T>
    static std::vector<T> Randomize(std::vector<T> sequence, std::uint64_t seed)
    {
        std::mt19937_64 generator(seed);
        std::vector<std::pair<std::uint64_t, std::size_t>> keys;
        keys.reserve(sequence.size());
        for (std::size_t i = 0; i < sequence.size(); ++i)
        {
            keys.emplace_back(generator(), i);
        }
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> ordered;
        ordered.reserve(sequence.size());
        for (const auto& [key, index] : keys)
        {
            ordered.push_back(std::move(sequence[index]));
        }
        return ordered;
    }
};

class Extensions
{
public:
    // Runs `set` on `self` and hands `self` back, for set-up chains.
    template <typename T, typename Set>
    static T& With(T& self, Set&& set)
    {
        std::forward<Set>(set)(self);
        return self;
    }
};

}  // namespace Ostrik
