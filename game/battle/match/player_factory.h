#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/data/id_enums.h"

namespace Engine
{
class GameObject;
class Template;
class Transform;
}  // namespace Engine

namespace Ostrik
{

class BattlePlayers;
class Hero;
class ParentsService;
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

// The templates participants are made from, as content authors them: one per hero, and the
// indicators. An empty indicator name means the battle has no such indicator.
struct PlayerFactorySettings
{
    std::vector<HeroModel> heroesModels;
    std::string rangeRenderer;
    std::string grenadesAimingRenderer;
    std::string moveDirectionPoint;
    std::string weaponReloadingRenderer;

    // Heroes by their HeroId names; a ContentException names the file and the member on error.
    static PlayerFactorySettings Load(const std::string& path);
};

// What the battle's assembly does to the objects the factory makes. A hook left empty does nothing.
struct PlayerInstantiator
{
    // Null for a name the battle has no template for.
    std::function<std::shared_ptr<const Engine::Template>(const std::string&)> findTemplate;
    // Gives every component of a newly built object its services.
    std::function<void(Engine::GameObject&)> inject;
    // Add the user's input controller, or a bot's AI, to the participant's object.
    std::function<void(Player&)> addInput;
    std::function<void(Player&)> addAi;
};

class PlayerFactory final : public IPlayerFactory
{
public:
    explicit PlayerFactory(PlayerFactorySettings settings) : _settings(std::move(settings)) {}

    void Construct(PlayerInstantiator instantiator, ParentsService& parentsService,
                   BattlePlayers& battlePlayers);

    // A hero with no template entry, or a template that is missing or has no Player, is an error.
    Player& Create(const std::string& name, std::shared_ptr<Ostrik::Hero> hero, Engine::Vector3 position,
                   bool isOurPlayer) override;
    const std::vector<HeroModel>& HeroesModels() const override { return _settings.heroesModels; }

private:
    const HeroModel& ModelOf(const Ostrik::Hero& hero) const;
    Engine::GameObject& Instantiate(const std::string& templateName, Engine::Transform* parent,
                                    Engine::Vector3 position, Engine::Quaternion rotation) const;
    template <class Indicator>
    void AddIndicator(const std::string& templateName, Player& player) const;

    PlayerFactorySettings _settings;
    PlayerInstantiator _instantiator;
    ParentsService* _parentsService = nullptr;
    BattlePlayers* _battlePlayers = nullptr;
};

}  // namespace Ostrik
