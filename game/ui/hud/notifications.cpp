/*
 * Turns battle events into short-lived HUD text and a damage flash. Zone, survivor-count and combo
 * events become pooled announcements that fade in, hold, then move and fade out. Level, grenade,
 * ammo and weapon events become pooled bubbles that run their own tween sequence and give
 * themselves back at its end. A hit on the player restarts the flash of the fade panel. Load
 * supplies templates, parents and timings, so it belongs before Init, which attaches handlers that
 * capture the component; OnDestroy drops them. Init is meant to run once per component, except on
 * a bubble, where it runs again at each reuse.
 */
#include "game/ui/hud/notifications.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/container.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tweens.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/units/combo_counter.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/level_controller.h"
#include "game/battle/units/participant.h"
#include "game/battle/units/unit_events.h"
#include "game/battle/units/weapon.h"
#include "game/battle/units/weapon_controller.h"
#include "game/core/shared/coroutines.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

// --- SystemNotifications ---

std::string SystemNotifications::PlayersLeftText(int count)
{
    // Only exact counts speak: a drop from 6 straight to 4 passes 5 in silence. The empty result
    // tells the caller to show nothing.
    if (count == 2)
        return "Duel!";
    if (count == 5 || count == 10)
        return std::to_string(count) + " heroes left!";
    return {};
}

std::string SystemNotifications::ComboText(int count)
{
    if (count == 2)
        return "Double Kill!";
    if (count == 3)
        return "Tripple Kill!";
    // The top tier is open-ended, so combos of 4, 5 or 9 share one text, while 0 and 1 fall
    // through to the empty result.
    if (count >= 4)
        return "Legendary Kill!!!";
    return {};
}

// Reads the pointers that Construct stored, so injection has to come first. The zone and combo
// handlers attach at once, the player count only after the wait.
void SystemNotifications::Init(Participant& player)
{
    if (_battleRoyale != nullptr)
    {
        Listen(*_battleRoyale, _battleRoyale->OnZoneMovingStarted,
               [this] { ShowNotification("Danger! Zone is spreading!"); })
            .AddTo(_subscriptions);
        Listen(*_battleRoyale, _battleRoyale->OnZoneMovingFinished,
               [this] { ShowNotification("Virus has stopped"); })
            .AddTo(_subscriptions);
    }
    // The count as the battle has settled in, not the spawning of the first participants.
    StartRoutine(Coroutines::Wait(1.0f,
                                  [this]
                                  {
                                      // Tested when the wait ends, not when Init runs; the count
                                      // subscription does not exist before that moment.
                                      if (_battlePlayers == nullptr)
                                          return;
                                      _battlePlayers->PlayersCount()
                                          .Subscribe(
                                              [this](int count)
                                              {
                                                  const std::string text = PlayersLeftText(count);
                                                  if (!text.empty())
                                                      ShowNotification(text);
                                              })
                                          .AddTo(_subscriptions);
                                  }));
    if (ComboCounter* combo = player.ComboCounter)
        Listen(*combo, combo->OnComboKilled,
               [this](Participant&, int count)
               {
                   const std::string text = ComboText(count);
                   if (!text.empty())
                       ShowNotification(text);
               })
            .AddTo(_subscriptions);
}

// Each call builds its own sequence and keeps no handle to it, so announcements can overlap and
// none cuts another short. With show 0.3, life 1.0 and hide 0.5, the text is opaque at 0.3, starts
// to leave at 1.3 and goes back to the pool at 1.8.
void SystemNotifications::ShowNotification(const std::string& text)
{
    if (_template == nullptr)
        return;
    Engine::Transform& parent = _textNotificationsParent != nullptr ? *_textNotificationsParent : transform();
    auto* shown = Engine::ObjectPool::Spawn<Engine::Text>(*_template, parent);
    if (shown == nullptr)
        return;
    // A reused text may still carry the offset and alpha its last run ended with, so both are
    // reset before the tweens start.
    shown->transform().SetLocalPosition(Engine::Vector3::zero());
    shown->SetText(text);
    shown->SetAlpha(0.0f);
    Engine::Sequence sequence = Engine::Tweens::Of(world()).CreateSequence();
    sequence.Append(Engine::UiTweens::Fade(*shown, 1.0f, _showDuration));
    sequence.AppendInterval(_lifeTime);
    sequence.Append(Engine::Tweens::MoveLocalY(shown->transform(), _moveDistance, _hideDuration));
    // Join runs this fade alongside the move appended just before; with Append the text would move
    // first and fade afterwards.
    sequence.Join(Engine::UiTweens::Fade(*shown, 0.0f, _hideDuration));
    // Appended last, so the text is released only after the hide step. It is held by Ref and
    // resolved when the callback fires, not kept as a raw pointer.
    sequence.AppendCallback([text = Engine::Ref<Engine::Text>(shown)]
                            { Engine::ObjectPool::Despawn(text.Get()); });
    sequence.SetLink(gameObject());
}

void SystemNotifications::OnDestroy()
{
    _subscriptions.Dispose();
}

