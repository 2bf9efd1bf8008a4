/*
 * Draws what the HUD shows for units and pickups: health and armor bars, floating damage numbers
 * and weapon labels. Stat changes reach the bars through subscriptions, which set the main fill at
 * once and, for a loss on a visible unit, start a size bump; the shared bar Update then eases the
 * scale and lets the trailing fill catch up. Damage events spawn pooled numbers that animate
 * themselves from two curves and despawn. A weapon label follows its pickup across the screen,
 * then fades and destroys itself when the pickup is collected or destroyed. Load must fill in the
 * widgets before Init uses them.
 */
#include "game/ui/hud/unit_bars.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/battle/match/weapon_collectable.h"
#include "game/battle/units/character.h"
#include "game/battle/units/character_stats.h"
#include "game/battle/units/damage_info.h"
#include "game/battle/units/participant.h"
#include "game/battle/units/presentation_random.h"
#include "game/ui/hud/hud_camera.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

float BarFill(float value, float maximum)
{
    // Written as a negated comparison so that a NaN maximum is caught along with zero and
    // negatives. The ratio is not clamped: 30 of 120 gives 0.25, but 150 of 100 gives 1.5.
    if (!(maximum > 0.0f))
        return 0.0f;
    return value / maximum;
}

// --- DamageBar ---

float DamageBar::Fill() const
{
    return _fillBar != nullptr ? _fillBar->fillAmount() : 0.0f;
}

float DamageBar::TrailingFill() const
{
    return _fadeFillBar != nullptr ? _fadeFillBar->fillAmount() : 0.0f;
}

void DamageBar::SetFill(float fill)
{
    if (_fillBar != nullptr)
        _fillBar->SetFillAmount(fill);
}

void DamageBar::RestartBump()
{
    // _bumpLeft is read before it is restarted below: time still left means that this hit landed
    // during an earlier bump, so the scale for repeated hits is used instead of the single-hit
    // one.
    _targetFillBarSize = _bumpLeft > 0.0f ? _multiplyShotScale : _oneShotScale;
    // Holds the trailing fill in place, so the lost part stays visible until the bump runs out.
    _afterDamageRecieved = true;
    _bumpLeft = _fillBarAnimationTime;
}

void DamageBar::Update()
{
    const float dt = time().deltaTime();
    if (_bumpLeft > 0.0f)
    {
        _bumpLeft -= dt;
        // The countdown crossing zero is what ends a bump: it frees the trailing fill and sends
        // the scale back to 1. Further hits restart the time, so steady fire keeps the trail held.
        if (_bumpLeft <= 0.0f)
        {
            _bumpLeft = 0.0f;
            _afterDamageRecieved = false;
            _targetFillBarSize = 1.0f;
        }
    }
    // Covers a share of the remaining gap each frame: at dt 0.02 it is a fifth, so a scale of 1.0
    // heading for 1.2 becomes 1.04. The clamp stops a frame longer than 0.1 s from overshooting.
    _currentFillBarSize += (_targetFillBarSize - _currentFillBarSize) * Engine::Mathf::Clamp01(10.0f * dt);
    if (_barRect != nullptr)
        _barRect->SetLocalScale({_currentFillBarSize, _currentFillBarSize, 1.0f});
    if (!_afterDamageRecieved && _fadeFillBar != nullptr && _fillBar != nullptr)
    {
        const float trail = _fadeFillBar->fillAmount();
        // Moves toward the main fill in either direction, so it follows healing as well. With
        // speed times dt at 0.1, a trail of 1.0 over a fill of 0.6 drops to 0.96.
        _fadeFillBar->SetFillAmount(trail + (_fillBar->fillAmount() - trail) *
                                                Engine::Mathf::Clamp01(_fillFadeBarSpeed * dt));
    }
}

void DamageBar::LoadBar(const LayoutFields& f)
{
    _fillBar = f.Ref<Engine::Image>("_fillBar");
    _fadeFillBar = f.Ref<Engine::Image>("_fadeFillBar");
    _barRect = f.Ref<Engine::RectTransform>("_barRect");
    _oneShotScale = f.Float("_oneShotScale", _oneShotScale);
    _multiplyShotScale = f.Float("_multiplyShotScale", _multiplyShotScale);
    _fillBarAnimationTime = f.Float("_fillBarAnimationTime", _fillBarAnimationTime);
    _fillFadeBarSpeed = f.Float("_fillFadeBarSpeed", _fillFadeBarSpeed);
}

// --- HealthBar ---

