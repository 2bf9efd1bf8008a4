/*
 * Runs a zombie from spawning to death. ZombieFactory builds the object, injects its services and
 * calls Init, which files it in the grid, starts the roar routine and arms it. From then on Update
 * copies movement from the navigation agent and turns the body toward the look direction while
 * there is a target. Handlers on death switch the agent off, play a death sound and stop the
 * roaring.
 */
#include "game/battle/units/zombie.h"

#include <array>

#include "engine/core/exceptions.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/units/character_sounds.h"
#include "game/battle/units/melee_weapon.h"
#include "game/battle/units/presentation_random.h"
#include "game/battle/units/target_controller.h"
#include "game/battle/units/weapon_controller.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

namespace
{
constexpr std::array kDeathSounds{SoundId::Zombie_dead_1, SoundId::Zombie_dead_2};
constexpr std::array kRoarSounds{SoundId::Zombie_roar_1, SoundId::Zombie_roar_2, SoundId::Zombie_roar_3,
                                 SoundId::Zombie_roar_4};
// 1000 degrees a second.
constexpr float kTurnRadiansPerSecond = 17.453293f;

// The list must not be empty, since an element is always read. Step checks its list before
// calling, and the sound arrays above have fixed entries.
template <class List>
auto Pick(Engine::Random& random, const List& list)
{
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}
}  // namespace

void ZombieSteps::Step()
{
    if (_zombie == nullptr || !_zombie->IsVisible() || StepSounds.empty())
        return;
    const Engine::AudioClipPtr clip = Pick(PresentationRandom(world()), StepSounds);
    if (ICharacterSounds* sounds = SoundsOf(*_zombie))
        sounds->Play(clip);
}

void Zombie::Construct(std::shared_ptr<const IGameDataSource> gameDataService, IUnitInfoHud* gameUi,
                       const IEndBattleObserver* endBattleObserver, MapGridService* mapGrid,
                       const RangeWeapon::Factory* rangeWeaponFactory, const Layers* layers)
{
    Character::Construct(std::move(gameDataService), gameUi, endBattleObserver);
    _mapGrid = mapGrid;
    _rangeWeaponFactory = rangeWeaponFactory;
    // Without layers the member keeps its default value.
    if (layers != nullptr)
        _layers = *layers;
}

void Zombie::InitStats()
{
    const auto gd = GD();
    // Stats cannot be made without game data, so this throws, whereas TakeWeapon just leaves the
    // zombie unarmed.
    if (gd == nullptr)
        throw Engine::InvalidOperationException("A zombie needs the game data to make its stats");
    const auto& document = gd->GetCharacterStats(EnumExtensions::GameDataId(StatsId));
    SetStats(std::make_unique<CharacterStats>(document));
    SetExpiriencePerKill(document.expiriencePerKill);
}

void Zombie::Awake()
{
    Hook();
}

void Zombie::Hook()
{
    // Both Awake and Init call this. The flag keeps the handlers from being added twice, which
    // would play two death sounds.
    if (_hooked)
        return;
    _hooked = true;
    OnDeath.Add(
        [this](const DeathInfo&)
        {
            if (Engine::NavMeshAgent* agent = NavMeshAgent())
                agent->SetEnabled(false);
            PlaySound(Pick(PresentationRandom(world()), kDeathSounds));
        });
    if (Ostrik::TargetController* targeting = TargetController())
        targeting->OnTargetChange.Add(
            [this](Character* target)
            {
                // While it has a target the zombie turns itself toward it.
                if (Engine::NavMeshAgent* agent = NavMeshAgent())
                    agent->SetUpdateRotation(target == nullptr);
            });
}

void Zombie::Init(const std::string& name)
{
    Hook();
    Character::Init(name);
    if (Steps != nullptr)
        Steps->Init(*this);
    if (_mapGrid != nullptr)
        _mapGrid->Add(*this);
    // The handle is kept because the routine loops forever and the death handler below has to stop
    // it.
    _roar = StartRoutine(Roar());
    TakeWeapon();
    OnDeath.Add([this](const DeathInfo&) { StopRoutine(_roar); });
}

