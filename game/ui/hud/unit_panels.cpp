/*
 * Drives the panels that follow units on screen, the reload ring, the minimap and the battle
 * royale countdown. Load takes widget references from the layout fields, Init ties a component to
 * its unit, and a unit's panel passes that unit on to its bars and numbers. Per-frame updates then
 * move or animate the result, and null widget references are skipped. The countdown is fed by zone
 * events instead: they set its number and phase, and its Update plays the pulse and turns the
 * arrow from that state. Event handlers capture their component, so connections are dropped on
 * destruction.
 */
#include "game/ui/hud/unit_panels.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/container.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/units/character.h"
#include "game/battle/units/participant.h"
#include "game/battle/units/range_weapon.h"
#include "game/battle/units/weapon_controller.h"
#include "game/data/documents.h"
#include "game/ui/hud/hud_camera.h"
#include "game/ui/hud/notifications.h"
#include "game/ui/hud/unit_bars.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

// --- CharacterInfo ---

std::optional<Engine::Vector3> CharacterInfo::Target() const
{
    // The height is added in world space before projection and the offset in screen space after
    // it, so the offset's gap stays the same however far away the unit is. Without a camera or a
    // projected point there is no target, and both callers leave the panel where it stands.
    const auto point = _camera != nullptr
                           ? _camera->ScreenPoint(_position + Engine::Vector3(0.0f, _height, 0.0f))
                           : std::nullopt;
    if (!point)
        return std::nullopt;
    return Engine::Vector3(point->x, point->y + _offset, 0.0f);
}

void CharacterInfo::Init(Character& character)
{
    if (const auto target = Target())
        transform().SetPosition(*target);
    if (_canvasGroup != nullptr)
    {
        _canvasGroup->SetAlpha(0.0f);
        _fade = Engine::UiTweens::Fade(*_canvasGroup, 1.0f, 0.2f).SetLink(gameObject());
    }
    _character = &character;
    _death = character.OnDeath.Add([this](const DeathInfo&) { Died(); });
}

void CharacterInfo::LateUpdate()
{
    // The position is refreshed while the unit lives and otherwise keeps its last value, so the
    // panel can outlast a unit that is dead or already gone.
    if (Character* unit = _character.Get(); unit != nullptr && !unit->IsDied())
        _position = unit->transform().position();
    const auto target = Target();
    if (!target)
        return;
    const Engine::Vector3 at = transform().position();
    // The panel closes a share of the gap that grows with frame time: at 200 frames a second 100 *
    // 0.005 = 0.5, half the gap. At 100 frames a second or fewer the share reaches 1 and the clamp
    // stops it from overshooting.
    transform().SetPosition(at + (*target - at) * Engine::Mathf::Clamp01(100.0f * time().deltaTime()));
}

// Runs from the unit's death event and queues the panel's exit: 0.5 s of waiting, 0.2 s of fading,
// then destruction of the whole game object. The wait is longer than the 0.2 s fade-in begun by
// Init, so the two fades do not fight over the alpha.
void CharacterInfo::Died()
{
    Unsubscribe();
    _leave = Engine::Tweens::Of(world()).CreateSequence();
    _leave.AppendInterval(0.5f);
    if (_canvasGroup != nullptr)
        _leave.Append(Engine::UiTweens::Fade(*_canvasGroup, 0.0f, 0.2f));
    else
        _leave.AppendInterval(0.2f);
    // Without a canvas group an equally long interval replaces the fade, so the object is
    // destroyed after 0.7 s either way.
    _leave.AppendCallback([this] { Engine::Destroy(&gameObject()); });
    _leave.SetLink(gameObject());
}

void CharacterInfo::Unsubscribe()
{
    if (Character* unit = _character.Get(); unit != nullptr && _death != 0)
        unit->OnDeath.Remove(_death);
    // Zero means no connection. Resetting it lets OnDestroy call this again after Died has already
    // done so.
    _death = 0;
}

void CharacterInfo::OnDestroy()
{
    Unsubscribe();
}

void CharacterInfo::LoadPanel(const LayoutFields& f)
{
    _canvasGroup = f.Ref<Engine::CanvasGroup>("_canvasGroup");
    _height = f.Float("_height", _height);
    _offset = f.Float("_offset", _offset);
}

// --- PlayerInfo ---

