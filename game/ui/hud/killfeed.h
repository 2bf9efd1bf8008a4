#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/math/color.h"
#include "engine/rx/disposable.h"
#include "engine/tween/sequence.h"

namespace Engine
{
class CanvasGroup;
class Image;
class LayoutGroup;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ostrik
{
class DeathInfo;
class Participant;
}  // namespace Ostrik

namespace Ostrik::UI
{

class LayoutFields;

// One kill-feed row: killer, weapon and victim. It fades in, stays, fades out and folds its height
// away so the rows below move up, then goes back to its pool.
class CharacterDeathView final : public Engine::Component
{
public:
    Engine::Event<CharacterDeathView&> OnHide;

    void Init(const DeathInfo& deathInfo, bool isUserPlayer);
    void Show();
    void Hide();
    void Close();
    bool IsHiding() const { return _hiding; }
    float Height() const { return _height; }

    void Awake() override;
    void Load(const LayoutFields& f);

private:
    Engine::Text* _sourceName = nullptr;
    Engine::Text* _targetName = nullptr;
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::Image* _weaponIcon = nullptr;
    Engine::Color _allSourceColor = Engine::Color::white();
    Engine::Color _userSourceColor = Engine::Color::white();
    Engine::Color _allTargetColor = Engine::Color::white();
    float _showAnimationTime = 1.0f;
    float _lifeTime = 3.0f;
    float _closeAnimationTime = 1.0f;
    float _moveAnimationTime = 0.3f;
    float _height = 0.0f;
    bool _hiding = false;
    Engine::Sequence _tween;
};

// The column of rows naming every player death; the newest few stay, older ones are pushed out.
class Killfeed final : public Engine::Component
{
public:
    void Init(Participant& userPlayer);
    // The rows on screen, oldest first, those being pushed out included.
    const std::vector<CharacterDeathView*>& Rows() const { return _rows; }

    void LateUpdate() override;
    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    void OnDeath(const DeathInfo& deathInfo);

    std::shared_ptr<const Engine::Template> _template;
    Engine::LayoutGroup* _layoutGroup = nullptr;
    int _maxOpacity = 4;
    // Weak, so that a row made later at the address of a destroyed one is not taken for it.
    std::vector<Engine::Ref<CharacterDeathView>> _handled;
    std::vector<CharacterDeathView*> _rows;
    Engine::Ref<Participant> _userPlayer;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik::UI