void HealthBar::Init(Character& character)
{
    _character = &character;
    // Only participants switch between the own and enemy sprites; other characters keep the sprite
    // from the layout.
    if (auto* player = dynamic_cast<Participant*>(&character))
        player->IsControlled()
            .Subscribe(
                [this](bool own)
                {
                    if (_fillBarGraphics != nullptr)
                        _fillBarGraphics->SetSprite(own ? _playerBarSprite : _enemyBarSprite);
                })
            .AddTo(_subscriptions);
    if (character.Stats() == nullptr)
        return;
    // Seeded before subscribing, so a first callback with the current health compares equal and
    // causes no bump.
    _last = character.Stats()->Health().Value();
    character.Stats()
        ->Health()
        .Subscribe(
            [this](std::int32_t value)
            {
                const int old = _last;
                _last = value;
                Handle(value, old);
            })
        .AddTo(_subscriptions);
    // Draws the starting state; equal old and new values mean no bump.
    Handle(_last, _last);
}

void HealthBar::Handle(int value, int old)
{
    Character* unit = _character.Get();
    if (unit == nullptr || unit->Stats() == nullptr)
        return;
    if (_valueText != nullptr)
        _valueText->SetText(std::to_string(value));
    // The maximum is read at each call and not observed, so a change of MaxHealth alone shows with
    // the next health value.
    SetFill(BarFill(static_cast<float>(value), unit->Stats()->MaxHealth.Value()));
    // Healing and hits on an unseen unit still update the text and fill, but only a visible loss
    // bumps the bar.
    if (value < old && unit->IsVisible())
        RestartBump();
}

void HealthBar::Load(const LayoutFields& f)
{
    LoadBar(f);
    _fillBarGraphics = f.Ref<Engine::Image>("_fillBarGraphics");
    _valueText = f.Ref<Engine::Text>("_valueText");
    _playerBarSprite = f.Sprite("_playerBarSprite");
    _enemyBarSprite = f.Sprite("_enemyBarSprite");
}

// --- ArmorBar ---

void ArmorBar::Init(Character& character)
{
    _character = &character;
    if (character.Stats() == nullptr)
        return;
    _last = character.Stats()->Armor().Value();
    character.Stats()
        ->Armor()
        .Subscribe(
            [this](std::int32_t value)
            {
                const int old = _last;
                _last = value;
                SetValue(value, old, true);
            })
        .AddTo(_subscriptions);
    // Without animation, a unit that starts with no armor has its bar hidden at once instead of
    // fading out. The call also kills a fade that the subscription may already have started.
    SetValue(_last, _last, false);
}

void ArmorBar::SetValue(int value, int oldValue, bool withAnimation)
{
    Character* unit = _character.Get();
    if (unit == nullptr || unit->Stats() == nullptr)
        return;
    SetFill(BarFill(static_cast<float>(value), unit->Stats()->MaxArmor.Value()));
    UpdateVisible(value, withAnimation);
    if (value < oldValue && unit->IsVisible())
        RestartBump();
}

void ArmorBar::UpdateVisible(int value, bool withAnimation)
{
    if (_canvasGroup == nullptr)
        return;
    // Comes before the cases below: armor regained during a fade would otherwise be shown and then
    // pulled back to transparent by the old tween.
    _hide.Kill();
    if (value != 0)
        _canvasGroup->SetAlpha(1.0f);
    else if (!withAnimation)
        _canvasGroup->SetAlpha(0.0f);
    else
        _hide = Engine::UiTweens::Fade(*_canvasGroup, 0.0f, _hideTime).SetLink(gameObject());
}

void ArmorBar::Load(const LayoutFields& f)
{
    LoadBar(f);
    _canvasGroup = f.Ref<Engine::CanvasGroup>("_canvasGroup");
    _hideTime = f.Float("_hideTime", _hideTime);
}

// --- DamageNumber ---

void DamageNumber::Init(float damage, float lifetime, float sizeMiltiplier,
                        const Engine::AnimationCurve& opacity, const Engine::AnimationCurve& size,
                        Engine::Color color)
{
    if (_damageText != nullptr)
    {
        std::ostringstream text;
        // The stream writes a whole float such as 25 as "25", where std::to_string would give
        // "25.000000".
        text << damage;
        _damageText->SetText(text.str());
        _damageText->SetColor(color);
    }
    // Everything Update reads is set before it is called below, since a reused number still holds
    // the elapsed time and curves of its last life.
    _opacity = opacity;
    _size = size;
    _sizeMiltiplier = sizeMiltiplier;
    _lifetime = lifetime;
    _elapsed = 0.0f;
    _living = true;
    // The first step of the life runs at once.
    Update();
}