void PlayerInfo::Init(Character& character)
{
    CharacterInfo::Init(character);
    if (_nameText != nullptr)
        _nameText->SetText(character.Name());
    if (_healthBar != nullptr)
        _healthBar->Init(character);
    if (_armorBar != nullptr)
        _armorBar->Init(character);
    if (_relaodBar != nullptr)
        _relaodBar->Init(character);
    if (_damageNumbers != nullptr)
        _damageNumbers->Init(character);
    // Only the user's own panel talks: a bot's never does.
    auto* player = dynamic_cast<Participant*>(&character);
    if (player == nullptr || _textNotifications == nullptr)
        return;
    player->IsControlled()
        .Subscribe(
            [this, player](bool own)
            {
                // The controlled flag can turn true more than once while the panel lives, but the
                // notifications are to be set up a single time.
                if (own && !_textNotifications->IsInitialized())
                    _textNotifications->Init(*player);
            })
        .AddTo(_subscriptions);
}

void PlayerInfo::OnDestroy()
{
    // This override replaces the base one, so the death connection is removed only if the base is
    // called here.
    CharacterInfo::OnDestroy();
    _subscriptions.Dispose();
}

void PlayerInfo::Load(const LayoutFields& f)
{
    LoadPanel(f);
    _nameText = f.Ref<Engine::Text>("_nameText");
    _healthBar = f.Ref<HealthBar>("_healthBar");
    _armorBar = f.Ref<ArmorBar>("_armorBar");
    _damageNumbers = f.Ref<DamageNumbers>("_damageNumbers");
    _textNotifications = f.Ref<PlayerTextNotifications>("_textNotifications");
    _levelText = f.Ref<Engine::Text>("_levelText");
    _relaodBar = f.Ref<PlayerInfoReloadBar>("_relaodBar");
}

// --- ZombieInfo ---

void ZombieInfo::Init(Character& character)
{
    CharacterInfo::Init(character);
    if (_damageNumbers != nullptr)
        _damageNumbers->Init(character);
}

void ZombieInfo::Load(const LayoutFields& f)
{
    LoadPanel(f);
    _damageNumbers = f.Ref<DamageNumbers>("_damageNumbers");
}

// --- PlayerInfoReloadBar ---

void PlayerInfoReloadBar::Init(Character& character)
{
    _character = &character;
    if (_canvas != nullptr)
        _canvas->SetAlpha(0.0f);
    if (WeaponController* weapons = character.WeaponController())
        _weaponChange = weapons->OnWeaponChange.Add(
            [this](Weapon&)
            {
                // Follow comes first and hiding second, so a progress value delivered while
                // subscribing cannot leave the ring on show. Hiding is also what clears the ring
                // when the new weapon has no reload to follow.
                Follow();
                if (_canvas != nullptr)
                    _canvas->SetAlpha(0.0f);
            });
}

// Rebinds the ring to the current weapon. The old progress subscription is dropped before any
// early return, so a change to a weapon that is not a range weapon, or to none, leaves nothing
// driving the ring.
void PlayerInfoReloadBar::Follow()
{
    _reloadSub.Clear();
    Character* unit = _character.Get();
    WeaponController* weapons = unit != nullptr ? unit->WeaponController() : nullptr;
    if (weapons == nullptr)
        return;
    const auto range = std::dynamic_pointer_cast<Ostrik::RangeWeapon>(weapons->CurrentWeapon());
    if (range == nullptr)
        return;
    if (_icon != nullptr && range->Data().ReloadIcon() != nullptr)
        (void)_icon->SetImage(range->Data().ReloadIcon()->address.value_or(""));
    weapons->ReloadProgress()
        .Subscribe(
            [this](float progress)
            {
                // The fill is the complement of the progress: 0.25 gives a ring three quarters
                // full. A progress of exactly 0 counts as no reload and hides the ring, which
                // would otherwise stand completely filled.
                if (_fillCircle != nullptr)
                    _fillCircle->SetFillAmount(1.0f - progress);
                if (_canvas != nullptr)
                    _canvas->SetAlpha(progress == 0.0f ? 0.0f : 1.0f);
            })
        .AddTo(_reloadSub);
}

void PlayerInfoReloadBar::OnDestroy()
{
    _reloadSub.Dispose();
    if (Character* unit = _character.Get();
        unit != nullptr && unit->WeaponController() != nullptr && _weaponChange != 0)
        unit->WeaponController()->OnWeaponChange.Remove(_weaponChange);
}

void PlayerInfoReloadBar::Load(const LayoutFields& f)
{
    _fillCircle = f.Ref<Engine::Image>("_fillCircle");
    _icon = f.Ref<AsyncImage>("_icon");
    _canvas = f.Ref<Engine::CanvasGroup>("_canvas");
}

// --- Minimap ---

