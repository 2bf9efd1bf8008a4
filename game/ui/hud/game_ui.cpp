/*
 * Joins the on-screen battle controls to the user's player. Load takes the controls and panel
 * templates from the layout; Init then subscribes to the player's weapons, skills and grenades, so
 * that their changes reach the icons, counts and enabled states. In the other direction the move
 * stick's handler stores its latest push, and Update feeds it to _input together with the keys and
 * announces the direction when it changes. Construct and Load must come before Init, which hooks
 * up only what is present at that moment. OnDestroy undoes the subscriptions.
 */
#include "game/ui/hud/game_ui.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/match/end_battle_observer.h"
#include "game/battle/units/battle_audio.h"
#include "game/battle/units/dash.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/melee_weapon.h"
#include "game/battle/units/participant.h"
#include "game/battle/units/range_weapon.h"
#include "game/battle/units/skills_controller.h"
#include "game/battle/units/weapon_controller.h"
#include "game/data/documents.h"
#include "game/ui/hud/aim_button.h"
#include "game/ui/hud/hud_camera.h"
#include "game/ui/hud/killfeed.h"
#include "game/ui/hud/level_up.h"
#include "game/ui/hud/notifications.h"
#include "game/ui/hud/unit_bars.h"
#include "game/ui/hud/unit_panels.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

namespace
{
// A missing icon and an icon without an address both give an empty string, so callers pass the
// result on without checking for either.
std::string AddressOf(const Data::Icon* icon)
{
    return icon != nullptr ? icon->address.value_or("") : std::string();
}
}  // namespace

// Subscribes the handler and queues its removal for OnDestroy. The queued closure keeps a
// reference to the event, so the event must live as long as owner does: the dash's event, for
// instance, is registered with the skills controller as its owner.
template <class Owner, class... Args, class Handler>
void GameUI::Listen(Owner& owner, Engine::Event<Args...>& event, Handler&& handler)
{
    const Engine::EventConnection connection = event.Add(std::forward<Handler>(handler));
    _unbind.push_back(
        [alive = Engine::Ref<Owner>(&owner), &event, connection]
        {
            // The player's controllers can be destroyed before the HUD; removing a handler then
            // would touch an event that no longer exists.
            if (alive)
                event.Remove(connection);
        });
}

// Without this control in the layout the caller gets the stick kept in _input, so the reference is
// usable either way. The choice is made at the call: a listener that took the reference before
// Load would stay on the _input stick. The three getters below work alike.
Ostrik::AimButton& GameUI::RangeAimingStick()
{
    return _rangeAimingStick != nullptr ? _rangeAimingStick->Model() : _input.RangeAimingStick();
}

Ostrik::AimButton& GameUI::MeleeAimingStick()
{
    return _meleeAimingStick != nullptr ? _meleeAimingStick->Model() : _input.MeleeAimingStick();
}

Ostrik::AimButton& GameUI::GrenadeStick()
{
    return _grenadeStick != nullptr ? _grenadeStick->Model() : _input.GrenadeStick();
}

Ostrik::AimButton& GameUI::DashButton()
{
    return _dashButton != nullptr ? _dashButton->Model() : _input.DashButton();
}

void GameUI::Update()
{
    LeftDirUpdate();
}

void GameUI::LeftDirUpdate()
{
    _input.SetMoveStick(_moveStickDirection);
    const Engine::Vector2 before = _input.MoveDirection();
    _input.Update(Engine::Input::Of(world()));
    const Engine::Vector2 now = _input.MoveDirection();
    // A direction held steady gives equal values on both sides of the update, so listeners hear of
    // changes and not of every frame.
    if (now == before)
        return;
    _leftStickChanged.Invoke(now);
    _leftStickDir.SetValue(now);
}

