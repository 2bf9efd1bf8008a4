#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "game/data/id_enums.h"

namespace Ostrik
{

class Hero;
class Player;

// A hero and the template its participant is made from.
struct HeroModel
{
    HeroId Hero{};
    std::string Model;
};

// Makes battle participants: the user's (with its input and aim indicators) and bots (with their AI).
// Every participant made is in the battle's player list when Create returns.
class IPlayerFactory
{
public:
    virtual ~IPlayerFactory() = default;
    virtual Player& Create(const std::string& name, std::shared_ptr<Ostrik::Hero> hero,
                           Engine::Vector3 position, bool isOurPlayer) = 0;
    // One entry per hero.
    virtual const std::vector<HeroModel>& HeroesModels() const = 0;
};

}  // namespace Ostrik
