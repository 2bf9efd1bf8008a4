/*
 * Holds the fixed table that ties HeroId values to a name and a text id, and hands it out through
 * Members.
 */
#include "game/battle/match/hero_id.h"

#include <array>

namespace Ostrik
{
namespace
{

// The size is written out, so a new hero needs a larger number here too, or the table does not
// compile.
constexpr std::array<EnumMember<HeroId>, 12> kHeroIdMembers{{
    {HeroId::Jack, "Jack", "06cbf763a3765bd405000098"},
    {HeroId::Grim, "Grim", "0ecbf763a3765bd406000098"},
    {HeroId::Monday, "Monday", "18cbf763a3765bd407000098"},
    {HeroId::Nightbird, "Nightbird", "26cbf763a3765bd408000098"},
    {HeroId::Jane, "Jane", "b0caf763a3765bd401000098"},
    {HeroId::Crusher, "Crusher", "babbd36348a153e4020000e8"},
    {HeroId::Mike, "Mike", "c7caf763a3765bd402000098"},
    {HeroId::KilYong, "KilYong", "d0bbd36348a153e4030000e8"},
    {HeroId::Douglas, "Douglas", "d3caf763a3765bd403000098"},
    {HeroId::Ayaka, "Ayaka", "d4bbd36348a153e4040000e8"},
    {HeroId::Stanley, "Stanley", "f5caf763a3765bd404000098"},
    {HeroId::Pelbo, "Pelbo", "657af97a22c5e32f34eb903e"},
}};

}  // namespace

std::span<const EnumMember<HeroId>> EnumMembers<HeroId>::Members()
{
    // The span owns nothing; it stays valid because the table lives as long as the program.
    return kHeroIdMembers;
}

}  // namespace Ostrik
