/*
 * Runs the level-up choice and the level display of a battle. LevelUpUi takes a set of bonuses
 * from the level controller, has each card prepare itself, shows the cards together once their
 * pictures have loaded or failed, and hands the tapped bonus back to the controller. Its flags and
 * set number decide whether a new set, a tap or a late callback still counts. LevelBar works apart
 * from this, following the same controller's experience and level until the player dies.
 */
#include "game/ui/hud/level_up.h"

#include <cmath>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/battle/match/level_up_bonuses.h"
#include "game/battle/units/level_controller.h"
#include "game/battle/units/participant.h"
#include "game/battle/units/presentation_random.h"
#include "game/battle/units/range_weapon.h"
#include "game/battle/units/weapon_controller.h"
#include "game/core/platform/asset_loader.h"
#include "game/core/platform/audio_service.h"
#include "game/core/shared/list_extensions.h"
#include "game/data/documents.h"
#include "game/ui/kit/progress_bar.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

// --- BonusCard ---

UiTask BonusCard::Prepare(const LevelUpBonusPtr& bonus, Participant& player)
{
    // Gives back the previous picture and drops its load before anything new is set, so an old
    // picture cannot arrive on the refilled card.
    Release();
    _bonus = bonus;
    _count.Clear();
    if (_descriptionText != nullptr)
        _descriptionText->SetText(bonus != nullptr ? bonus->Name() : std::string());
    if (_countField != nullptr)
        _countField->SetText(std::string());
    // An ammo bonus shows a live count and a grenade bonus a fixed one, for example "+2" for a
    // count of 2; other kinds leave the field blank as cleared above.
    if (bonus != nullptr && bonus->Kind() == LevelUpBonusKind::AmmoBonus)
        FollowAmmo(player);
    else if (const auto* grenades = dynamic_cast<const GreanadeBonus*>(bonus.get());
             grenades != nullptr && _countField != nullptr)
        _countField->SetText("+" + std::to_string(grenades->Count()));
    if (_background != nullptr && bonus != nullptr)
        for (const BonusCardBackground& entry : _cardBackgrounds)
            if (entry.Color == bonus->CardBackgroundColor())
            {
                _background->SetSprite(entry.Sprite);
                break;
            }
    if (_countConsumablesText != nullptr)
        _countConsumablesText->SetText(std::string());
    // The start of the entrance: Show slides the card from -400 up to 0 and the picture strip from
    // 0 down to -830, so both must be back here before each showing.
    if (_rectTransform != nullptr)
        _rectTransform->SetAnchoredPosition({0.0f, -400.0f});
    if (_imagesRect != nullptr)
        _imagesRect->SetAnchoredPosition({0.0f, 0.0f});
    if (_descriptionText != nullptr)
        _descriptionText->SetAlpha(0.0f);

    UiTask ready;
    // Stored before the load begins, so Release can give the address back even while the picture
    // is still on its way.
    _iconAddress = bonus != nullptr ? bonus->IconAddress() : std::string();
    _load.Clear();
    AssetLoader::LoadSprite(world(), _iconAddress)
        .Subscribe(
            [this, ready](const Engine::SpritePtr& icon) mutable
            {
                if (_picture != nullptr)
                    _picture->SetSprite(icon);
                FillDecoys(icon != nullptr ? icon->address : _iconAddress);
                ready.Complete();
            },
            [this, ready](std::exception_ptr) mutable
            {
                // Shown with what it has: a missing picture must not hold up the cards.
                FillDecoys(_iconAddress);
                ready.Complete();
            })
        .AddTo(_load);
    return ready;
}

// Keeps the count in step with the weapon held while the card is up: a weapon with 30 initial ammo
// reads "+30", and no weapon blanks the field. The subscription lives in _count, which Prepare and
// Hide clear, so a card reused for another bonus is not overwritten.
void BonusCard::FollowAmmo(Participant& player)
{
    WeaponController* weapons = player.WeaponController();
    if (weapons == nullptr)
        return;
    weapons->RangeWeapon()
        .Subscribe(
            [this](const std::shared_ptr<Ostrik::RangeWeapon>& weapon)
            {
                if (_countField != nullptr)
                    _countField->SetText(weapon != nullptr
                                             ? "+" + std::to_string(weapon->Data().InitialAmmo())
                                             : std::string());
            })
        .AddTo(_count);
}

