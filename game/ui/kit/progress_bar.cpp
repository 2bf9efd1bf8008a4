/*
 * Draws value bars by moving the right edge of a fill along its track and writing the numbers as
 * text. A setter stores its numbers and calls the virtual UpdateView, which hands the main fill to
 * SetFillView and then writes the text. SetFillView turns the value into a fraction and either
 * places the edge at once or starts a routine that moves it over several frames. The stat bar adds
 * upgrade fills and its own text to this path, and the rank and hero rows forward to a bar. Load
 * supplies the fills and texts, so it has to run before a setter can show anything.
 */
#include "game/ui/kit/progress_bar.h"

#include <algorithm>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_format.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik
{

// --- ProgressBar ---

void ProgressBar::SetValue(int value, bool withAnimation)
{
    _valueInt = value;
    UpdateView(withAnimation);
}

// Takes both numbers in one redraw. An animated SetValue followed by SetMaxValue would not look
// the same, because the second call redraws without animation and so stops the moving fill.
void ProgressBar::SetValues(int value, int maxValue, bool withAnimation)
{
    _valueInt = value;
    _maxValue = maxValue;
    UpdateView(withAnimation);
}

// Redraws without animation, so a main fill still in motion is stopped and jumps to its place in
// the new range.
void ProgressBar::SetMinValue(int value)
{
    _minValue = value;
    UpdateView(false);
}

void ProgressBar::SetMaxValue(int value)
{
    _maxValue = value;
    UpdateView(false);
}

// Leaves the stored value alone, so these words last until the next redraw writes the numbers
// again.
void ProgressBar::SetText(const std::string& text)
{
    if (ValueText != nullptr)
        ValueText->SetText(text);
}

// With animation the text shows the new value at once while the fill is still on its way.
void ProgressBar::UpdateView(bool withAnimation)
{
    SetFillView(_fill, static_cast<float>(_valueInt), withAnimation);
    WriteText();
}

void ProgressBar::WriteText()
{
    if (ValueText != nullptr)
        ValueText->SetText(Engine::TextFormat::Format(DefaultFormat, _valueInt, _maxValue));
}

// Maps a value to its share of the range, cut to 0..1. With a range of 50 to 150, 75 gives 25 /
// 100 = 0.25, 170 gives 1.2 and is cut to 1, and 20 falls below the minimum and gives 0.
float ProgressBar::Fraction(float value) const
{
    // A maximum of 0 counts as an empty bar; with a minimum of 0 the division below would have a
    // zero divisor.
    if (_maxValue == 0)
        return 0.0f;
    const float f = (value - static_cast<float>(_minValue)) / static_cast<float>(_maxValue - _minValue);
    return f < 0.0f ? 0.0f : std::min(f, 1.0f);
}

// The mask's left offset is taken off the edge's position on the track: for a track 200 wide, an
// offset of 10 and a fraction of 0.5, the edge goes to 100 - 10 = 90. Without a track or a mask,
// that part counts as 0.
void ProgressBar::PlaceFill(Engine::RectTransform& fill, float fraction) const
{
    const float width = _parent != nullptr ? _parent->rect().width : 0.0f;
    const float maskLeft = _mask != nullptr ? _mask->offsetMin().x : 0.0f;
    fill.SetOffsetMax({fraction * width - maskLeft, 0.0f});
}

// The inverse of PlaceFill, to be changed together with it: (90 + 10) / 200 gives back 0.5. A
// track without width reads as empty instead of dividing by zero.
float ProgressBar::ShownFraction(const Engine::RectTransform& fill) const
{
    const float width = _parent != nullptr ? _parent->rect().width : 0.0f;
    const float maskLeft = _mask != nullptr ? _mask->offsetMin().x : 0.0f;
    return width == 0.0f ? 0.0f : (fill.offsetMax().x + maskLeft) / width;
}

void ProgressBar::SetFillView(Engine::RectTransform* fill, float value, bool withAnimation)
{
    if (fill == nullptr)
        return;
    const float f = Fraction(value);
    // A running animation is stopped even if the new call is not animated, or the routine would
    // pull the edge away again on its next frame. There is one handle and one flag, both for the
    // main fill; the upgrade fills are passed in without animation.
    if (_animating && fill == _fill)
    {
        StopRoutine(_animation);
        _animating = false;
    }
    // On an inactive object the fill goes straight to its final place, even if animation was asked
    // for.
    if (withAnimation && gameObject().activeInHierarchy())
    {
        // Set before the start, because the routine itself clears the flag when it ends.
        _animating = true;
        _animation = StartRoutine(FillAnimation(fill, f));
        return;
    }
    PlaceFill(*fill, f);
}

Engine::Routine ProgressBar::FillAnimation(Engine::RectTransform* fill, float target)
{
    // The start is read back from the fill as shown, the mask's offset included, so an animation
    // that follows another one continues from where the bar stands.
    const float start = ShownFraction(*fill);
    float t = 0.0f;
    while (t < 1.0f)
    {
        // t is the share of the duration that has passed. With a duration of 1 second and frames
        // of 0.3 it runs 0.3, 0.6, 0.9, 1.2, and the cut to 1 below makes the last step land on
        // the target instead of past it.
        t += time().deltaTime() / _fillDuration;
        PlaceFill(*fill, start + std::min(t, 1.0f) * (target - start));
        co_await Engine::SkipFrame();
    }
    // A stopped routine does not get this far, which is why SetFillView clears the flag itself.
    _animating = false;
}

// Reads the shared fields without drawing, so that a derived bar can read its own references
// before the virtual UpdateView uses them.
void ProgressBar::LoadBar(const UI::LayoutFields& f)
{
    _minValue = f.Int("MinValue", _minValue);
    _maxValue = f.Int("MaxValue", _maxValue);
    // A share of the maximum, not a value: 0.5 with a maximum of 80 gives a _valueInt of 40. The
    // maximum therefore has to be read first.
    _value = f.Float("_value", _value);
    DefaultFormat = f.String("DefaultFormat", DefaultFormat);
    ValueText = f.Ref<Engine::Text>("ValueText");
    _parent = f.Ref<Engine::RectTransform>("_parent");
    _mask = f.Ref<Engine::RectTransform>("_mask");
    _fill = f.Ref<Engine::RectTransform>("_fill");
    _fillDuration = f.Float("FillDuration", _fillDuration);
    // The editor previews _value of the range.
    _valueInt = static_cast<int>(_value * static_cast<float>(_maxValue));
}

void ProgressBar::Load(const UI::LayoutFields& f)
{
    LoadBar(f);
    UpdateView(false);
}

// --- ParameterBar ---

void ParameterBar::SetValue(int value, bool withAnimation)
{
    _valueInt = value;
    UpdateView(withAnimation);
    // The upgrade fill jumps to the new value while the main fill may still be moving there, so
    // going from 40 to 50 shows the gain as the strip between them.
    SetFillView(_upgradeFill, static_cast<float>(value), false);
}

void ParameterBar::UpdateView(bool withAnimation)
{
    // The base class writes its own text, so the upgrade text has to come second to be the one
    // that stays.
    ProgressBar::UpdateView(withAnimation);
    WriteUpgradeText();
}

// The upgrade format receives the value as {0}, the upgrade as {1} and the maximum as {2}:
// \"{0}+{1}\" with 40 and 5 reads 40+5.
void ParameterBar::WriteUpgradeText()
{
    if (ValueText == nullptr)
        return;
    const std::string& format = _upgradeTextVisible ? _upgradeTextFormat : DefaultFormat;
    ValueText->SetText(Engine::TextFormat::Format(format, _valueInt, _upgradeValueInt, _maxValue));
}

// Changes the text alone; the upgrade fill is moved by SetValue.
void ParameterBar::SetUpgradeValue(int value)
{
    _upgradeValueInt = value;
    WriteUpgradeText();
}

void ParameterBar::SetMaxUpgradeValue(int value)
{
    _maxUpgradeValueInt = value;
    SetFillView(_maxUpgradeFill, static_cast<float>(value), false);
}

void ParameterBar::SetUpgradeTextActive(bool visible)
{
    _upgradeTextVisible = visible;
    WriteUpgradeText();
}

void ParameterBar::Load(const UI::LayoutFields& f)
{
    LoadBar(f);
    _upgradeValue = f.Float("_upgradeValue", _upgradeValue);
    _maxUpgradeValue = f.Float("_maxUpgradeValue", _maxUpgradeValue);
    _upgradeFill = f.Ref<Engine::RectTransform>("_upgradeFill");
    _maxUpgradeFill = f.Ref<Engine::RectTransform>("_maxUpgradeFill");
    _upgradeTextFormat = f.String("_upgradeTextFormat", _upgradeTextFormat);
    _upgradeTextVisible = f.Bool("_upgradeTextVisible", _upgradeTextVisible);
    UpdateView(false);
    // The two upgrade fields are shares of the maximum as well: 0.6 of 100 places the fill at 60.
    // UpdateView does not touch these fills, so they are placed here.
    SetFillView(_upgradeFill, _upgradeValue * static_cast<float>(_maxValue), false);
    SetFillView(_maxUpgradeFill, _maxUpgradeValue * static_cast<float>(_maxValue), false);
}

// --- CardsBar ---

void CardsBar::SetValues(const UI::IUiHero& hero)
{
    if (_levelText != nullptr)
        _levelText->SetText(std::to_string(hero.Level().Value()));
    const bool atMax = hero.IsMaxLevel();
    if (_backgroundImage != nullptr)
        _backgroundImage->SetSprite(atMax ? _maxLevelBackSprite : _defaultBackSprite);
    // A bar reused for a hero below the maximum shows its fill again.
    if (_fillImage != nullptr)
        _fillImage->SetEnabled(!atMax);
    // At the maximum level the card counts are not read; the fill image is already hidden and the
    // words take the place of the numbers.
    if (atMax)
    {
        SetText("Max level");
        return;
    }
    _valueInt = hero.Cards().Value();
    _maxValue = hero.NextEvolutionCardsCost().Value();
    // Writes the card count, so the evolution text can replace it only afterwards.
    UpdateView(false);
    if (_valueInt > _maxValue && hero.IsRarityUpgradeLevel())
        SetText("Evolution");
}

void CardsBar::Load(const UI::LayoutFields& f)
{
    LoadBar(f);
    _levelText = f.Ref<Engine::Text>("_levelText");
    _backgroundImage = f.Ref<Engine::Image>("_backgroundImage");
    _fillImage = f.Ref<Engine::Image>("_fillImage");
    _maxLevelBackSprite = f.Sprite("_maxLevelBackSprite");
    _defaultBackSprite = f.Sprite("_defaultBackSprite");
    UpdateView(false);
}

// --- RankBar ---

void RankBar::SetRank(int rank)
{
    if (_rankText != nullptr)
        _rankText->SetText(std::to_string(rank));
}

void RankBar::SetRating(int value, int maxValue, bool withAnimation)
{
    if (_ratingBar != nullptr)
        _ratingBar->SetValues(value, maxValue, withAnimation);
}

void RankBar::Load(const UI::LayoutFields& f)
{
    _ratingBar = f.Ref<ProgressBar>("RatingBar");
    _rankText = f.Ref<Engine::Text>("_rankText");
}

// --- UIHeroParameter ---

void UIHeroParameter::SetValue(int value, bool withAnimation)
{
    if (_parameterBar != nullptr)
        _parameterBar->SetValue(value, withAnimation);
}

// Belongs before an animated SetValue: the redraw it causes would stop the fill's motion.
void UIHeroParameter::SetMaxValue(int value)
{
    if (_parameterBar != nullptr)
        _parameterBar->SetMaxValue(value);
}

void UIHeroParameter::SetMinValue(int value)
{
    if (_parameterBar != nullptr)
        _parameterBar->SetMinValue(value);
}

void UIHeroParameter::SetUpgradeValue(int value)
{
    if (_parameterBar != nullptr)
        _parameterBar->SetUpgradeValue(value);
}

void UIHeroParameter::SetMaxUpgradeValue(int value)
{
    if (_parameterBar != nullptr)
        _parameterBar->SetMaxUpgradeValue(value);
}

void UIHeroParameter::SetUpgradeTextActive(bool visible)
{
    if (_parameterBar != nullptr)
        _parameterBar->SetUpgradeTextActive(visible);
}

// Pulses the icon to _targetScale and back, half of _scaleDuration each way: 0.25 seconds gives
// 0.125 out and 0.125 back.
void UIHeroParameter::ShowAnimation()
{
    if (_iconTransform == nullptr)
        return;
    Engine::Transform& icon = _iconTransform->transform();
    const float half = _scaleDuration * 0.5f;
    _tween.Kill(false);
    // A pulse cut short can leave the icon at an in-between scale, so the new one starts from full
    // size.
    icon.SetLocalScale(Engine::Vector3::one());
    _tween = Engine::Tweens::Scale(icon, _targetScale, half)
                 .OnComplete(
                     [ref = Engine::Ref<Engine::Transform>(&icon), half]
                     {
                         // The icon may be gone by the time the first half ends, so the callback
                         // holds a Ref and asks it again instead of keeping a plain pointer.
                         if (Engine::Transform* alive = ref.Get())
                             Engine::Tweens::Scale(*alive, 1.0f, half);
                     });
}

void UIHeroParameter::Load(const UI::LayoutFields& f)
{
    _parameterBar = f.Ref<ParameterBar>("_parameterBar");
    _iconTransform = f.Ref<Engine::RectTransform>("_iconTransform");
    _scaleDuration = f.Float("_scaleDuration", _scaleDuration);
    _targetScale = f.Float("_targetScale", _targetScale);
}

void LeaguePlayerPanel::Load(const UI::LayoutFields& f)
{
    _isBetween = f.Bool("IsBetween", _isBetween);
}

}  // namespace Ostrik