Engine::Vector2 Minimap::MapPosition(Engine::Vector3 player, float scale)
{
    // The map moves opposite to the player, and world z becomes map y while height is ignored.
    // With a scale of 2, a player at x 10, z -4 puts the map at (-20, 8).
    return {-player.x * scale, -player.z * scale};
}

void Minimap::Init(Participant& player)
{
    _playerTransform = &player.transform();
}

void Minimap::Update()
{
    if (_playerTransform == nullptr || _mapRect == nullptr)
        return;
    _mapRect->SetAnchoredPosition(MapPosition(_playerTransform->position(), _scaleCoef));
}

void Minimap::Load(const LayoutFields& f)
{
    _scaleCoef = f.Float("_scaleCoef", _scaleCoef);
    _mapRect = f.Ref<Engine::RectTransform>("_mapRect");
}

// --- BattleRoyaleTimer ---

std::optional<float> BattleRoyaleTimer::ArrowAngle(Engine::Vector3 rigToCentre, float targetRadius, float yaw)
{
    const Engine::Vector3 d = rigToCentre;
    // Standing exactly on the edge counts as inside. The negated comparison also sends a NaN
    // distance to the no-arrow case.
    if (!(d.sqrMagnitude() > targetRadius * targetRadius))
        return std::nullopt;
    const Engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    const float lengths = d.magnitude() * forward.magnitude();
    float theta = 0.0f;
    // Rounding can push the quotient slightly past 1 or -1, where acos gives NaN, hence the clamp.
    // The length test avoids dividing by almost nothing.
    if (lengths >= 1e-15f)
        theta = std::acos(Engine::Mathf::Clamp(Engine::Vector3::Dot(d, forward) / lengths, -1.0f, 1.0f)) *
                Engine::Mathf::Rad2Deg;
    // The sign tells left from right, which acos alone cannot. A centre at (10, 0, 0) gives theta
    // 90 and sign -1, so -90 at yaw 0; with the camera turned to yaw 90 the sum is 0 and the arrow
    // is unrotated.
    const float s = d.z * forward.x - d.x * forward.z > 0.0f ? 1.0f : -1.0f;
    return s * theta + yaw;
}

void BattleRoyaleTimer::Start()
{
    // Without a zone the timer switches itself off and _started stays false, so Update does
    // nothing even if it is called.
    if (_br == nullptr)
    {
        SetEnabled(false);
        return;
    }
    _started = true;
    if (_circle != nullptr)
        _circle->SetColor(_disabledColor);
    if (_fadeCircle != nullptr)
        _fadeCircle->gameObject().SetActive(false);
    if (_arrow != nullptr)
        _arrow->gameObject().SetActive(false);
    _update = _br->OnTimerUpdate.Add([this](int value, bool wave) { OnTimerUpdate(value, wave); });
    _disable = _br->OnTimerDisable.Add([this] { OnTimerDisable(); });
}

void BattleRoyaleTimer::OnTimerUpdate(int value, bool wave)
{
    // Waiting seconds tick with a sound each, while a shrink sounds once at its beginning. That
    // test reads the previous phase, so it has to come before SetIsWave stores the new one.
    if (!wave)
    {
        if (_audioService != nullptr)
            _audioService->Play(SoundId::BattleUI_Countdown);
    }
    else if (!_isWave && _audioService != nullptr)
    {
        _audioService->Play(SoundId::BattleUI_ShrikStart);
    }
    _isDisabled = false;
    SetIsWave(wave);
    _timerValue = value;
    if (_timer != nullptr)
        _timer->SetText(std::to_string(value));
}

// Acts on a change of phase alone, so the per-second updates do not restart the colour tween or
// the pulse. The running tween is killed first, because two of them would write the same circle's
// colour.
void BattleRoyaleTimer::SetIsWave(bool wave)
{
    if (wave == _isWave)
        return;
    _isWave = wave;
    _discTween.Kill();
    if (wave && gameObject().activeInHierarchy())
    {
        if (_circle != nullptr)
            _discTween = Engine::UiTweens::ToColor(*_circle, _color, 0.2f).SetLink(gameObject());
        if (_fadeCircle != nullptr)
            _fadeCircle->gameObject().SetActive(true);
        // Arms the pulse without starting it; Pulse counts this second down.
        _pulseDelay = 1.0f;
        return;
    }
    StopPulse();
    if (_fadeCircle != nullptr)
        _fadeCircle->gameObject().SetActive(false);
    if (_circle != nullptr)
        _discTween = Engine::UiTweens::ToColor(*_circle, _waitColor, 0.2f).SetLink(gameObject());
}