void BonusCard::FillDecoys(const std::string& iconAddress)
{
    // The card's own picture is left out so that the strip does not show the answer as a decoy.
    // The rest are shuffled once and dealt in order, so no pool entry is used twice: six sprites
    // with one match leave five candidates, and four images take the first four.
    std::vector<Engine::SpritePtr> decoys;
    for (const auto& sprite : _spritesPool)
        if (sprite != nullptr && sprite->address != iconAddress)
            decoys.push_back(sprite);
    decoys = ListExtensions::Randomize(std::move(decoys), PresentationRandom(world()).NextUInt());
    // Too few decoys leave the last images as they are.
    for (std::size_t i = 0; i < _fakeSkills.size() && i < decoys.size(); ++i)
        if (_fakeSkills[i] != nullptr)
            _fakeSkills[i]->SetSprite(decoys[i]);
}

void BonusCard::Show()
{
    gameObject().SetActive(true);
    _tween.Kill();
    _tween = Engine::Tweens::Of(world()).CreateSequence();
    _tween.AppendInterval(_appearDelay);
    if (_rectTransform != nullptr)
    {
        auto slide = Engine::UiTweens::AnchorPosY(*_rectTransform, 0.0f, _appearAnimationLength);
        // An empty curve leaves the tween's own ease in place. The curve is copied into the
        // lambda, so the tween does not read the card's field later.
        if (_appearCurve.length() > 0)
            slide.SetEase([curve = _appearCurve](float t) { return curve.Evaluate(t); });
        _tween.Append(slide);
    }
    // Inserted at the delay, the strip starts together with the slide instead of after it. With
    // the default lengths the card is in place after 0.5 s, halfway through the strip's 1 s
    // scroll.
    if (_imagesRect != nullptr)
        _tween.Insert(_appearDelay,
                      Engine::UiTweens::AnchorPosY(*_imagesRect, -830.0f, _shuffleAnimationLength));
    if (_descriptionText != nullptr)
        _tween.Append(Engine::UiTweens::Fade(*_descriptionText, 1.0f, _textAnimationLength));
    else
        _tween.AppendInterval(_textAnimationLength);
    // Starts from 0 explicitly, because Prepare resets the alpha of the description but not of
    // this field.
    if (_countField != nullptr)
        _tween.Join(Engine::UiTweens::Fade(*_countField, 1.0f, _textAnimationLength).From(0.0f));
    _tween.SetLink(gameObject());
}

void BonusCard::Hide()
{
    // The tween and the ammo subscription end first, so neither goes on changing a card that is
    // out of sight.
    _tween.Kill();
    _count.Clear();
    gameObject().SetActive(false);
    Release();
}

void BonusCard::Release()
{
    // Dropping the subscription first means a load that finishes later finds no callback to set
    // its picture.
    _load.Clear();
    // Once: a hidden card has nothing left to give back when it goes.
    if (!_iconAddress.empty())
        AssetLoader::Release(world(), _iconAddress);
    _iconAddress.clear();
}

void BonusCard::OnDestroy()
{
    Release();
    _count.Dispose();
    if (_button != nullptr && _click != 0)
        _button->onClick.Remove(_click);
}

void BonusCard::Load(const LayoutFields& f)
{
    _descriptionText = f.Ref<Engine::Text>("_descriptionText");
    _countConsumablesText = f.Ref<Engine::Text>("_countConsumablesText");
    _button = f.Ref<Engine::Button>("_button");
    _background = f.Ref<Engine::Image>("_background");
    _picture = f.Ref<Engine::Image>("_picture");
    _imagesRect = f.Ref<Engine::RectTransform>("_imagesRect");
    // Taken from the card's own object, not from a layout field like the others.
    _rectTransform = GetComponent<Engine::RectTransform>();
    _countField = f.Ref<Engine::Text>("_countField");
    _appearDelay = f.Float("_appearDelay", _appearDelay);
    _shuffleAnimationLength = f.Float("_shuffleAnimationLength", _shuffleAnimationLength);
    _appearAnimationLength = f.Float("_appearAnimationLength", _appearAnimationLength);
    _textAnimationLength = f.Float("_textAnimationLength", _textAnimationLength);
    _appearCurve = f.Curve("_appearCurve", _appearCurve);
    // One background per card colour, as the editor lists them.
    for (int color = 0; color <= static_cast<int>(Data::LevelUpBonusColor::Gray); ++color)
    {
        const std::string key = "_cardBackground" + std::to_string(color);
        if (f.Has(key))
            _cardBackgrounds.push_back({static_cast<Data::LevelUpBonusColor>(color), f.Sprite(key)});
    }
    // Reading stops at the first missing number: with keys 0, 1 and 3, the sprite under 3 is not
    // loaded.
    for (int i = 0; f.Has("_spritesPool" + std::to_string(i)); ++i)
        _spritesPool.push_back(f.Sprite("_spritesPool" + std::to_string(i)));
    _fakeSkills = f.Refs<Engine::Image>("_fakeSkills");
    // The lambda reads _bonus at the moment of the click, so this one connection serves every
    // bonus the card is given later.
    if (_button != nullptr)
        _click = _button->onClick.Add([this] { OnSelect.Invoke(_bonus); });
}

