#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"

namespace Engine
{
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ostrik
{

namespace UI
{
class IUiHero;
class LayoutFields;
}  // namespace UI

// A horizontal bar: its fill's right edge shows (Value - MinValue) / (MaxValue - MinValue) of the
// track, its text the composite format of Value and MaxValue.
class ProgressBar : public Engine::Component
{
public:
    int Value() const { return _valueInt; }
    void SetValueField(int value) { _valueInt = value; }
    int MinValue() const { return _minValue; }
    int MaxValue() const { return _maxValue; }
    float FillDuration() const { return _fillDuration; }
    void SetFillDuration(float seconds) { _fillDuration = seconds; }

    virtual void SetValue(int value, bool withAnimation);
    virtual void SetValues(int value, int maxValue, bool withAnimation);
    void SetMinValue(int value);
    void SetMaxValue(int value);
    void SetText(const std::string& text);
    virtual void UpdateView(bool withAnimation);
    virtual void SetFillView(Engine::RectTransform* fill, float value, bool withAnimation);

    // The fraction a fill shows now, from its right edge.
    float ShownFraction(const Engine::RectTransform& fill) const;
    bool IsAnimating() const { return _animating; }

    void Load(const UI::LayoutFields& f);

protected:
    void LoadBar(const UI::LayoutFields& f);
    void WriteText();
    float Fraction(float value) const;
    void PlaceFill(Engine::RectTransform& fill, float fraction) const;
    Engine::Routine FillAnimation(Engine::RectTransform* fill, float target);

    int _valueInt = 0;
    int _minValue = 0;
    int _maxValue = 100;
    float _value = 0.0f;
    std::string DefaultFormat = "{0}/{1}";
    Engine::Text* ValueText = nullptr;
    Engine::RectTransform* _parent = nullptr;
    Engine::RectTransform* _mask = nullptr;
    Engine::RectTransform* _fill = nullptr;
    float _fillDuration = 1.0f;
    Engine::RoutineHandle _animation;
    bool _animating = false;
};

// A stat bar that previews an upgrade behind its main fill.
class ParameterBar final : public ProgressBar
{
public:
    int UpgradeValue() const { return _upgradeValueInt; }
    int MaxUpgradeValue() const { return _maxUpgradeValueInt; }

    void SetValue(int value, bool withAnimation) override;
    void UpdateView(bool withAnimation) override;
    void SetUpgradeValue(int value);
    void SetMaxUpgradeValue(int value);
    void SetUpgradeTextActive(bool visible);

    void Load(const UI::LayoutFields& f);

private:
    void WriteUpgradeText();

    int _upgradeValueInt = -1;
    int _maxUpgradeValueInt = -1;
    float _upgradeValue = 0.0f;
    float _maxUpgradeValue = 0.0f;
    Engine::RectTransform* _upgradeFill = nullptr;
    Engine::RectTransform* _maxUpgradeFill = nullptr;
    std::string _upgradeTextFormat = "{0}+{1}";
    bool _upgradeTextVisible = false;
};

// A hero's level and cards towards the next evolution.
class CardsBar final : public ProgressBar
{
public:
    void SetValues(const UI::IUiHero& hero);
    using ProgressBar::SetValues;

    void Load(const UI::LayoutFields& f);

private:
    Engine::Text* _levelText = nullptr;
    Engine::Image* _backgroundImage = nullptr;
    Engine::Image* _fillImage = nullptr;
    Engine::SpritePtr _maxLevelBackSprite;
    Engine::SpritePtr _defaultBackSprite;
};

class RankBar final : public Engine::Component
{
public:
    ProgressBar* RatingBar() const { return _ratingBar; }
    void SetRank(int rank);
    void SetRating(int value, int maxValue, bool withAnimation);
    void SetValues(const UI::IUiHero&, bool) {}

    void Load(const UI::LayoutFields& f);

private:
    ProgressBar* _ratingBar = nullptr;
    Engine::Text* _rankText = nullptr;
};

// A stat row of the hero upgrade screen: its bar and an icon that pulses.
class UIHeroParameter final : public Engine::Component
{
public:
    void SetValue(int value, bool withAnimation);
    void SetMaxValue(int value);
    void SetMinValue(int value);
    void SetUpgradeValue(int value);
    void SetMaxUpgradeValue(int value);
    void SetUpgradeTextActive(bool visible);
    void ShowAnimation();

    void Load(const UI::LayoutFields& f);

private:
    ParameterBar* _parameterBar = nullptr;
    Engine::RectTransform* _iconTransform = nullptr;
    float _scaleDuration = 0.25f;
    float _targetScale = 0.9f;
    Engine::Tween _tween;
};

// A row of the league list; its look is chosen in the editor only.
class LeaguePlayerPanel final : public Engine::Component
{
public:
    bool IsBetween() const { return _isBetween; }
    void Load(const UI::LayoutFields& f);

private:
    bool _isBetween = false;
};

}  // namespace Ostrik
