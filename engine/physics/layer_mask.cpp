/*
 * Keeps one table of 32 layer names for the whole process and translates between names, layer
 * numbers and bit masks. Lookups scan the table in index order and masks are built from those
 * lookups, so a rename shows in later results but not in masks already made.
 */
#include "engine/physics/layer_mask.h"

#include <array>

#include "engine/core/exceptions.h"

namespace Engine
{
namespace
{

std::array<std::string, LayerMask::LayerCount>& Names()
{
    // The built-in layers every project starts with; the rest are named by content.
    static std::array<std::string, LayerMask::LayerCount> names = []
    {
        std::array<std::string, LayerMask::LayerCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name)
{
    // Unnamed layers hold empty strings: without this check an empty name would match layer 3, the
    // first slot the built-in names leave open.
    if (name.empty())
        return -1;
    const auto& names = Names();
    for (int i = 0; i < LayerCount; ++i)
    {
        if (names[static_cast<std::size_t>(i)] == name)
            return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    if (layer < 0 || layer >= LayerCount)
        return {};
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    // Unsigned, so that setting bit 31 is well defined. "Default" and "Water" give 1 | 16 = 17.
    unsigned bits = 0;
    for (auto name : names)
    {
        const int layer = NameToLayer(name);
        if (layer >= 0)
            bits |= 1u << layer;
    }
    return static_cast<int>(bits);
}

void LayerMask::SetLayerName(int layer, std::string name)
{
    if (layer < 0 || layer >= LayerCount)
        throw ArgumentOutOfRangeException("layer", "Layer must be between 0 and 31.");
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace Engine
