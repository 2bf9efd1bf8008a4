#include "game/data/readers/document_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/data/registry/game_data_fixtures.h"

namespace Ostrik::Data
{
namespace
{

// Blocks of every size and alignment, across chunk ends and larger than a chunk, never overlap and are
// aligned as asked; each keeps what was written into it.
TEST(DocumentArena, BlocksAreAlignedAndApartAcrossChunks)
{
    DocumentArena& arena = *DocumentArena::Create();
    struct Block
    {
        std::byte* at;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Block> blocks;
    const std::size_t sizes[] = {
        1, 7, 8, 24, 100, 4096, DocumentArena::ChunkSize - 3, DocumentArena::ChunkSize * 2};
    const std::size_t alignments[] = {1, 2, 4, 8, 16};
    for (int round = 0; round < 3; ++round)
        for (const std::size_t size : sizes)
            for (const std::size_t alignment : alignments)
            {
                auto* at = static_cast<std::byte*>(arena.Allocate(size, alignment));
                ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignment, 0u) << size << " " << alignment;
                const auto fill = static_cast<unsigned char>(blocks.size());
                std::memset(at, fill, size);
                blocks.push_back({at, size, fill});
            }
    for (const Block& block : blocks)
        for (std::size_t i = 0; i < block.size; i += 61)
            ASSERT_EQ(static_cast<unsigned char>(block.at[i]), block.fill);
    // Let go by the reader and by every block (a leak or a double release fails under the sanitizers).
    arena.Release();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        arena.Drop();
}

// The arena goes when the reader and the last object are done, in either order.
TEST(DocumentArena, GoesWithTheLastHolder)
{
    DocumentArena* emptied = DocumentArena::Create();
    emptied->Release();  // made nothing: gone at once

    DocumentArena* early = DocumentArena::Create();
    early->Allocate(16, 8);
    early->Allocate(16, 8);
    early->Drop();  // one object gone while the reader still holds it
    early->Release();
    early->Drop();
}

// Documents, their references and texts come from the read's arena and stay whole after the reader and
// the registry are gone, for as long as someone holds one of them.
TEST(DocumentArena, DocumentsOutliveTheirRegistry)
{
    std::shared_ptr<Hero> hero;
    {
        const auto data = Testing::WithCollections(R"(
            "Hero": [{"Id": "grim", "Name": "A name longer than any short string", "LockedText": {"en-US": "Locked"},
                      "Portrait": {"Id": "portrait_of_grim_the_hero"}, "Passives": [{"Id": "p1"}, {"Id": "p2"}],
                      "Item": {"Id": "item_grim", "Name": "Grim"}}])");
        hero = data->GetHeros(true)[0];
    }
    EXPECT_EQ(hero->name, NullableString("A name longer than any short string"));
    EXPECT_EQ(hero->lockedText->Get("en-US"), NullableString("Locked"));
    EXPECT_EQ(hero->portrait->Id(), DataValue("portrait_of_grim_the_hero"));
    EXPECT_EQ(hero->passives.Count(), 2);
    ASSERT_NE(hero->item, nullptr);
    EXPECT_EQ(hero->item->Parent(), hero.get());
}

}  // namespace
}  // namespace Ostrik::Data