void DamageNumber::Update()
{
    if (!_living)
        return;
    // Checked before time advances, so the last step is drawn for one frame before the number
    // goes. With lifetime 1.0 and dt 0.4 the steps are t 0.4, 0.8 and 1.2, and the fourth call
    // despawns; curves may thus be asked for a t above 1. A lifetime of zero ends during Init.
    if (_elapsed >= _lifetime)
    {
        _living = false;
        Engine::ObjectPool::Despawn(this);
        return;
    }
    _elapsed += time().deltaTime();
    const float t = _lifetime > 0.0f ? _elapsed / _lifetime : 1.0f;
    const float scale = _size.Evaluate(t) * _sizeMiltiplier;
    transform().SetLocalScale({scale, scale, scale});
    if (_damageText != nullptr)
    {
        Engine::Color color = _damageText->color();
        // The curve replaces the alpha of the color given to Init, while red, green and blue stay
        // as they were.
        color.a = _opacity.Evaluate(t);
        _damageText->SetColor(color);
    }
}

void DamageNumber::Load(const LayoutFields& f)
{
    _damageText = f.Ref<Engine::Text>("_damageText");
}

// --- DamageNumbers ---

void DamageNumbers::Init(Character& unit)
{
    _character = &unit;
    // Only one connection is stored, so Init should run once per unit display; OnDestroy removes
    // just this one.
    _damage = unit.OnGetDamage.Add([this](Character&, const DamageInfo& damage) { Show(damage); });
}

void DamageNumbers::Show(const DamageInfo& damage)
{
    Character* unit = _character.Get();
    if (unit == nullptr || !unit->IsVisible() || _template == nullptr)
        return;
    const bool critical = damage.IsCritical();
    // Critical hits may have a parent of their own; whichever is missing falls back to this
    // object's transform.
    Engine::Transform* parent = critical ? _criticalParent : _parent;
    if (parent == nullptr)
        parent = &transform();
    auto* number = Engine::ObjectPool::Spawn<DamageNumber>(*_template, *parent);
    if (number == nullptr)
        return;
    // The sign is dropped, so the number shows the size of the change.
    number->Init(static_cast<float>(std::abs(damage.Damage())), _lifetime,
                 critical ? _criticalSizeMultplier : 1.0f, _opacity, _size,
                 critical ? CriticalColor : Engine::Color::white());
    // Rotation and position are both set anew for each number, so nothing of a pooled number's
    // last placement remains. The offsets are drawn separately, which spreads numbers over a
    // square of side twice _maxOffset around the parent.
    Engine::Random& random = PresentationRandom(world());
    const float angle = random.Range(-_maxRotation, _maxRotation);
    number->transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, angle));
    const float x = random.Range(-_maxOffset, _maxOffset);
    const float y = random.Range(-_maxOffset, _maxOffset);
    number->transform().SetLocalPosition({x, y, 0.0f});
}

void DamageNumbers::OnDestroy()
{
    // The unit can be gone before its display, so it is looked up through the reference before the
    // handler is removed.
    if (Character* unit = _character.Get(); unit != nullptr && _damage != 0)
        unit->OnGetDamage.Remove(_damage);
}

void DamageNumbers::Load(const LayoutFields& f)
{
    if (Engine::GameObject* parent = f.Object("_parent"))
        _parent = &parent->transform();
    if (Engine::GameObject* parent = f.Object("_criticalParent"))
        _criticalParent = &parent->transform();
    _template = f.Template("_template");
    _maxOffset = f.Float("_maxOffset", _maxOffset);
    _maxRotation = f.Float("_maxRotation", _maxRotation);
    _opacity = f.Curve("_opacity", Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    _size = f.Curve("_size", Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f));
    _lifetime = f.Float("_lifetime", _lifetime);
    _criticalSizeMultplier = f.Float("_criticalSizeMultplier", _criticalSizeMultplier);
}

// --- WeaponInfo ---

const WeaponInfo::RarityColor* WeaponInfo::ColorsOf(WeaponRarity rarity) const
{
    for (const RarityColor& entry : _rarityColors)
        if (entry.Rarity == rarity)
            return &entry;
    // A rarity with no entry borrows the first one, which Load makes the lowest rarity listed;
    // null is left for an empty list. The pointer leads into the vector and holds only while that
    // is unchanged.
    return _rarityColors.empty() ? nullptr : &_rarityColors.front();
}

Engine::Vector3 WeaponInfo::ScreenTarget() const
{
    // The height is added in world space before projection, _offset in screen space after it.
    const auto point = _camera != nullptr
                           ? _camera->ScreenPoint(_position + Engine::Vector3(0.0f, _height, 0.0f))
                           : std::nullopt;
    // With no camera or no projected point the target is the label's own position, so the easing
    // in LateUpdate leaves it where it is.
    if (!point)
        return transform().position();
    return {point->x, point->y + _offset, 0.0f};
}

