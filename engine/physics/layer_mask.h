#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine
{

// A set of the 32 collision layers, one bit each. Layer names are project settings: content
// names its layers once at start-up and game code looks them up by name.
struct LayerMask
{
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}  // NOLINT: masks and ints mix freely
    constexpr operator int() const { return value; }

    constexpr bool Contains(int layer) const
    {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) & (1u << layer)) != 0;
    }

    static constexpr int LayerCount = 32;

    // -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);
    // Unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Throws ArgumentOutOfRangeException outside 0..31.
    static void SetLayerName(int layer, std::string name);
};

}  // namespace Engine