void SystemNotifications::Load(const LayoutFields& f)
{
    if (Engine::GameObject* parent = f.Object("_textNotificationsParent"))
        _textNotificationsParent = &parent->transform();
    _template = f.Template("_template");
    // The current value is passed as the fallback, here and in the other Load methods, so a field
    // left out of the layout keeps its default.
    _showDuration = f.Float("_showDuration", _showDuration);
    _hideDuration = f.Float("_hideDuration", _hideDuration);
    _moveDistance = f.Float("_moveDistance", _moveDistance);
    _lifeTime = f.Float("_lifeTime", _lifeTime);
}

// --- BubbleNotification ---

void BubbleNotification::Awake()
{
    // Records the authored scale before a tween changes it, so _text has to be loaded by then.
    // Without a text the rest scale stays at 1, 1, 1.
    if (_text != nullptr)
        _restScale = _text->transform().localScale();
}

BubbleNotification* BubbleNotification::Init(Participant& player, const std::string& text,
                                             Engine::Color color)
{
    if (player.IsDied())
    {
        // A dead player gets no bubble: it goes straight back to the pool. The pointer is still
        // returned, so a non-null result does not mean that a text is showing.
        Engine::ObjectPool::Despawn(this);
        return this;
    }
    if (_text != nullptr)
    {
        _text->transform().SetLocalPosition(Engine::Vector3::zero());
        _text->SetColor(color);
        _text->SetAlpha(1.0f);
        _text->SetText(text);
    }
    // Must precede the two assignments below, because Unsubscribe clears both _player and _death;
    // run later, it would drop the new connection.
    Unsubscribe();
    _player = &player;
    _death = player.OnDeath.Add([this](const DeathInfo&) { StopAnimation(); });
    ShowAnimation();
    return this;
}

void BubbleNotification::ShowAnimation()
{
    _sequence.Kill();
    Engine::Transform& moved = _text != nullptr ? _text->transform() : transform();
    // A run cut short leaves the text at some scale in between, so each run starts again from
    // rest.
    moved.SetLocalScale(_restScale);
    _sequence = Engine::Tweens::Of(world()).CreateSequence();
    _sequence.Append(Engine::Tweens::MoveLocalY(moved, _moveDistance, _durationUp));
    _sequence.AppendInterval(_delayBeforeHide);
    _sequence.Append(Engine::Tweens::Scale(moved, 0.0f, _finishScaleDuration));
    _sequence.AppendCallback([this] { StopAnimation(); });
    _sequence.Insert(0.0f, Engine::Tweens::Scale(moved, _restScale * _maxSizeText, _scaleDuration)
                               .SetEase(Engine::Ease::InQuart));
    // Starts exactly where the swelling ends. Twice _scaleDuration should fit within _durationUp
    // plus _delayBeforeHide, or this tween and the final shrink would drive the same scale
    // together.
    _sequence.Insert(
        _scaleDuration,
        Engine::Tweens::Scale(moved, _restScale, _scaleDuration).SetEase(Engine::Ease::OutQuart));
    _sequence.SetLink(gameObject());
}

// The common end for a finished sequence and for the player's death. The death handler is removed
// before the bubble returns to the pool, so a later death cannot stop a bubble that is idle or
// serves another text.
void BubbleNotification::StopAnimation()
{
    _sequence.Kill();
    Unsubscribe();
    Engine::ObjectPool::Despawn(this);
}

void BubbleNotification::Unsubscribe()
{
    // One death handler at a time: a pooled bubble is used again for the same player.
    if (Participant* player = _player.Get(); player != nullptr && _death != 0)
        player->OnDeath.Remove(_death);
    // Zero stands for no connection, which makes repeated calls harmless: StopAnimation, OnDespawn
    // and OnDestroy may each come through here.
    _death = 0;
    _player = nullptr;
}

// Repeats the cleanup of StopAnimation for a bubble that is despawned by another route.
void BubbleNotification::OnDespawn()
{
    _sequence.Kill();
    Unsubscribe();
}

void BubbleNotification::OnDestroy()
{
    Unsubscribe();
}

void BubbleNotification::Load(const LayoutFields& f)
{
    _text = f.Ref<Engine::Text>("_text");
    _durationUp = f.Float("_durationUp", _durationUp);
    _scaleDuration = f.Float("_scaleDuration", _scaleDuration);
    _finishScaleDuration = f.Float("_finishScaleDuration", _finishScaleDuration);
    _moveDistance = f.Float("_moveDistance", _moveDistance);
    _maxSizeText = f.Float("_maxSizeText", _maxSizeText);
    _delayBeforeHide = f.Float("_delayBeforeHide", _delayBeforeHide);
}

// --- PlayerTextNotifications ---

std::string PlayerTextNotifications::GrenadesText(int added)
{
    return "+" + std::to_string(added) + (added < 2 ? " grenade" : " grenades");
}

