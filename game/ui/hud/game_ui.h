#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/di/lifecycle.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "game/battle/match/weapon_collectable.h"
#include "game/battle/units/battle_input.h"
#include "game/battle/units/unit_services.h"

namespace Engine
{
class Transform;
}

namespace Ostrik
{
class IBattleAudio;
class IEndBattleObserver;
}  // namespace Ostrik

namespace Ostrik::UI
{

class AimButton;
class AimChangeButton;
class DamageFadePanel;
class Killfeed;
class IHudCamera;
class LayoutFields;
class LevelBar;
class LevelUpUi;
class Minimap;
class SystemNotifications;

// The root of the battle HUD: the on-screen controls and the movement direction they and the keys
// make, the indicators of the user's player's weapons, grenades and dash, the panels over units and
// weapon pickups, and the layer of controls that goes when the battle ends for the user.
class GameUI final : public Engine::Component,
                     public Engine::Injectable<GameUI>,
                     public IBattleInput,
                     public IUnitInfoHud,
                     public IWeaponInfoHud
{
public:
    // Any may be null: a HUD without sounds, a battle without an end, a scene without a camera.
    void Construct(IBattleAudio* audioService, IEndBattleObserver* endBattleObserver,
                   const IHudCamera* camera)
    {
        _audioService = audioService;
        _endBattleObserver = endBattleObserver;
        _camera = camera;
    }

    // The movement direction in screen axes, set after LeftStickDirectionChanged is raised.
    const Engine::ReadOnlyReactiveProperty<Engine::Vector2>& LeftStickDir() const { return _leftStickDir; }
    Engine::Event<Engine::Vector2>& LeftStickDirectionChanged() override { return _leftStickChanged; }
    Ostrik::AimButton& RangeAimingStick() override;
    Ostrik::AimButton& MeleeAimingStick() override;
    Ostrik::AimButton& GrenadeStick() override;
    Ostrik::AimButton& DashButton() override;
    void Init(Participant& player) override;
    void AddUnitInfo(Character& character) override;
    void AddWeaponInfo(WeaponCollectable& weaponCollectable) override;

    // The controls; any may be absent from a layout.
    AimButton* RangeStick() const { return _rangeAimingStick; }
    AimButton* MeleeStick() const { return _meleeAimingStick; }
    AimButton* MoveStick() const { return _moveStick; }
    AimButton* GrenadeButton() const { return _grenadeStick; }
    AimButton* Dash() const { return _dashButton; }
    LevelUpUi* LevelUp() const { return _levelUpUi; }
    Ostrik::UI::Killfeed* Killfeed() const { return _killfeed; }
    Participant* Player() const { return _player.Get(); }

    // Also before Init: the keys move the player from the first frame on.
    void Update() override;
    void OnDestroy() override;

    void Load(const LayoutFields& f);

private:
    void LeftDirUpdate();
    void UpdateAmmo();
    void OnGameFinished();
    void Play(SoundId sound);
    template <class Owner, class... Args, class Handler>
    void Listen(Owner& owner, Engine::Event<Args...>& event, Handler&& handler);

    std::shared_ptr<const Engine::Template> _playerInfo;
    std::shared_ptr<const Engine::Template> _zombieInfo;
    std::shared_ptr<const Engine::Template> _weaponInfo;
    Engine::Transform* _worldUiParent = nullptr;
    AimButton* _rangeAimingStick = nullptr;
    AimButton* _meleeAimingStick = nullptr;
    AimButton* _moveStick = nullptr;
    AimButton* _grenadeStick = nullptr;
    AimButton* _dashButton = nullptr;
    AimChangeButton* _aimChangeButton = nullptr;
    SystemNotifications* _systemNotifications = nullptr;
    Engine::SpritePtr _defaultMeleeIcon;
    Engine::SpritePtr _defaultRangeIcon;
    Engine::SpritePtr _defaultGrenadeIcon;
    Engine::GameObject* _gameScreen = nullptr;
    LevelUpUi* _levelUpUi = nullptr;
    DamageFadePanel* _damageFadePanel = nullptr;
    Ostrik::UI::Killfeed* _killfeed = nullptr;
    LevelBar* _levelBar = nullptr;
    Minimap* _minimap = nullptr;

    Engine::ReactiveProperty<Engine::Vector2> _leftStickDir{Engine::Vector2::zero()};
    Engine::Event<Engine::Vector2> _leftStickChanged;
    Engine::Disposables _ammoInClipSub;
    Engine::Vector2 _moveStickDirection;
    // The sticks and the keys' movement; a stick missing from the layout is one no finger reaches.
    BattleInput _input;

    IBattleAudio* _audioService = nullptr;
    IEndBattleObserver* _endBattleObserver = nullptr;
    const IHudCamera* _camera = nullptr;
    Engine::Ref<Participant> _player;
    Engine::Disposables _subscriptions;
    // Handlers on the player's controllers, removed while their owner is still there.
    std::vector<std::function<void()>> _unbind;
    Engine::EventConnection _moveDir = 0;
};

}  // namespace Ostrik::UI
