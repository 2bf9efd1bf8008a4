#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/di/lifecycle.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/rx/disposable.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace Engine
{
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Ostrik
{
class BattleRoyaleZone;
class Character;
class Participant;
class Weapon;
class DeathInfo;
}  // namespace Ostrik

namespace Ostrik::UI
{

class ArmorBar;
class AsyncImage;
class DamageNumbers;
class HealthBar;
class IHudCamera;
class IUiSound;
class LayoutFields;
class PlayerTextNotifications;

// A panel that hangs over a unit on the screen, and stays where the unit died until it fades.
class CharacterInfo : public Engine::Component
{
public:
    void SetCamera(const IHudCamera* camera) { _camera = camera; }
    virtual void Init(Character& character);
    // The screen point the panel makes for: the unit's last position raised by the height, then by
    // the offset in pixels; none without a camera.
    std::optional<Engine::Vector3> Target() const;

    void LateUpdate() override;
    void OnDestroy() override;

protected:
    void LoadPanel(const LayoutFields& f);

    Engine::CanvasGroup* _canvasGroup = nullptr;
    float _height = 2.0f;
    float _offset = 25.0f;
    Engine::Ref<Character> _character;
    Engine::Vector3 _position;
    const IHudCamera* _camera = nullptr;

private:
    void Died();
    void Unsubscribe();

    Engine::EventConnection _death = 0;
    // The panel's own fades: they end with the panel, whatever becomes of the unit.
    Engine::TweenHandle _fade;
    Engine::Sequence _leave;
};

// The ring over a unit that fills while its range weapon reloads.
class PlayerInfoReloadBar final : public Engine::Component
{
public:
    void Init(Character& character);
    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    void Follow();

    Engine::Image* _fillCircle = nullptr;
    AsyncImage* _icon = nullptr;
    Engine::CanvasGroup* _canvas = nullptr;
    Engine::Ref<Character> _character;
    Engine::Disposables _reloadSub;
    Engine::EventConnection _weaponChange = 0;
};

class PlayerInfo final : public CharacterInfo
{
public:
    void Init(Character& character) override;
    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    Engine::Text* _nameText = nullptr;
    HealthBar* _healthBar = nullptr;
    ArmorBar* _armorBar = nullptr;
    DamageNumbers* _damageNumbers = nullptr;
    PlayerTextNotifications* _textNotifications = nullptr;
    Engine::Text* _levelText = nullptr;
    PlayerInfoReloadBar* _relaodBar = nullptr;
    Engine::Disposables _subscriptions;
};

class ZombieInfo final : public CharacterInfo
{
public:
    void Init(Character& character) override;
    void Load(const LayoutFields& f);

private:
    DamageNumbers* _damageNumbers = nullptr;
};

// The map picture slides under a fixed marker of the user.
class Minimap final : public Engine::Component
{
public:
    void SetPlayer(Engine::Transform* player) { _playerTransform = player; }
    void Init(Participant& player);
    // The map's anchored position for the player's world position.
    static Engine::Vector2 MapPosition(Engine::Vector3 player, float scale);

    void Update() override;
    void Load(const LayoutFields& f);

private:
    float _scaleCoef = 1.0f;
    Engine::RectTransform* _mapRect = nullptr;
    Engine::Transform* _playerTransform = nullptr;
};

// The zone's countdown: the seconds to the next shrink or of the shrink, a pulse while it shrinks,
// and an arrow towards the next safe circle.
class BattleRoyaleTimer final : public Engine::Component, public Engine::Injectable<BattleRoyaleTimer>
{
public:
    // The arrow's turn on the screen, in degrees, for the way from the camera rig to the next
    // circle's centre; none when the rig is inside the circle.
    static std::optional<float> ArrowAngle(Engine::Vector3 rigToCentre, float targetRadius, float yaw);

    // The zone may be absent: a battle scene without one.
    void Construct(IUiSound* audioService, BattleRoyaleZone* battleRoyale, const IHudCamera* cameraController)
    {
        _audioService = audioService;
        _br = battleRoyale;
        _cameraController = cameraController;
    }

    bool isWave() const { return _isWave; }
    void SetIsWave(bool wave);
    bool IsPulsing() const { return _pulsing; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    void OnTimerUpdate(int value, bool wave);
    void OnTimerDisable();
    void StopPulse();
    void Pulse(float dt);

    Engine::Transform* _arrow = nullptr;
    Engine::Text* _timer = nullptr;
    Engine::Image* _circle = nullptr;
    Engine::Image* _fadeCircle = nullptr;
    float _animationSpeed = 1.0f;
    Engine::Color _color = Engine::Color::white();
    Engine::Color _waitColor = Engine::Color::white();
    Engine::Color _disabledColor = Engine::Color::white();
    int _timerValue = 0;
    // The pulse: waiting to start, then repeating, each repetition `_animationSpeed` long.
    float _pulseDelay = -1.0f;
    bool _pulsing = false;
    float _pulseElapsed = 0.0f;
    Engine::TweenHandle _discTween;
    bool _isWave = true;
    bool _isDisabled = true;
    bool _started = false;
    BattleRoyaleZone* _br = nullptr;
    IUiSound* _audioService = nullptr;
    const IHudCamera* _cameraController = nullptr;
    Engine::EventConnection _update = 0;
    Engine::EventConnection _disable = 0;
};

}  // namespace Ostrik::UI
