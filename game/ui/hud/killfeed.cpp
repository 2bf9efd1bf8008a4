/*
 * Shows rows for player deaths and moves each through a timed life. A CharacterDeathMessage makes
 * Killfeed spawn a pooled row and fill it; the row then runs its own chain, Show to Hide to Close,
 * through tween callbacks, and reports back with OnHide so that the feed forgets it. Since rows
 * are reused, whatever one life changes, such as names, colours, height and handlers, has to be
 * set again or guarded in the next.
 */
#include "game/ui/hud/killfeed.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/io/object_pool.h"
#include "engine/rx/message_broker.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/units/participant.h"
#include "game/battle/units/zombie.h"
#include "game/core/shared/broker_messages.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

// --- CharacterDeathView ---

void CharacterDeathView::Awake()
{
    // Measured at full height, before Hide has folded the row, so that Init can restore it on each
    // reuse.
    if (_rectTransform != nullptr)
        _height = _rectTransform->rect().height;
}

void CharacterDeathView::Init(const DeathInfo& deathInfo, bool isUserPlayer)
{
    Character* killer = deathInfo.SourceCharacter().Get();
    // A death with no killer character counts as the zone's, and so does one whose source is the
    // zone even if a character is credited. Casting a null source gives null, so a missing source
    // needs no test of its own here.
    const bool byZone = killer == nullptr ||
                        dynamic_cast<const BattleRoyaleZone::Source*>(deathInfo.Source().get()) != nullptr;
    const bool byZombie = dynamic_cast<Zombie*>(killer) != nullptr;
    if (_sourceName != nullptr)
    {
        // Set both ways, since a pooled row may come back with the name switched off by an earlier
        // zone or zombie death.
        _sourceName->gameObject().SetActive(!byZone && !byZombie);
        _sourceName->SetText(killer != nullptr && !byZone && !byZombie ? killer->Name() : std::string());
        _sourceName->SetColor(isUserPlayer ? _userSourceColor : _allSourceColor);
    }
    if (_targetName != nullptr)
    {
        Character* victim = deathInfo.Target().Get();
        _targetName->SetText(victim != nullptr ? victim->Name() : std::string());
        _targetName->SetColor(_allTargetColor);
    }
    if (_weaponIcon != nullptr)
        _weaponIcon->SetSprite(deathInfo.Source() != nullptr ? deathInfo.Source()->GrayscaleIcon() : nullptr);
    if (_rectTransform != nullptr)
        _rectTransform->SetSizeDelta({0.0f, _height});
    Show();
}

void CharacterDeathView::Show()
{
    _tween.Kill();
    _hiding = false;
    // With the default times a row left alone fades in for 1 s and stays 3 s, then Hide takes 1 s
    // to fade it and 0.3 s to fold it: 5.3 s in all. A missing canvas group is replaced by an
    // interval of equal length, so the timing holds.
    _tween = Engine::Tweens::Of(world()).CreateSequence();
    if (_canvasGroup != nullptr)
        _tween.Append(Engine::UiTweens::Fade(*_canvasGroup, 1.0f, _showAnimationTime));
    else
        _tween.AppendInterval(_showAnimationTime);
    _tween.AppendInterval(_lifeTime);
    _tween.AppendCallback([this] { Hide(); });
    _tween.SetLink(gameObject());
}

void CharacterDeathView::Hide()
{
    // Drops whatever Show still had pending, so a row pushed out early is not hidden a second time
    // by its own lifetime callback.
    _tween.Kill();
    _hiding = true;
    _tween = Engine::Tweens::Of(world()).CreateSequence();
    if (_canvasGroup != nullptr)
        _tween.Append(Engine::UiTweens::Fade(*_canvasGroup, 0.0f, _closeAnimationTime));
    else
        _tween.AppendInterval(_closeAnimationTime);
    if (_rectTransform != nullptr)
        _tween.Append(Engine::UiTweens::SizeDelta(*_rectTransform, {_rectTransform->sizeDelta().x, 0.0f},
                                                  _moveAnimationTime));
    else
        _tween.AppendInterval(_moveAnimationTime);
    _tween.AppendCallback([this] { Close(); });
    _tween.SetLink(gameObject());
}

