#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/di/lifecycle.h"
#include "engine/io/object_pool.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/rx/disposable.h"
#include "engine/tween/sequence.h"

namespace Engine
{
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Ostrik
{
class BattlePlayers;
class BattleRoyaleZone;
class Participant;
}  // namespace Ostrik

namespace Ostrik::UI
{

class LayoutFields;

// The announcements in the middle of the screen: the zone, the players left, the user's multi-kills.
class SystemNotifications final : public Engine::Component, public Engine::Injectable<SystemNotifications>
{
public:
    // Either may be absent: a scene without a zone, a HUD without a battle.
    void Construct(BattlePlayers* battlePlayers, BattleRoyaleZone* battleRoyale)
    {
        _battlePlayers = battlePlayers;
        _battleRoyale = battleRoyale;
    }
    void Init(Participant& player);
    void ShowNotification(const std::string& text);

    // The announcement of a number of players left, of a combo of kills; empty for none.
    static std::string PlayersLeftText(int count);
    static std::string ComboText(int count);

    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    Engine::Transform* _textNotificationsParent = nullptr;
    std::shared_ptr<const Engine::Template> _template;
    float _showDuration = 0.0f;
    float _hideDuration = 0.0f;
    float _moveDistance = 0.0f;
    float _lifeTime = 0.0f;
    BattleRoyaleZone* _battleRoyale = nullptr;
    BattlePlayers* _battlePlayers = nullptr;
    Engine::Disposables _subscriptions;
};

// A short text that pops up over the user's player, rises and shrinks away, then goes back to its
// pool; the player's death ends it at once.
class BubbleNotification final : public Engine::Component, public Engine::IPoolable
{
public:
    BubbleNotification* Init(Participant& player, const std::string& text, Engine::Color color);
    void ShowAnimation();
    void StopAnimation();
    bool IsShowing() const { return _sequence.IsActive(); }
    Engine::Text* Text() const { return _text; }
    Engine::Vector3 RestScale() const { return _restScale; }

    void Awake() override;
    void OnDespawn() override;
    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    void Unsubscribe();

    Engine::Text* _text = nullptr;
    float _durationUp = 1.0f;
    float _scaleDuration = 0.4f;
    float _finishScaleDuration = 0.5f;
    float _moveDistance = 25.0f;
    float _maxSizeText = 1.1f;
    float _delayBeforeHide = 0.0f;
    Engine::Vector3 _restScale{1.0f, 1.0f, 1.0f};
    Engine::Sequence _sequence;
    Engine::Ref<Participant> _player;
    Engine::EventConnection _death = 0;
};

// The texts over the user's own player: level-ups, passive bonuses, pickups, running out of ammo.
class PlayerTextNotifications final : public Engine::Component
{
public:
    void Init(Participant& player);
    BubbleNotification* SpawnBubbleNotification(const std::string& text, Engine::Color color,
                                                Engine::Transform& parent);
    bool IsInitialized() const { return _player.Get() != nullptr; }

    // "+1 grenade", "+3 grenades".
    static std::string GrenadesText(int added);

    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    void Show(const std::string& text, Engine::Color color);

    std::vector<Engine::Transform*> _textNotificationsParents;
    std::shared_ptr<const Engine::Template> _bubbleNotification;
    Engine::Color _levelUpColor = Engine::Color::white();
    Engine::Color _bonusAppliedColor = Engine::Color::white();
    Engine::Color _noAmmoColor = Engine::Color::white();
    Engine::Color _weaponCollectedColor = Engine::Color::white();
    Engine::Ref<Participant> _player;
    int _grenades = 0;
    bool _zeroAmmoSeen = false;
    Engine::Disposables _subscriptions;
    // Handlers on the player's controllers, removed while their owners are still there.
    Engine::Disposables _handlers;
};

// The full-screen flash when the user's player is hit.
class DamageFadePanel final : public Engine::Component
{
public:
    void Init(Participant& player);
    void ShowEffect();
    bool IsFlashing() const { return _sequence.IsActive(); }

    void Start() override;
    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    Engine::Image* _damageImage = nullptr;
    float _durationOn = 0.0f;
    float _durationOff = 0.0f;
    Engine::Sequence _sequence;
    Engine::Disposables _handlers;
};

}  // namespace Ostrik::UI