void Zombie::TakeWeapon()
{
    Ostrik::WeaponController* weapons = WeaponController();
    const auto gd = GD();
    if (weapons == nullptr || gd == nullptr)
        return;
    const std::string id = EnumExtensions::GameDataId(DefaultWeaponId);
    std::shared_ptr<Weapon> weapon;
    // A range weapon wins if the id has one and a factory was given. Otherwise the id is looked up
    // among the melee weapons, and if that fails too the zombie stays unarmed and never starts
    // attacking.
    if (const Data::RangeWeapon* range = gd->FindRangeWeapon(id);
        range != nullptr && _rangeWeaponFactory != nullptr)
        weapon = _rangeWeaponFactory->Create(*range);
    else if (const Data::MeleeWeapon* melee = gd->FindMeleeWeapon(id))
        weapon = MeleeWeapon::Create(*melee, gd, world(), _layers);
    if (weapon == nullptr)
        return;
    weapons->CollectWeapon(std::move(weapon));
    // Comes after CollectWeapon, so that there is a weapon to attack with.
    weapons->StartAttack();
}

void Zombie::PlaySound(SoundId sound)
{
    if (ICharacterSounds* sounds = SoundsOf(*this))
        sounds->Play(sound);
}

Engine::Routine Zombie::Roar()
{
    for (;;)
    {
        // The wait comes first, so a new zombie is silent for at least MinRoarDelay. A new delay
        // is drawn for each roar, which keeps zombies from roaring in step.
        co_await Engine::Wait(PresentationRandom(world()).Range(MinRoarDelay, MaxRoarDelay));
        PlaySound(Pick(PresentationRandom(world()), kRoarSounds));
    }
}

void Zombie::Update()
{
    if (IsDied())
        return;
    Engine::NavMeshAgent* agent = NavMeshAgent();
    if (agent != nullptr)
    {
        MoveDir = agent->desiredVelocity();
        // Copied on each update, so a change to the speed stat reaches the agent without further
        // notice.
        agent->SetSpeed(Stats()->MoveSpeed.Value());
    }
    const Ostrik::TargetController* targeting = TargetController();
    // With no target the agent does the turning itself, as set in Hook, so this must not turn the
    // body as well.
    if (targeting == nullptr || targeting->Target() == nullptr || LookDir.IsZero())
        return;
    Engine::Transform& t = transform();
    // The turn is limited by frame time: a frame of 0.02 seconds allows about 0.35 radians, or 20
    // degrees.
    const Engine::Vector3 forward = Engine::Vector3::RotateTowards(
        t.forward(), LookDir, kTurnRadiansPerSecond * time().deltaTime(), 0.0f);
    // A direction straight up or down has no horizontal part, and LookAt would then be given the
    // zombie's own position.
    if (Engine::Vector3(forward.x, 0.0f, forward.z).IsZero())
        return;
    const Engine::Vector3 p = t.position();
    // The point looked at has the zombie's own height, which keeps the body upright.
    t.LookAt({p.x + forward.x, p.y, p.z + forward.z});
}

ZombieFactory::ZombieFactory(std::shared_ptr<const Engine::Template> zombieTemplate,
                             Engine::Transform& parent, Inject inject)
    : _template(std::move(zombieTemplate)), _parent(&parent), _inject(std::move(inject))
{
    if (_template == nullptr)
        throw Engine::ArgumentNullException("zombieTemplate");
}

Zombie& ZombieFactory::Create(Engine::Vector3 position) const
{
    Engine::GameObject* object =
        Engine::Instantiate(*_template, *_parent, position, Engine::Quaternion::identity());
    auto* zombie = object->GetComponent<Zombie>();
    if (zombie == nullptr)
        throw Engine::InvalidOperationException("The zombie template has no Zombie");
    // Must run before Init, which uses the injected game data, grid and weapon factory.
    if (_inject)
        _inject(*object);
    zombie->Init("Zombie");
    return *zombie;
}

}  // namespace Ostrik