// Meant to run once per HUD, since each call adds its subscriptions to those already there.
// Controllers and controls are each optional, and the handlers test the control they write to.
void GameUI::Init(Participant& player)
{
    _player = &player;
    if (_aimChangeButton != nullptr)
        _aimChangeButton->Init(player);

    if (WeaponController* weapons = player.WeaponController())
    {
        Listen(*weapons, weapons->OnReloadFinished,
               [this, weapons]
               {
                   UpdateAmmo();
                   // A reload can finish while the current weapon is not a range weapon; the cast
                   // then gives null and no sound is played.
                   const auto range =
                       std::dynamic_pointer_cast<Ostrik::RangeWeapon>(weapons->CurrentWeapon());
                   if (range != nullptr && _audioService != nullptr && range->Data().ReloadSound() != nullptr)
                       _audioService->Play(*range->Data().ReloadSound(), nullptr);
               });
        weapons->RangeWeapon()
            .Subscribe(
                [this](const std::shared_ptr<Ostrik::RangeWeapon>& weapon)
                {
                    if (_rangeAimingStick != nullptr)
                        _rangeAimingStick->SetEnabled(weapon != nullptr);
                    // Lets go of the previous weapon's clip first, also when the new weapon is
                    // null; otherwise the old clip would go on triggering UpdateAmmo.
                    _ammoInClipSub.Clear();
                    if (weapon == nullptr)
                    {
                        if (_rangeAimingStick != nullptr)
                            _rangeAimingStick->SetIcon(_defaultRangeIcon);
                        return;
                    }
                    if (_rangeAimingStick != nullptr)
                        _rangeAimingStick->SetIcon(AddressOf(weapon->Data().Icon()));
                    weapon->AmmoInClip()
                        .Subscribe([this](std::int32_t) { UpdateAmmo(); })
                        .AddTo(_ammoInClipSub);
                    // Runs after the SetEnabled above and has the last word: with a weapon present
                    // but a total of 0, the stick ends up disabled.
                    UpdateAmmo();
                })
            .AddTo(_subscriptions);
        weapons->MeleeWeapon()
            .Subscribe(
                [this](const std::shared_ptr<Ostrik::MeleeWeapon>& weapon)
                {
                    if (_meleeAimingStick == nullptr)
                        return;
                    _meleeAimingStick->SetEnabled(weapon != nullptr);
                    if (weapon != nullptr)
                        _meleeAimingStick->SetIcon(AddressOf(weapon->Data().Icon()));
                    else
                        _meleeAimingStick->SetIcon(_defaultMeleeIcon);
                })
            .AddTo(_subscriptions);
        weapons->Ammo().Subscribe([this](int) { UpdateAmmo(); }).AddTo(_subscriptions);
        Listen(*weapons, weapons->OnWeaponChange,
               [this](Weapon& weapon)
               {
                   // Whatever is not a range weapon gets the melee sound.
                   Play(dynamic_cast<Ostrik::RangeWeapon*>(&weapon) != nullptr ? SoundId::BattleUI_Switch
                                                                               : SoundId::BattleUI_Melee);
               });
    }

    if (_moveStick != nullptr)
        _moveStick->SetEnabled(true);

    if (SkillsController* skills = player.GetComponent<SkillsController>())
    {
        Ostrik::Dash& dash = skills->Dash();
        Listen(*skills, dash.OnReloadProgressChange,
               [this](float progress)
               {
                   if (_dashButton != nullptr)
                       _dashButton->SetReloadProgress(progress);
               });
        if (_dashButton != nullptr)
            _dashButton->SetEnabled(!dash.IsReloading);
    }

    if (GrenadesController* grenades = player.GetComponent<GrenadesController>())
    {
        grenades->Count()
            .Subscribe(
                [this, grenades](int count)
                {
                    if (_grenadeStick == nullptr)
                        return;
                    _grenadeStick->SetCount(count);
                    _grenadeStick->SetCountActive(count != 0);
                    // A count above zero can still come with nothing selected, so the default icon
                    // covers that case as well as an empty stock. At 0 the number is hidden and
                    // the stick disabled; at 2 with a grenade selected, the number shows beside
                    // that grenade's icon.
                    const auto& selected = grenades->SelectedGrenade();
                    if (count > 0 && selected != nullptr)
                        _grenadeStick->SetIcon(AddressOf(selected->Data().Icon()));
                    else
                        _grenadeStick->SetIcon(_defaultGrenadeIcon);
                    _grenadeStick->SetEnabled(count != 0);
                })
            .AddTo(_subscriptions);
        // A selection that leaves the count unchanged does not run the handler above, so the icon
        // is also set from here.
        Listen(*grenades, grenades->OnGrenadeSelect,
               [this](const std::shared_ptr<Grenade>& grenade)
               {
                   if (_grenadeStick != nullptr && grenade != nullptr)
                       _grenadeStick->SetIcon(AddressOf(grenade->Data().Icon()));
               });
    }

    if (_endBattleObserver != nullptr)
        _endBattleObserver->OnGameFinishForPlayer()
            .Subscribe([this](const GameFinishForPlayerData&) { OnGameFinished(); })
            .AddTo(_subscriptions);

    if (_levelUpUi != nullptr)
        _levelUpUi->Init(player);
    if (_systemNotifications != nullptr)
        _systemNotifications->Init(player);
    if (_damageFadePanel != nullptr)
        _damageFadePanel->Init(player);
    if (_levelBar != nullptr)
        _levelBar->Init(player);
    if (_killfeed != nullptr)
        _killfeed->Init(player);
    if (_minimap != nullptr)
        _minimap->SetPlayer(&player.transform());
}