void PlayerTextNotifications::Init(Participant& player)
{
    _player = &player;
    if (LevelController* levels = player.LevelController)
    {
        Listen(*levels, levels->OnLevelUp, [this](Participant&, int) { Show("Level Up!", _levelUpColor); })
            .AddTo(_handlers);
        Listen(*levels, levels->OnBonusApplied,
               [this](const LevelUpBonusPtr& bonus)
               {
                   if (bonus != nullptr && bonus->IsPassive())
                       Show(bonus->Name(), _bonusAppliedColor);
               })
            .AddTo(_handlers);
    }
    if (GrenadesController* grenades = player.GetComponent<GrenadesController>())
    {
        // Seeded before subscribing, so the grenades the player starts with are not announced as a
        // pickup.
        _grenades = grenades->Count().Value();
        grenades->Count()
            .Subscribe(
                [this](int count)
                {
                    const int added = count - _grenades;
                    // Updated on losses too, so the next pickup is measured from the real stock: 3
                    // to 5 shows "+2 grenades", 5 to 4 shows nothing, 4 to 5 shows "+1 grenade".
                    _grenades = count;
                    if (added > 0)
                        Show(GrenadesText(added), _weaponCollectedColor);
                })
            .AddTo(_subscriptions);
    }
    if (WeaponController* weapons = player.WeaponController())
    {
        weapons->Ammo()
            .Subscribe(
                [this](int ammo)
                {
                    if (ammo != 0)
                        return;
                    // The first empty pool seen is the one the player starts with.
                    if (!_zeroAmmoSeen)
                    {
                        // The flag is not reset, so each later zero shows the text.
                        _zeroAmmoSeen = true;
                        return;
                    }
                    Show("No ammo", _noAmmoColor);
                })
            .AddTo(_subscriptions);
        Listen(*weapons, weapons->OnAmmoCollected,
               [this](int amount) { Show("+" + std::to_string(amount) + " ammo", _weaponCollectedColor); })
            .AddTo(_handlers);
        Listen(*weapons, weapons->OnWeaponCollected,
               [this](Weapon& weapon) { Show(weapon.Name, _weaponCollectedColor); })
            .AddTo(_handlers);
    }
}

void PlayerTextNotifications::Show(const std::string& text, Engine::Color color)
{
    // Texts raised by the handlers use the first parent only; a caller wanting another one passes
    // it to SpawnBubbleNotification directly.
    if (_textNotificationsParents.empty() || _textNotificationsParents.front() == nullptr)
        return;
    SpawnBubbleNotification(text, color, *_textNotificationsParents.front());
}

// Gives null before Init, once the player is gone, without a template, or when the pool yields
// nothing, so callers must check the result.
BubbleNotification* PlayerTextNotifications::SpawnBubbleNotification(const std::string& text,
                                                                     Engine::Color color,
                                                                     Engine::Transform& parent)
{
    Participant* player = _player.Get();
    if (_bubbleNotification == nullptr || player == nullptr)
        return nullptr;
    auto* bubble = Engine::ObjectPool::Spawn<BubbleNotification>(*_bubbleNotification, parent);
    return bubble != nullptr ? bubble->Init(*player, text, color) : nullptr;
}

void PlayerTextNotifications::OnDestroy()
{
    _subscriptions.Dispose();
    _handlers.Dispose();
}

void PlayerTextNotifications::Load(const LayoutFields& f)
{
    // Appended in layout order, which decides the front entry that Show uses.
    for (Engine::GameObject* parent : f.Objects("_textNotificationsParents"))
        _textNotificationsParents.push_back(&parent->transform());
    _bubbleNotification = f.Template("_bubbleNotification");
    _levelUpColor = f.ColorOf("_levelUpColor", _levelUpColor);
    _bonusAppliedColor = f.ColorOf("_bonusAppliedColor", _bonusAppliedColor);
    _noAmmoColor = f.ColorOf("_noAmmoColor", _noAmmoColor);
    _weaponCollectedColor = f.ColorOf("_weaponCollectedColor", _weaponCollectedColor);
}

// --- DamageFadePanel ---

void DamageFadePanel::Start()
{
    // Keeps the full-screen image invisible until the first hit.
    if (_damageImage != nullptr)
        _damageImage->SetAlpha(0.0f);
}

void DamageFadePanel::Init(Participant& player)
{
    Listen(player, player.OnGetDamage, [this](Character&, const DamageInfo&) { ShowEffect(); })
        .AddTo(_handlers);
}

void DamageFadePanel::ShowEffect()
{
    // A hit during a flash replaces it: the old sequence is killed first so that two fades do not
    // drive the same alpha, and the image starts again from transparent.
    _sequence.Kill();
    if (_damageImage == nullptr)
        return;
    _damageImage->SetAlpha(0.0f);
    _sequence = Engine::Tweens::Of(world()).CreateSequence();
    _sequence.Append(Engine::UiTweens::Fade(*_damageImage, 1.0f, _durationOn));
    _sequence.Append(Engine::UiTweens::Fade(*_damageImage, 0.0f, _durationOff));
    _sequence.SetLink(gameObject());
}

void DamageFadePanel::OnDestroy()
{
    _handlers.Dispose();
}

void DamageFadePanel::Load(const LayoutFields& f)
{
    _damageImage = f.Ref<Engine::Image>("_damageImage");
    _durationOn = f.Float("_durationOn", _durationOn);
    _durationOff = f.Float("_durationOff", _durationOff);
}

}  // namespace Ostrik::UI