// --- LevelUpUi ---

void LevelUpUi::Init(Participant& player)
{
    if (Engine::AudioSource* source = _audioSource.Get(); source != nullptr && _clips != nullptr)
        source->SetClip(_clips->GetClip(SoundId::BattleUI_skillslot));
    _player = &player;
    if (LevelController* levels = player.LevelController)
    {
        _bonusesAdded = levels->OnBonusesAdded.Add([this](const LevelUpBonusSet& set) { ShowCards(set); });
        // The first value delivered is skipped, so the level-up sound waits for a change after it.
        levels->Level()
            .Skip(1)
            .Subscribe([this](int) { Play(SoundId::BattleUI_LevelUp); })
            .AddTo(_subscriptions);
    }
    // Connections are stored in card order; OnDestroy pairs them with the cards by index, so the
    // two lists must stay parallel.
    for (BonusCard* card : _cards)
        _selects.push_back(card->OnSelect.Add([this](const LevelUpBonusPtr& bonus) { CardOnSelect(bonus); }));
}

void LevelUpUi::ShowCards(const LevelUpBonusSet& bonuses)
{
    // The set stays at the head of the queue and comes back after the current choice.
    if (_isCardsShown)
        return;
    Participant* player = _player.Get();
    if (player == nullptr)
        return;
    // Raised before any picture has loaded, so a further set that arrives during loading is turned
    // away as well.
    _isCardsShown = true;
    // Callbacks and the sound routine carry this number and compare it with _set, which is how
    // they find out that a newer set has taken over.
    const std::uint64_t set = ++_set;
    auto waiting = std::make_shared<int>(0);
    std::vector<UiTask> tasks;
    for (std::size_t i = 0; i < _cards.size() && i < bonuses.size(); ++i)
        tasks.push_back(_cards[i]->Prepare(bonuses[i], *player));
    *waiting = static_cast<int>(tasks.size());
    // Runs once per prepared card, and the last one shows them all: with three cards the counter
    // goes 3, 2, 1, 0. It is shared by the callbacks and filled in before they subscribe, so a
    // task that completes at once cannot end the count early. A failed task counts too, or the
    // cards would never appear.
    const auto ready = [this, set, waiting]
    {
        if (--*waiting != 0 || set != _set || !_isCardsShown)
            return;
        if (Engine::AudioSource* source = _audioSource.Get())
            source->Play();
        for (BonusCard* card : _cards)
            card->Show();
        _pickable = true;
        StartRoutine(StopSlotSound(set));
    };
    for (UiTask& task : tasks)
        task.AsObservable().Subscribe([ready](Engine::Unit) { ready(); },
                                      [ready](std::exception_ptr) { ready(); });
}

// If a pick is made 0.5 s after the cards appear and the next set follows, this routine wakes at
// 1.3 s, sees a different number and leaves the new sound playing.
Engine::Routine LevelUpUi::StopSlotSound(std::uint64_t set)
{
    co_await Engine::WaitRealtime(SlotSoundSeconds);
    // The routine ends with this widget, and a later set's sound is that set's own to stop.
    if (Engine::AudioSource* source = _audioSource.Get(); source != nullptr && set == _set)
        source->Stop();
}