void BattleRoyaleTimer::OnTimerDisable()
{
    _discTween.Kill();
    if (_circle != nullptr)
        _discTween = Engine::UiTweens::ToColor(*_circle, _disabledColor, 0.2f).SetLink(gameObject());
    if (_timer != nullptr)
        _timer->SetText(std::string());
    _isDisabled = true;
}

void BattleRoyaleTimer::StopPulse()
{
    // A negative delay means that no pulse is waiting to start.
    _pulseDelay = -1.0f;
    _pulsing = false;
    _pulseElapsed = 0.0f;
}

// Advances the pulse by one frame. A repetition shrinks the circle from 1.3 to 1 while its alpha
// rises to 0.8 in the first fifth and falls back to 0 in the rest. With a length of 1 s, at 0.5 s
// the eased scale is 1.3 - 0.3 * 0.75 = 1.075 and the alpha about 0.31.
void BattleRoyaleTimer::Pulse(float dt)
{
    if (_pulseDelay >= 0.0f)
    {
        _pulseDelay -= dt;
        if (_pulseDelay > 0.0f)
            return;
        _pulseDelay = -1.0f;
        _pulsing = true;
        _pulseElapsed = 0.0f;
    }
    if (!_pulsing || _fadeCircle == nullptr)
        return;
    // An elapsed time of zero marks the start of a repetition. With a length of 1 s the pulse
    // still runs at timer value 1 and stops at 0.
    if (_pulseElapsed == 0.0f)
    {
        // Each repetition first asks whether one more pulse fits in the seconds left.
        if (_animationSpeed > static_cast<float>(_timerValue))
        {
            StopPulse();
            return;
        }
        _fadeCircle->transform().SetLocalScale({1.3f, 1.3f, 1.0f});
        _fadeCircle->SetAlpha(0.0f);
    }
    _pulseElapsed += dt;
    // _animationSpeed is used as a duration in seconds. A value of zero or less falls back to 1,
    // which keeps the divisions below valid.
    const float length = _animationSpeed > 0.0f ? _animationSpeed : 1.0f;
    const float e = std::fmin(_pulseElapsed, length);
    const float scale = 1.3f + (1.0f - 1.3f) * Engine::Evaluate(Engine::Ease::OutQuad, e / length);
    _fadeCircle->transform().SetLocalScale({scale, scale, 1.0f});
    const float rise = 0.2f * length;
    const float alpha =
        e < rise ? 0.8f * Engine::Evaluate(Engine::Ease::OutQuad, e / rise)
                 : 0.8f * (1.0f - Engine::Evaluate(Engine::Ease::OutQuad, (e - rise) / (length - rise)));
    _fadeCircle->SetAlpha(alpha);
    // Returning to exactly zero, and dropping any overshoot, is what makes the next frame run the
    // fit check again.
    if (_pulseElapsed >= length)
        _pulseElapsed = 0.0f;
}

void BattleRoyaleTimer::Update()
{
    if (!_started)
        return;
    Pulse(time().deltaTime());
    if (_arrow == nullptr || _br == nullptr)
        return;
    // With no camera the rig is taken to be at the world origin with yaw 0.
    const Engine::Vector3 rig =
        _cameraController != nullptr ? _cameraController->RigPosition() : Engine::Vector3::zero();
    const float yaw = _cameraController != nullptr ? _cameraController->Yaw() : 0.0f;
    const auto angle =
        _isDisabled ? std::nullopt : ArrowAngle(_br->TargetCenter() - rig, _br->TargetRadius(), yaw);
    _arrow->gameObject().SetActive(angle.has_value());
    if (angle)
        _arrow->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, *angle));
}

void BattleRoyaleTimer::OnDestroy()
{
    if (_br != nullptr)
    {
        if (_update != 0)
            _br->OnTimerUpdate.Remove(_update);
        if (_disable != 0)
            _br->OnTimerDisable.Remove(_disable);
    }
}

void BattleRoyaleTimer::Load(const LayoutFields& f)
{
    if (Engine::GameObject* arrow = f.Object("_arrow"))
        _arrow = &arrow->transform();
    _timer = f.Ref<Engine::Text>("_timer");
    _circle = f.Ref<Engine::Image>("_circle");
    _fadeCircle = f.Ref<Engine::Image>("_fadeCircle");
    _animationSpeed = f.Float("_animationSpeed", _animationSpeed);
    _color = f.ColorOf("_color", _color);
    _waitColor = f.ColorOf("_waitColor", _waitColor);
    _disabledColor = f.ColorOf("_disabledColor", _disabledColor);
}

}  // namespace Ostrik::UI
