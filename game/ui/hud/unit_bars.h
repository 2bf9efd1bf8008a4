#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/io/object_pool.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tween.h"
#include "game/battle/units/weapon.h"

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
class Character;
class Collectable;
class WeaponCollectable;
class DamageInfo;
}  // namespace Ostrik

namespace Ostrik::UI
{

class AsyncImage;
class IHudCamera;
class LayoutFields;

// The share of a bar a value fills: none for a bar with no maximum (no armour at all).
float BarFill(float value, float maximum);

// A bar that bumps when its value drops and keeps the lost part visible behind the fill for a
// moment, then drains it away.
class DamageBar : public Engine::Component
{
public:
    float Fill() const;
    float TrailingFill() const;
    float BumpTarget() const { return _targetFillBarSize; }
    float BumpSize() const { return _currentFillBarSize; }
    bool Bumping() const { return _afterDamageRecieved; }

    void Update() override;

protected:
    void SetFill(float fill);
    void RestartBump();
    void LoadBar(const LayoutFields& f);

    Engine::Image* _fillBar = nullptr;
    Engine::Image* _fadeFillBar = nullptr;
    Engine::RectTransform* _barRect = nullptr;
    float _oneShotScale = 1.3f;
    float _multiplyShotScale = 1.5f;
    float _fillBarAnimationTime = 0.4f;
    float _fillFadeBarSpeed = 20.0f;
    Engine::Ref<Character> _character;
    float _targetFillBarSize = 1.0f;
    float _currentFillBarSize = 1.0f;
    bool _afterDamageRecieved = false;
    float _bumpLeft = 0.0f;
    Engine::Disposables _subscriptions;
};

// A unit's health: friend or foe by its sprite, the value as text.
class HealthBar final : public DamageBar
{
public:
    void Init(Character& character);
    void OnDestroy() override { _subscriptions.Dispose(); }
    void Load(const LayoutFields& f);

private:
    void Handle(int value, int old);

    Engine::Image* _fillBarGraphics = nullptr;
    Engine::Text* _valueText = nullptr;
    Engine::SpritePtr _playerBarSprite;
    Engine::SpritePtr _enemyBarSprite;
    int _last = 0;
};

// A unit's armour: gone from view while there is none.
class ArmorBar final : public DamageBar
{
public:
    void Init(Character& character);
    void SetValue(int value, int oldValue, bool withAnimation);
    void UpdateVisible(int value, bool withAnimation);
    void OnDestroy() override { _subscriptions.Dispose(); }
    void Load(const LayoutFields& f);

private:
    Engine::CanvasGroup* _canvasGroup = nullptr;
    float _hideTime = 1.0f;
    Engine::TweenHandle _hide;
    int _last = 0;
};

// One floating number; lives its lifetime and goes back to its pool.
class DamageNumber final : public Engine::Component, public Engine::IPoolable
{
public:
    void Init(float damage, float lifetime, float sizeMiltiplier, const Engine::AnimationCurve& opacity,
              const Engine::AnimationCurve& size, Engine::Color color);
    bool Living() const { return _living; }

    void Update() override;
    // Taken back early (its panel went), it stops living, so that it neither moves on nor goes
    // back a second time when its old lifetime runs out.
    void OnDespawn() override { _living = false; }
    void Load(const LayoutFields& f);

private:
    Engine::Text* _damageText = nullptr;
    Engine::AnimationCurve _opacity;
    Engine::AnimationCurve _size;
    float _sizeMiltiplier = 1.0f;
    float _lifetime = 0.0f;
    float _elapsed = 0.0f;
    bool _living = false;
};

// The numbers a unit's hits pop up at random offsets over its panel.
class DamageNumbers final : public Engine::Component
{
public:
    static constexpr Engine::Color CriticalColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    void Init(Character& unit);
    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    void Show(const DamageInfo& damage);

    Engine::Transform* _parent = nullptr;
    Engine::Transform* _criticalParent = nullptr;
    std::shared_ptr<const Engine::Template> _template;
    float _maxOffset = 0.0f;
    float _maxRotation = 0.0f;
    Engine::AnimationCurve _opacity;
    Engine::AnimationCurve _size;
    float _lifetime = 1.0f;
    float _criticalSizeMultplier = 1.0f;
    Engine::Ref<Character> _character;
    Engine::EventConnection _damage = 0;
};

// The label over a weapon lying on the ground: its name, icon and rarity.
class WeaponInfo final : public Engine::Component
{
public:
    struct RarityColor
    {
        WeaponRarity Rarity = WeaponRarity::Common;
        Engine::Color Color = Engine::Color::white();
        Engine::Color LevelColor = Engine::Color::white();
    };

    void SetCamera(const IHudCamera* camera) { _camera = camera; }
    void Init(WeaponCollectable& weaponCollectable);
    // The entry for a rarity; the first entry when none names it (null without entries).
    const RarityColor* ColorsOf(WeaponRarity rarity) const;

    void LateUpdate() override;
    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    void FadeOut();
    void Unsubscribe();
    Engine::Vector3 ScreenTarget() const;

    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::Text* _nameText = nullptr;
    AsyncImage* _weaponIcon = nullptr;
    Engine::Image* _bg = nullptr;
    Engine::Image* _bgLevel = nullptr;
    float _height = 2.0f;
    float _offset = 25.0f;
    std::vector<RarityColor> _rarityColors;
    Engine::Ref<WeaponCollectable> _weaponCollectable;
    Engine::Vector3 _position;
    const IHudCamera* _camera = nullptr;
    Engine::EventConnection _collect = 0;
    Engine::EventConnection _destroyed = 0;
    bool _fading = false;
};

}  // namespace Ostrik::UI