void CharacterDeathView::Close()
{
    _tween.Kill();
    _hiding = false;
    // Listeners hear of the row after it has been despawned, so a handler should do little more
    // than drop its pointer to it.
    Engine::ObjectPool::Despawn(this);
    OnHide.Invoke(*this);
}

void CharacterDeathView::Load(const LayoutFields& f)
{
    _sourceName = f.Ref<Engine::Text>("_sourceName");
    _targetName = f.Ref<Engine::Text>("_targetName");
    _rectTransform = f.Ref<Engine::RectTransform>("_rectTransform");
    _canvasGroup = f.Ref<Engine::CanvasGroup>("_canvasGroup");
    _weaponIcon = f.Ref<Engine::Image>("_weaponIcon");
    _allSourceColor = f.ColorOf("_allSourceColor", _allSourceColor);
    _userSourceColor = f.ColorOf("_userSourceColor", _userSourceColor);
    _allTargetColor = f.ColorOf("_allTargetColor", _allTargetColor);
    _showAnimationTime = f.Float("_showAnimationTime", _showAnimationTime);
    _lifeTime = f.Float("_lifeTime", _lifeTime);
    _closeAnimationTime = f.Float("_closeAnimationTime", _closeAnimationTime);
    _moveAnimationTime = f.Float("_moveAnimationTime", _moveAnimationTime);
}

// --- Killfeed ---

void Killfeed::Init(Participant& userPlayer)
{
    _userPlayer = &userPlayer;
    Engine::MessageBroker::Of(world())
        .Receive<CharacterDeathMessage>()
        .Subscribe(
            [this](const CharacterDeathMessage& message)
            {
                // Deaths of characters that are not Participants leave no row.
                if (dynamic_cast<Participant*>(message.DeathInfo().Target().Get()) != nullptr)
                    OnDeath(message.DeathInfo());
            })
        .AddTo(_subscriptions);
}

void Killfeed::OnDeath(const DeathInfo& deathInfo)
{
    if (_template == nullptr)
        return;
    auto* row = Engine::ObjectPool::Spawn<CharacterDeathView>(*_template, transform());
    if (row == nullptr)
        return;
    Character* killer = deathInfo.SourceCharacter().Get();
    // The null test keeps a death without a killer from matching a user player reference that has
    // itself become null.
    row->Init(deathInfo, killer != nullptr && killer == _userPlayer.Get());
    _rows.push_back(row);
    std::erase_if(_handled,
                  [](const Engine::Ref<CharacterDeathView>& seen) { return seen.Get() == nullptr; });
    const bool handled =
        std::any_of(_handled.begin(), _handled.end(),
                    [row](const Engine::Ref<CharacterDeathView>& seen) { return seen.Get() == row; });
    if (!handled)
    {
        // A pooled row may already carry this feed's handler from an earlier life; adding it once
        // per object keeps handlers from piling up with each reuse.
        _handled.emplace_back(row);
        row->OnHide.Add([this](CharacterDeathView& closed)
                        { _rows.erase(std::remove(_rows.begin(), _rows.end(), &closed), _rows.end()); });
    }
    // Rows already on their way out count among the oldest and are hidden again from where they are.
    const int overflow = static_cast<int>(_rows.size()) - _maxOpacity;
    // With _maxOpacity at 4 and six rows, overflow is 2 and the first two are hidden; with three
    // rows it is -1, which max turns into an empty range. The copy keeps the loop independent of
    // _rows, which shrinks when a row closes.
    const std::vector<CharacterDeathView*> oldest(_rows.begin(), _rows.begin() + std::max(overflow, 0));
    for (CharacterDeathView* old : oldest)
        old->Hide();
}

void Killfeed::LateUpdate()
{
    // Off and on again: the column lays itself out anew while its rows change height.
    if (_rows.empty() || _layoutGroup == nullptr)
        return;
    _layoutGroup->SetEnabled(false);
    _layoutGroup->SetEnabled(true);
}

void Killfeed::OnDestroy()
{
    _subscriptions.Dispose();
}

void Killfeed::Load(const LayoutFields& f)
{
    _template = f.Template("_template");
    _layoutGroup = f.Ref<Engine::LayoutGroup>("_layoutGroup");
    _maxOpacity = f.Int("_maxOpacity", _maxOpacity);
}

}  // namespace Ostrik::UI