void WeaponInfo::Init(WeaponCollectable& weaponCollectable)
{
    const Engine::Renderer* renderer = weaponCollectable.Renderer();
    // A pickup out of view parks its label at far coordinates, where it stays until LateUpdate
    // gets a screen point for it.
    if (renderer != nullptr && renderer->IsVisible())
        transform().SetPosition(ScreenTarget());
    else
        transform().SetPosition({9999.0f, 9999.0f, 0.0f});
    if (_canvasGroup != nullptr)
    {
        _canvasGroup->SetAlpha(0.0f);
        Engine::UiTweens::Fade(*_canvasGroup, 1.0f, 0.2f).SetLink(gameObject());
    }
    _weaponCollectable = &weaponCollectable;
    // Connected before the weapon is checked, so the label of a pickup without weapon data still
    // fades away with it.
    _collect = weaponCollectable.OnCollect.Add([this](Collectable&) { FadeOut(); });
    _destroyed = weaponCollectable.OnObjectDestroy.Add([this](Collectable&) { FadeOut(); });
    const auto& weapon = weaponCollectable.Weapon();
    if (weapon == nullptr)
        return;
    if (_nameText != nullptr)
        _nameText->SetText(weapon->Name);
    if (_weaponIcon != nullptr && weapon->KillFeedIcon != nullptr)
        (void)_weaponIcon->SetImage(weapon->KillFeedIcon->address.value_or(""));
    if (const RarityColor* colors = ColorsOf(weapon->Rarity))
    {
        if (_bg != nullptr)
            _bg->SetColor(colors->Color);
        if (_bgLevel != nullptr)
            _bgLevel->SetColor(colors->LevelColor);
    }
}

void WeaponInfo::LateUpdate()
{
    WeaponCollectable* weapon = _weaponCollectable.Get();
    // Once the pickup is collected or gone, the last position is kept and the label fades out
    // where the weapon lay.
    if (weapon != nullptr && !weapon->IsCollected())
        _position = weapon->transform().position();
    const Engine::Vector3 target = ScreenTarget();
    const Engine::Vector3 at = transform().position();
    // From dt 0.01 upward the factor reaches 1 and the label lands right on its target; at dt
    // 0.005 it covers half the distance.
    transform().SetPosition(at + (target - at) * Engine::Mathf::Clamp01(100.0f * time().deltaTime()));
}

void WeaponInfo::FadeOut()
{
    // A pickup both collected and then destroyed fades its label once.
    if (_fading)
        return;
    _fading = true;
    Engine::Sequence sequence = Engine::Tweens::Of(world()).CreateSequence();
    // Without a canvas group an interval of the same length stands in, so the label is destroyed
    // after 0.2 s either way.
    if (_canvasGroup != nullptr)
        sequence.Append(Engine::UiTweens::Fade(*_canvasGroup, 0.0f, 0.2f));
    else
        sequence.AppendInterval(0.2f);
    sequence.AppendCallback([this] { Engine::Destroy(&gameObject()); });
    sequence.SetLink(gameObject());
}

void WeaponInfo::Unsubscribe()
{
    if (WeaponCollectable* weapon = _weaponCollectable.Get())
    {
        if (_collect != 0)
            weapon->OnCollect.Remove(_collect);
        if (_destroyed != 0)
            weapon->OnObjectDestroy.Remove(_destroyed);
    }
    // Zero marks a handler as not connected, so a second call removes nothing.
    _collect = 0;
    _destroyed = 0;
}

void WeaponInfo::OnDestroy()
{
    Unsubscribe();
}

void WeaponInfo::Load(const LayoutFields& f)
{
    _canvasGroup = f.Ref<Engine::CanvasGroup>("_canvasGroup");
    _nameText = f.Ref<Engine::Text>("_nameText");
    _weaponIcon = f.Ref<AsyncImage>("_weaponIcon");
    _bg = f.Ref<Engine::Image>("_bg");
    _bgLevel = f.Ref<Engine::Image>("_bgLevel");
    _height = f.Float("_height", _height);
    _offset = f.Float("_offset", _offset);
    // Up to one entry per rarity, as the editor lists them.
    for (int rarity = 0; rarity <= static_cast<int>(WeaponRarity::Legendary); ++rarity)
    {
        const std::string key = "_rarityColor" + std::to_string(rarity);
        // The main color decides whether an entry exists: rarity 2 needs "_rarityColor2Color", and
        // a level color alone is ignored. A skipped rarity later gets the fallback of ColorsOf.
        if (!f.Has(key + "Color"))
            continue;
        RarityColor entry;
        entry.Rarity = static_cast<WeaponRarity>(rarity);
        entry.Color = f.ColorOf(key + "Color", entry.Color);
        entry.LevelColor = f.ColorOf(key + "LevelColor", entry.LevelColor);
        _rarityColors.push_back(entry);
    }
}

}  // namespace Ostrik::UI
