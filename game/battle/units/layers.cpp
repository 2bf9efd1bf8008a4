/*
 * Fills the engine's layer table and the battle's masks from one content file, in two passes. The
 * first gives each listed index its name; the second turns each mask's list of names into bits by
 * looking them up in the engine. The passes can't be swapped, because the lookup relies on the
 * names the first has set.
 */
#include "game/battle/units/layers.h"

#include <array>
#include <utility>

#include "game/core/shared/content_file.h"

namespace Ostrik
{

namespace
{
// Ties each content member to its field so that one loop can fill them. A new mask needs an entry
// here too, or it keeps its default value.
constexpr std::array<std::pair<const char*, Engine::LayerMask Layers::*>, 5> kMasks{{
    {"WallMask", &Layers::WallMask},
    {"LowWallMask", &Layers::LowWallMask},
    {"FloorMask", &Layers::FloorMask},
    {"UnitMask", &Layers::UnitMask},
    {"CollectableMask", &Layers::CollectableMask},
}};
}  // namespace

Layers Layers::Load(const std::string& path)
{
    const ContentReader file = ContentReader::Open(path);
    const auto& names = file.Member(file.Root(), "Layers", "");
    if (!names.IsObject())
        file.Fail("Layers", "must be an object of layer names and indices");
    for (const auto& [name, index] : names.Members())
    {
        const std::string where = ContentReader::Path("Layers", name);
        const int layer = file.Integer(index, where);
        // The index becomes a shift count below, so it has to stay within the bits of the mask.
        if (layer < 0 || layer >= Engine::LayerMask::LayerCount)
            file.Fail(where, "must be a layer from 0 to 31");
        Engine::LayerMask::SetLayerName(layer, name);
    }

    Layers layers;
    const auto& masks = file.Member(file.Root(), "Masks", "");
    for (const auto& [member, field] : kMasks)
    {
        const std::string where = ContentReader::Path("Masks", member);
        const auto& list = file.Array(file.Member(masks, member, "Masks"), where);
        int bits = 0;
        for (std::size_t i = 0; i < list.Size(); ++i)
        {
            const std::string name = file.Text(list.Items()[i], ContentReader::Index(where, i));
            const int layer = Engine::LayerMask::NameToLayer(name);
            if (layer < 0)
                file.Fail(ContentReader::Index(where, i), "names no layer: '" + name + "'");
            // Layers 3 and 5 give 8 | 32 = 40. A name listed twice changes nothing, and an empty
            // list leaves the mask at 0.
            bits |= 1 << layer;
        }
        layers.*field = Engine::LayerMask(bits);
    }
    return layers;
}

}  // namespace Ostrik