void LevelUpUi::CardOnSelect(const LevelUpBonusPtr& bonus)
{
    // A second card tapped in the same frame finds the pick made, even when the next set is already
    // on its way into the same cards.
    const int frame = time().frameCount();
    if (!_pickable || frame == _pickFrame)
        return;
    _pickFrame = frame;
    _pickable = false;
    Play(SoundId::BattleUI_SkillTap);
    for (BonusCard* card : _cards)
        card->Hide();
    // The hiding and the flags come before SelectBonus because the controller may offer its next
    // set from inside that call. ShowCards would refuse it while this flag is up, and hiding the
    // cards afterwards would undo their new preparation.
    _isCardsShown = false;
    if (Engine::AudioSource* source = _audioSource.Get())
        source->Stop();
    if (Participant* player = _player.Get(); player != nullptr && player->LevelController != nullptr)
        player->LevelController->SelectBonus(bonus);
}

void LevelUpUi::Play(SoundId sound)
{
    if (_audioService != nullptr)
        _audioService->Play(sound);
}

void LevelUpUi::OnDestroy()
{
    _subscriptions.Dispose();
    // The player may be gone before this widget, and a zero connection means that Init found no
    // level controller.
    if (Participant* player = _player.Get();
        player != nullptr && player->LevelController != nullptr && _bonusesAdded != 0)
        player->LevelController->OnBonusesAdded.Remove(_bonusesAdded);
    for (std::size_t i = 0; i < _selects.size() && i < _cards.size(); ++i)
        _cards[i]->OnSelect.Remove(_selects[i]);
}

void LevelUpUi::Load(const LayoutFields& f)
{
    _cards = f.Refs<BonusCard>("_cards");
    _audioSource = f.Ref<Engine::AudioSource>("_audioSource");
    // The slot sound repeats until it is stopped, either by a pick or by StopSlotSound.
    if (Engine::AudioSource* source = _audioSource.Get())
        source->SetLoop(true);
    // Cards stay inactive until their first Show.
    for (BonusCard* card : _cards)
        card->gameObject().SetActive(false);
}

// --- LevelBar ---

void LevelBar::Init(Participant& player)
{
    _player = &player;
    LevelController* levels = player.LevelController;
    if (levels == nullptr)
        return;
    _levels = levels;
    levels->Experience()
        .Subscribe(
            [this](float experience)
            {
                // Whole points are shown, rounded down: 37.8 reads as 37, so the bar does not
                // claim a point before it is earned.
                if (_progressBar != nullptr)
                    _progressBar->SetValue(static_cast<int>(std::floor(experience)), true);
            })
        .AddTo(_expirienceSub);
    _levelUp = levels->OnLevelUp.Add([this](Participant&, int level) { OnLevelUp(level); });
    _death = player.OnDeath.Add([this](const DeathInfo&) { Stop(); });
    // Called by hand once, since the event reports later level-ups and the bar needs its text and
    // range for the current level at the start.
    OnLevelUp(levels->Level().Value());
}

void LevelBar::OnLevelUp(int level)
{
    LevelController* levels = _levels.Get();
    if (levels == nullptr)
        return;
    if (_levelText != nullptr)
        _levelText->SetText(std::to_string(level));
    // A new level can bring a new requirement, so value and maximum are set together; the
    // experience subscription changes the value alone.
    if (_progressBar != nullptr)
        _progressBar->SetValues(static_cast<int>(std::floor(levels->Experience().Value())),
                                levels->ExperiencePerLevel(), true);
}

// Reached from the player's death and again from OnDestroy. Zeroing the connections makes the
// second call skip the removals, and the weak references cover a player or controller that has
// already gone. On death the handler removes itself while OnDeath is still being raised.
void LevelBar::Stop()
{
    _expirienceSub.Clear();
    if (LevelController* levels = _levels.Get(); levels != nullptr && _levelUp != 0)
        levels->OnLevelUp.Remove(_levelUp);
    if (Participant* player = _player.Get(); player != nullptr && _death != 0)
        player->OnDeath.Remove(_death);
    _levelUp = 0;
    _death = 0;
}

void LevelBar::OnDestroy()
{
    Stop();
    _expirienceSub.Dispose();
}

void LevelBar::Load(const LayoutFields& f)
{
    _progressBar = f.Ref<ProgressBar>("_progressBar");
    _levelText = f.Ref<Engine::Text>("_levelText");
}

}  // namespace Ostrik::UI