// Reads the current values from the player instead of taking them as arguments, which lets the
// reload, weapon, clip and total handlers share it. Without a player, a controller or a range
// weapon the count is blanked.
void GameUI::UpdateAmmo()
{
    if (_rangeAimingStick == nullptr)
        return;
    Participant* player = _player.Get();
    WeaponController* weapons = player != nullptr ? player->WeaponController() : nullptr;
    const auto range = weapons != nullptr ? weapons->RangeWeapon().Value() : nullptr;
    if (range == nullptr)
    {
        _rangeAimingStick->SetCount(std::string());
        return;
    }
    const int clip = range->AmmoInClip().Value();
    const int total = weapons->Ammo().Value();
    // A clip of size 1 is empty after each shot, so the empty sound is left out for it.
    if (clip == 0 && range->Data().ClipSize() != 1)
        Play(SoundId::Empty_shot);
    // The total includes the rounds in the clip, hence the subtraction: a clip of 7 and a total of
    // 30 show as "7/23".
    _rangeAimingStick->SetCount(std::to_string(clip) + "/" + std::to_string(total - clip));
    // Depends on the total and not on the clip: at "0/23" the stick stays enabled, and it is
    // disabled once the total reaches 0.
    _rangeAimingStick->SetEnabled(total != 0);
}

// Switches off the _gameScreen object alone; the subscriptions made in Init stay until OnDestroy.
void GameUI::OnGameFinished()
{
    if (_gameScreen != nullptr)
        _gameScreen->SetActive(false);
}

void GameUI::Play(SoundId sound)
{
    if (_audioService != nullptr)
        _audioService->Play(sound, nullptr);
}

// A character that is not a Participant gets the zombie panel. Nothing is built unless the layout
// gave both the template and the parent.
void GameUI::AddUnitInfo(Character& character)
{
    const bool player = dynamic_cast<Participant*>(&character) != nullptr;
    const auto& panelTemplate = player ? _playerInfo : _zombieInfo;
    if (panelTemplate == nullptr || _worldUiParent == nullptr)
        return;
    Engine::GameObject* made = panelTemplate->Build(gameObject().scene(), _worldUiParent);
    // The lookup needs the concrete panel type, which follows the same test as the template; from
    // here on both kinds are handled through CharacterInfo.
    CharacterInfo* panel = player ? static_cast<CharacterInfo*>(made->GetComponent<PlayerInfo>())
                                  : static_cast<CharacterInfo*>(made->GetComponent<ZombieInfo>());
    if (panel == nullptr)
        return;
    // The camera is handed over first so that the panel already has it when Init runs.
    panel->SetCamera(_camera);
    panel->Init(character);
}

void GameUI::AddWeaponInfo(WeaponCollectable& weaponCollectable)
{
    if (_weaponInfo == nullptr || _worldUiParent == nullptr)
        return;
    Engine::GameObject* made = _weaponInfo->Build(gameObject().scene(), _worldUiParent);
    if (auto* label = made->GetComponent<WeaponInfo>())
    {
        label->SetCamera(_camera);
        label->Init(weaponCollectable);
    }
}

void GameUI::OnDestroy()
{
    for (const auto& unbind : _unbind)
        unbind();
    _unbind.clear();
    // _moveDir stays 0 when Load found no move stick to subscribe to.
    if (_moveStick != nullptr && _moveDir != 0)
        _moveStick->OnDirChanged().Remove(_moveDir);
    _subscriptions.Dispose();
    _ammoInClipSub.Dispose();
}

// Meant to run once: a second call would overwrite _moveDir, and OnDestroy could then remove only
// the later move stick handler. Names absent from the layout leave null pointers, which the rest
// of the class tests for.
void GameUI::Load(const LayoutFields& f)
{
    _playerInfo = f.Template("_playerInfo");
    _zombieInfo = f.Template("_zombieInfo");
    _weaponInfo = f.Template("_weaponInfo");
    if (Engine::GameObject* parent = f.Object("_worldUiParent"))
        _worldUiParent = &parent->transform();
    _rangeAimingStick = f.Ref<AimButton>("RangeAimingStick");
    _meleeAimingStick = f.Ref<AimButton>("MeleeAimingStick");
    _moveStick = f.Ref<AimButton>("MoveStick");
    _grenadeStick = f.Ref<AimButton>("GrenadeStick");
    _dashButton = f.Ref<AimButton>("DashButton");
    _aimChangeButton = f.Ref<AimChangeButton>("AimChangeButton");
    _defaultMeleeIcon = f.Sprite("_defaultMeleeIcon");
    _defaultRangeIcon = f.Sprite("_defaultRangeIcon");
    _defaultGrenadeIcon = f.Sprite("_defaultGrenadeIcon");
    _gameScreen = f.Object("_gameScreen");
    _systemNotifications = f.Ref<SystemNotifications>("_systemNotifications");
    _levelUpUi = f.Ref<LevelUpUi>("_levelUpUi");
    _damageFadePanel = f.Ref<DamageFadePanel>("_damageFadePanel");
    _killfeed = f.Ref<Ostrik::UI::Killfeed>("_killfeed");
    _levelBar = f.Ref<LevelBar>("_levelBar");
    _minimap = f.Ref<Minimap>("_minimap");
    // Storing the push is all this does; it reaches _input at the next Update, so of several drags
    // within one frame the last one counts.
    if (_moveStick != nullptr)
        _moveDir =
            _moveStick->OnDirChanged().Add([this](Engine::Vector2 push) { _moveStickDirection = push; });
}

}  // namespace Ostrik::UI
