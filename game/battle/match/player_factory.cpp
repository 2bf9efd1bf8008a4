/*
 * Builds the heroes that take part in a battle from templates named in a content file. Load turns
 * that file into settings. Construct supplies the callbacks and services, and must run before
 * Create. Create then picks the template for the hero, instantiates and injects it, initialises
 * its player component, attaches either input or AI, adds the indicators and registers the result
 * with the battle's players. Missing required pieces end in exceptions rather than a null result.
 */
#include "game/battle/match/player_factory.h"

#include "engine/core/exceptions.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/player.h"
#include "game/battle/units/grenades_aiming_renderer.h"
#include "game/battle/units/move_direction_point.h"
#include "game/battle/units/range_renderer.h"
#include "game/battle/units/weapon_reloading_renderer.h"
#include "game/core/meta/hero.h"
#include "game/core/shared/content_file.h"
#include "game/core/shared/parents_service.h"

namespace Ostrik
{

// HeroesModels is required, though an empty array loads and leaves Create to throw for whichever
// hero is asked for. The four indicator names are optional.
PlayerFactorySettings PlayerFactorySettings::Load(const std::string& path)
{
    const ContentReader file = ContentReader::Open(path);
    const Engine::Json& root = file.Root();
    PlayerFactorySettings settings;
    const Engine::Json& models = file.Array(file.Member(root, "HeroesModels", ""), "HeroesModels");
    for (std::size_t i = 0; i < models.Size(); ++i)
    {
        const std::string where = ContentReader::Index("HeroesModels", i);
        const Engine::Json& entry = models.Items()[i];
        const std::string heroAt = ContentReader::Path(where, "Hero");
        const std::string hero = file.Text(file.Member(entry, "Hero", where), heroAt);
        // The result is dereferenced further down, so an unknown hero name has to stop here; the
        // failure carries the entry's path and the text found.
        const auto id = Data::ParseEnum<HeroId>(hero);
        if (!id)
            file.Fail(heroAt, "names no member of " + std::string(Data::EnumMembers<HeroId>::FullName) +
                                  ": '" + hero + "'");
        const std::string modelAt = ContentReader::Path(where, "Model");
        std::string model = file.Text(file.Member(entry, "Model", where), modelAt);
        if (model.empty())
            file.Fail(modelAt, "must name a template");
        settings.heroesModels.push_back({*id, std::move(model)});
    }
    // An absent member becomes an empty string, which the indicator code reads as "do not build
    // this one". A file without RangeRenderer therefore still loads, and our player simply gets no
    // range renderer.
    const auto text = [&](const char* member)
    {
        const Engine::Json* value = file.Optional(root, member, "");
        return value != nullptr ? file.Text(*value, member) : std::string();
    };
    settings.rangeRenderer = text("RangeRenderer");
    settings.grenadesAimingRenderer = text("GrenadesAimingRenderer");
    settings.moveDirectionPoint = text("MoveDirectionPoint");
    settings.weaponReloadingRenderer = text("WeaponReloadingRenderer");
    return settings;
}

void PlayerFactory::Construct(PlayerInstantiator instantiator, ParentsService& parentsService,
                              BattlePlayers& battlePlayers)
{
    _instantiator = std::move(instantiator);
    _parentsService = &parentsService;
    _battlePlayers = &battlePlayers;
}

// Compares ids in file order, so the first of two entries for the same hero wins. Values with no
// enum member are skipped before their id is asked for. The reference returned points into the
// settings, so it lasts only as long as they stay unchanged.
const HeroModel& PlayerFactory::ModelOf(const Ostrik::Hero& hero) const
{
    for (const HeroModel& model : _settings.heroesModels)
        if (Data::FindMember(model.Hero) != nullptr && EnumExtensions::GameDataId(model.Hero) == hero.Id())
            return model;
    throw Engine::KeyNotFoundException("No participant template for the hero '" + hero.Id() + "'.");
}

// Template and parent are both checked before anything is built, so neither failure leaves an
// object behind.
Engine::GameObject& PlayerFactory::Instantiate(const std::string& templateName, Engine::Transform* parent,
                                               Engine::Vector3 position, Engine::Quaternion rotation) const
{
    const auto objectTemplate =
        _instantiator.findTemplate ? _instantiator.findTemplate(templateName) : nullptr;
    if (objectTemplate == nullptr)
        throw Engine::InvalidOperationException("The battle has no template '" + templateName + "'.");
    if (parent == nullptr)
        throw Engine::InvalidOperationException("The battle has no parent for '" + templateName + "'.");
    Engine::GameObject* object = Engine::Instantiate(*objectTemplate, *parent, position, rotation);
    if (object == nullptr)
        throw Engine::InvalidOperationException("The template '" + templateName + "' built nothing.");
    // Injection comes before the callers fetch a component and call its Init, so Init can rely on
    // injected services. Without an inject callback the object is used as built.
    if (_instantiator.inject)
        _instantiator.inject(*object);
    return *object;
}

// A configured indicator is strict: a template that is missing or lacks the component throws. The
// object hangs under the shared "other" parent, not under the player, and learns whom it serves
// through Init.
template <class Indicator>
void PlayerFactory::AddIndicator(const std::string& templateName, Player& player) const
{
    if (templateName.empty())
        return;
    Engine::GameObject& object =
        Instantiate(templateName, _parentsService->Other(), {}, Engine::Quaternion::identity());
    auto* indicator = object.GetComponent<Indicator>();
    if (indicator == nullptr)
        throw Engine::InvalidOperationException("The template '" + templateName + "' carries no indicator.");
    indicator->Init(player);
}

Player& PlayerFactory::Create(const std::string& name, std::shared_ptr<Ostrik::Hero> hero,
                              Engine::Vector3 position, bool isOurPlayer)
{
    if (hero == nullptr)
        throw Engine::ArgumentNullException("hero");
    if (_parentsService == nullptr || _battlePlayers == nullptr)
        throw Engine::InvalidOperationException("The player factory is used before its Construct.");
    // The model is looked up while the hero pointer is still held; Init below takes it over by
    // move, after which it must not be read here.
    const HeroModel& model = ModelOf(*hero);
    Engine::GameObject& object =
        Instantiate(model.Model, _parentsService->Players(), position, Engine::Quaternion::identity());
    Player* player = object.GetComponent<Player>();
    if (player == nullptr)
        throw Engine::InvalidOperationException("The template '" + model.Model + "' carries no Player.");
    player->Init(name, std::move(hero));

    if (isOurPlayer)
    {
        if (_instantiator.addInput)
            _instantiator.addInput(*player);
        AddIndicator<RangeRenderer>(_settings.rangeRenderer, *player);
        AddIndicator<GrenadesAimingRenderer>(_settings.grenadesAimingRenderer, *player);
        // A marker template the battle lacks is left out.
        const std::string& marker = _settings.moveDirectionPoint;
        // Looked up beforehand because Instantiate would throw on an unknown name. Unlike the
        // other indicators, a template without the component is also tolerated: the object stays,
        // uninitialised.
        if (!marker.empty() && _instantiator.findTemplate && _instantiator.findTemplate(marker) != nullptr)
            if (auto* point =
                    Instantiate(marker, _parentsService->Other(), {}, Engine::Quaternion::identity())
                        .GetComponent<MoveDirectionPoint>())
                point->Init(*player);
        _battlePlayers->SetOurPlayer(*player);
    }
    else if (_instantiator.addAi)
    {
        // Reached only for players that are not ours; with no AI callback set, such a player is
        // created without a driver.
        _instantiator.addAi(*player);
    }
    // Added for our player and the others alike, unlike the indicators above.
    AddIndicator<WeaponReloadingRenderer>(_settings.weaponReloadingRenderer, *player);
    // Registration comes last, so a player whose setup threw is never added to the list.
    _battlePlayers->AddPlayer(*player);
    return *player;
}

}  // namespace Ostrik
