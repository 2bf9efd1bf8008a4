/*
 * Runs a single hero passive from unlocking to its effect in battle. The level starts at 0 and
 * rises to 1 when the hero's rarity reaches the passive's own, or is set from outside through
 * SetLevel. That level picks the numbers from GetValues, which feed both the description and
 * Activate. Activate looks up the passive's type in the Effects table and makes the matching calls
 * on the participant. Upgrade only sends the request and leaves the level alone.
 */
#include "game/core/meta/hero_passive.h"

#include "engine/core/exceptions.h"
#include "engine/math/mathf.h"
#include "engine/ui/text_format.h"
#include "game/core/api/user_api.h"
#include "game/data/id_enums.h"
#include "game/data/model/hero_passive_values.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Ostrik
{
namespace
{

// What each passive type does to its participant: one row per `PassiveType` value 0 to 36.
struct PassiveEffect
{
    enum class Kind
    {
        None,
        Percent,
        Condition,
        Vampirism,
    };
    // Defaults to None, so an empty row makes Activate throw instead of applying something by
    // accident.
    Kind kind = Kind::None;
    // Activate reads just the field that fits the kind; in the other kinds parameter and condition
    // hold filler values.
    PassiveParameter parameter = PassiveParameter::MoveSpeed;
    PassiveCondition condition = PassiveCondition::PeriodicalTreatment;
    bool givesKatana = false;
};

// The condition is filler here, as the parameter is in Condition below.
constexpr PassiveEffect Percent(PassiveParameter parameter)
{
    return {PassiveEffect::Kind::Percent, parameter, PassiveCondition::PeriodicalTreatment, false};
}

constexpr PassiveEffect Condition(PassiveCondition condition, bool givesKatana = false)
{
    return {PassiveEffect::Kind::Condition, PassiveParameter::MoveSpeed, condition, givesKatana};
}

constexpr PassiveEffect Treatment = Condition(PassiveCondition::PeriodicalTreatment);
constexpr PassiveEffect Slowdown = Condition(PassiveCondition::SlowdownEnemyWhenDealingDamage);
constexpr PassiveEffect KillerCrit = Condition(PassiveCondition::KillerCritDamage);
constexpr PassiveEffect DeadlyHealing = Condition(PassiveCondition::DeadlyHealing);
constexpr PassiveEffect RunSpeed = Percent(PassiveParameter::MoveSpeed);
constexpr PassiveEffect Experience = Percent(PassiveParameter::ExperienceMultiplier);
constexpr PassiveEffect RateOfFire = Percent(PassiveParameter::AttackSpeedMultiplier);
constexpr PassiveEffect FiringRadius = Percent(PassiveParameter::AttackRangeMultiplier);
constexpr PassiveEffect CritChance = Percent(PassiveParameter::CritChanceMultiplier);
constexpr PassiveEffect CritDamage = Percent(PassiveParameter::CritDamageMultiplier);

// The position of a row is its type value, so a row added or removed in the middle shifts the
// effect of each later type. Type 21, for example, is the second of the 20-22 group, RateOfFire.
// Rows missing at the end would be filled in as None without a compile error.
constexpr std::array<PassiveEffect, 37> Effects{{
    {},  // 0 None
    Treatment,
    Slowdown,
    KillerCrit,                                            // 1-3
    Condition(PassiveCondition::MeleeWeaponDamage, true),  // 4
    DeadlyHealing,
    RunSpeed,
    Treatment,  // 5-7
    Experience,
    KillerCrit,
    DeadlyHealing,  // 8-10
    RunSpeed,
    RateOfFire,
    Treatment,  // 11-13
    FiringRadius,
    CritChance,
    Treatment,  // 14-16
    CritChance,
    Slowdown,
    Treatment,  // 17-19
    Experience,
    RateOfFire,
    RunSpeed,  // 20-22
    DeadlyHealing,
    CritDamage,
    FiringRadius,                      // 23-25
    CritDamage,                        // 26
    {PassiveEffect::Kind::Vampirism},  // 27
    RunSpeed,
    KillerCrit,
    CritChance,  // 28-30
    DeadlyHealing,
    RunSpeed,
    CritChance,  // 31-33
    Treatment,
    FiringRadius,
    CritChance,  // 34-36
}};

// A threshold of 1 means the passive has that rarity from its first level. The checks run upwards
// and overwrite each other, so the highest match wins: rareLevel 1, epicLevel 1 and legendaryLevel
// 3 give Epic. With no match the passive is Common.
Rarity FirstLevelRarityOf(const Data::HeroPassive& document)
{
    Rarity rarity = Rarity::Common;
    if (document.rareLevel == 1)
        rarity = Rarity::Rare;
    if (document.epicLevel == 1)
        rarity = Rarity::Epic;
    if (document.legendaryLevel == 1)
        rarity = Rarity::Legendary;
    return rarity;
}

// A float as an int, held within the int range (NaN gives 0).
int SaturatingInt(float value)
{
    constexpr float Top = 2147483520.0f;  // the largest float below 2^31
    // Tested first because clamp would hand NaN through, and casting NaN to int is undefined.
    if (std::isnan(value))
        return 0;
    // The bound is not INT_MAX because that rounds up to 2^31 as a float, which no longer fits an
    // int.
    return static_cast<int>(std::clamp(value, -Top, Top));
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. `from` must not be empty: an empty pattern matches everywhere and the loop would
// not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

HeroPassive::Factory::Factory(GameDataSource gameData, UserApiSource userApi)
    : _gameData(std::move(gameData)), _userApi(std::move(userApi))
{
}

// The game data is resolved now, while the user API source is passed on unresolved and first
// called in Upgrade.
std::shared_ptr<HeroPassive> HeroPassive::Factory::Create(const Data::HeroPassive& document,
                                                          const Engine::ReadOnlyReactiveProperty<int>* energy,
                                                          const IPassiveOwner& hero) const
{
    return std::make_shared<HeroPassive>(Passkey{}, _gameData(), document, energy, hero, _userApi);
}

HeroPassive::HeroPassive(Passkey, std::shared_ptr<const Data::GameData> gameData,
                         const Data::HeroPassive& document,
                         const Engine::ReadOnlyReactiveProperty<int>* energy, const IPassiveOwner& hero,
                         UserApiSource userApi)
    : _gameData(std::move(gameData)),
      _data(&document),
      _id(document.id.value_or("")),
      _energy(energy),
      _hero(&hero),
      _userApi(std::move(userApi)),
      _firstLevelRarity(FirstLevelRarityOf(document))
{
    // Unlocks once the hero reaches the passive's rarity; never locks again this way.
    hero.Rarity()
        .Subscribe(
            [this](Rarity rarity)
            {
                // Only a locked passive moves, so a level already gained is not reset to 1. The
                // comparison relies on Rarity values being declared in ascending order.
                if (_level.Value() == 0 && rarity >= _firstLevelRarity)
                    _level.SetValue(1);
            })
        .AddTo(_subscriptions);
}

std::string HeroPassive::Title() const
{
    return _data->Title().value_or("");
}

std::string HeroPassive::Description() const
{
    return _data->Description().value_or("");
}

std::string HeroPassive::IconAddress() const
{
    const Data::Icon* icon = _data->Icon();
    return icon ? icon->address.value_or("") : std::string();
}

// Fills each slot for the level; what a slot means depends on the passive's type.
// FormattedDescription reads the first three, so PassiveValues needs at least that many.
PassiveValues HeroPassive::GetValues(int level) const
{
    PassiveValues values{};
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        values[static_cast<std::size_t>(i)] = Data::PassiveValueAt(*_data, i, level);
    return values;
}

std::string HeroPassive::FormattedDescription(int level) const
{
    std::string text = Description();
    // The two short opening tags become colour tags of their own, while both closing tags become
    // the same one.
    ReplaceAll(text, "<g>", "<#93ff4b>");
    ReplaceAll(text, "<y>", "<#f9e34c>");
    ReplaceAll(text, "</g>", "</color>");
    ReplaceAll(text, "</y>", "</color>");
    const PassiveValues values = GetValues(level);
    // + 0.0f turns a rounded -0 into 0, so "-0" is never shown.
    auto whole = [](float value) { return Engine::Mathf::RoundHalfEven(value) + 0.0f; };
    // Halves go to the even neighbour: 2.5 shows as 2 and 3.5 as 4. The text can use up to three
    // values.
    return Engine::TextFormat::Format(text, whole(values[0]), whole(values[1]), whole(values[2]));
}

int HeroPassive::UpgradeCost(int level) const
{
    const Data::HeroesSetting& settings = _gameData->HeroesSetting();
    // The step times (L - 1) in integers (wide, so no level overflows it), the rest in single precision.
    const std::int64_t steps = static_cast<std::int64_t>(settings.basePassiveUpgradeCostStep) *
                               (static_cast<std::int64_t>(level) - 1);
    // The step is a percentage of the base cost added per level above 1. With base cost 10 and
    // step 25, level 1 costs 10; level 2 has factor 1.25, which gives 12.5 and is rounded up to
    // 13.
    const float factor = static_cast<float>(steps) / 100.0f + 1.0f;
    return SaturatingInt(std::ceil(factor * static_cast<float>(settings.basePassiveUpgradeCost)));
}

Engine::Observable<bool> HeroPassive::Upgrade() const
{
    // Both an empty source and a source that returns null end in a single false, with nothing
    // sent.
    const API::UserAPI* api = _userApi ? _userApi() : nullptr;
    if (api == nullptr)
        return Engine::Rx::Return(false);
    return api->UpgradePassive(_hero->Id(), _id);
}

void HeroPassive::Activate(IPassiveTarget& player) const
{
    const auto type = static_cast<int>(_data->type);
    // Checked before the table is indexed, since the type comes from data and may lie outside the
    // rows. Type 0 is refused here too.
    if (type <= 0 || type >= static_cast<int>(Effects.size()))
        throw Engine::InvalidOperationException("Type is not configured");
    const PassiveEffect& effect = Effects[static_cast<std::size_t>(type)];
    const PassiveValues values = GetValues(_level.Value());
    switch (effect.kind)
    {
        case PassiveEffect::Kind::Percent:
            // Percent effects use the first value alone; a condition gets the whole set.
            player.AddPercentMod(effect.parameter, values[0]);
            break;
        case PassiveEffect::Kind::Condition:
            player.AddCondition(effect.condition, values);
            // Set for type 4 alone, whose melee damage condition comes together with the weapon.
            if (effect.givesKatana)
                player.CollectMeleeWeapon(
                    _gameData->GetMeleeWeapon(EnumExtensions::GameDataId(WeaponId::KATANA)));
            break;
        case PassiveEffect::Kind::Vampirism:
            // Rounded half to even, so 12.5 gives 12, then held within the int range because an
            // oversized float cannot be cast.
            player.AddVampirismPercent(SaturatingInt(Engine::Mathf::RoundHalfEven(values[0])));
            break;
        case PassiveEffect::Kind::None:
            // Row 0 is the only None row and was refused above, so this catches a row left empty
            // in a later edit of the table.
            throw Engine::InvalidOperationException("Type is not configured");
    }
}

}  // namespace Ostrik
