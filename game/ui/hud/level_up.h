#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/di/lifecycle.h"
#include "engine/math/animation_curve.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "engine/tween/sequence.h"
#include "game/battle/units/level_up_bonus.h"
#include "game/data/enums.h"
#include "game/data/id_enums.h"
#include "game/ui/kit/ui_task.h"

namespace Engine
{
class AudioSource;
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ostrik
{
class AudioService;
class LevelController;
class Participant;
class ProgressBar;
}  // namespace Ostrik

namespace Ostrik::UI
{

class IUiSound;
class LayoutFields;

// One level-up card: the bonus's name, picture and background, with a strip of decoy pictures that
// scrolls past before it settles.
class BonusCard final : public Engine::Component
{
public:
    struct BonusCardBackground
    {
        Data::LevelUpBonusColor Color = Data::LevelUpBonusColor::None;
        Engine::SpritePtr Sprite;
    };

    Engine::Event<const LevelUpBonusPtr&> OnSelect;

    // Completes when the card is filled in and its picture has loaded or failed to: a card whose
    // picture or background is missing still shows what it has.
    UiTask Prepare(const LevelUpBonusPtr& bonus, Participant& player);
    void Show();
    void Hide();
    const LevelUpBonusPtr& Bonus() const { return _bonus; }
    const std::string& IconAddress() const { return _iconAddress; }

    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    void FollowAmmo(Participant& player);
    void FillDecoys(const std::string& iconAddress);
    void Release();

    Engine::Text* _descriptionText = nullptr;
    Engine::Text* _countConsumablesText = nullptr;
    Engine::Button* _button = nullptr;
    Engine::Image* _background = nullptr;
    Engine::Image* _picture = nullptr;
    Engine::RectTransform* _imagesRect = nullptr;
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Text* _countField = nullptr;
    float _appearDelay = 0.0f;
    float _shuffleAnimationLength = 1.0f;
    float _appearAnimationLength = 0.5f;
    float _textAnimationLength = 0.3f;
    Engine::AnimationCurve _appearCurve;
    std::vector<BonusCardBackground> _cardBackgrounds;
    std::vector<Engine::SpritePtr> _spritesPool;
    std::vector<Engine::Image*> _fakeSkills;
    LevelUpBonusPtr _bonus;
    std::string _iconAddress;
    Engine::Sequence _tween;
    Engine::Disposables _count;
    Engine::Disposables _load;
    Engine::EventConnection _click = 0;
};

// The three cards of a level-up, one set at a time: a choice hides them and applies the bonus, and
// the level controller then offers its next set.
class LevelUpUi final : public Engine::Component, public Engine::Injectable<LevelUpUi>
{
public:
    // Real seconds the slot sound plays after the cards appear.
    static constexpr float SlotSoundSeconds = 1.3f;

    // The clips may be absent: no slot sound.
    void Construct(IUiSound* audioService, AudioService* clips)
    {
        _audioService = audioService;
        _clips = clips;
    }
    void Init(Participant& player);
    bool IsCardsShown() const { return _isCardsShown; }
    // The set shown has come in and waits for a pick.
    bool IsPickable() const { return _pickable; }
    const std::vector<BonusCard*>& Cards() const { return _cards; }
    Engine::AudioSource* SlotSound() const { return _audioSource.Get(); }

    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    void ShowCards(const LevelUpBonusSet& bonuses);
    void CardOnSelect(const LevelUpBonusPtr& bonus);
    Engine::Routine StopSlotSound(std::uint64_t set);
    void Play(SoundId sound);

    std::vector<BonusCard*> _cards;
    // The source may go before the widget; a late stop then finds nothing to touch.
    Engine::Ref<Engine::AudioSource> _audioSource;
    Engine::Ref<Participant> _player;
    bool _isCardsShown = false;
    // The set shown is ready for a pick, and the frame of the last pick.
    bool _pickable = false;
    int _pickFrame = -1;
    std::uint64_t _set = 0;
    IUiSound* _audioService = nullptr;
    AudioService* _clips = nullptr;
    Engine::Disposables _subscriptions;
    Engine::EventConnection _bonusesAdded = 0;
    std::vector<Engine::EventConnection> _selects;
};

// The in-battle level and the experience towards the next one; it stops with the user's death.
class LevelBar final : public Engine::Component
{
public:
    void Init(Participant& player);
    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    void OnLevelUp(int level);
    void Stop();

    ProgressBar* _progressBar = nullptr;
    Engine::Text* _levelText = nullptr;
    Engine::Ref<Participant> _player;
    Engine::Ref<LevelController> _levels;
    Engine::Disposables _expirienceSub;
    Engine::EventConnection _levelUp = 0;
    Engine::EventConnection _death = 0;
};

}  // namespace Ostrik::UI
