#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/di/lifecycle.h"
#include "engine/math/vector2.h"
#include "engine/rx/reactive_command.h"
#include "engine/tween/sequence.h"
#include "engine/ui/pointer_events.h"
#include "game/core/loop/scenes_service.h"

namespace Engine
{
class AudioListener;
class GameObject;
class Image;
class IVibration;
class Random;
class RectTransform;
class Template;
class Text;
}  // namespace Engine

namespace Ostrik
{
class ITutorialService;
}

namespace Ostrik::UI
{
class IUiGameData;
class IUiSound;
class LayoutFields;
}  // namespace Ostrik::UI

namespace Ostrik::UI::BattleLoading
{

// One participant's cell: its ready mark drops in when the participant is ready.
class BattleLoadingCell final : public Engine::Component
{
public:
    void Load(const LayoutFields& f);
    void Awake() override;

    void HideReady();
    Engine::Sequence Show(float startDelay);
    // The ready mark is up (it may still be fading in), and how opaque it is.
    bool ReadyShown() const;
    float ReadyAlpha() const;

private:
    Engine::Image* _readyBack = nullptr;
    float _readyDuration = 0.3f;
    float _startOffsetY = 50.0f;
    float _finishPositionY = 0.0f;
};

// The drop-point marker on the map.
class PlayerPosition final : public Engine::Component
{
public:
    void Load(const LayoutFields& f);
    void PlayAnimation();

private:
    Engine::Image* _icon = nullptr;
};

// A circle that flashes at a random place of the map while the point may still change.
class RandomSpawnCircle final : public Engine::Component
{
public:
    void Load(const LayoutFields& f);
    // Taken from the pool: in, a pause, out, and back to the pool.
    void Play();

private:
    Engine::Image* _icon = nullptr;
    float _lifeTime = 1.0f;
};

// The map that takes the user's press of a drop point.
class PositionSelector final : public Engine::Component,
                               public Engine::IPointerDownHandler,
                               public Engine::Injectable<PositionSelector>
{
public:
    // Where the marker waits out of sight.
    static constexpr float HiddenAt = 9999.0f;
    // How far from the centre, in fractions of the map, a drawn point may lie.
    static constexpr float RandomReach = 0.4f;

    void Load(const LayoutFields& f);
    void Construct(ITutorialService* tutorialService, IUiSound* audioService);

    // Raised after every accepted press.
    Engine::Event<> OnPositionSelect;
    // The drop point: its offset from the map's centre in fractions of the map's width and height;
    // (0, 0) for none chosen.
    Engine::Vector2 SpawnPosition() const noexcept { return _spawnPosition; }
    void SetSpawnPosition(Engine::Vector2 position) { _spawnPosition = position; }
    bool CanChangeSpawnPosition() const noexcept { return _canChangeSpawnPosition; }

    void StartAnimation();
    void StopAnimation();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const Engine::PointerEventData& eventData) override;

private:
    // Enabled with its services: a drawn point and the marker on it, or none during the tutorial.
    void Appear();
    Engine::Routine SpawnCircles();
    // `local`: a point in the map's own units from its pivot.
    void PlaceMarker(Engine::Vector2 local);
    void HideMarker();

    std::shared_ptr<const Engine::Template> _circle;
    PlayerPosition* _playerPosition = nullptr;
    Engine::RectTransform* _rectTransform = nullptr;
    float _minSpawnDelay = 0.1f;
    float _maxSpawnDelay = 0.3f;
    int _maxSpawnPositions = 3;
    Engine::Vector2 _spawnPosition;
    Engine::RoutineHandle _spawnAnimation;
    bool _canChangeSpawnPosition = false;
    bool _constructed = false;
    ITutorialService* _tutorialService = nullptr;
    IUiSound* _audioService = nullptr;
};

// The content of the battle loading scene: one cell per participant, ready in groups, then a
// countdown from 3; the drop point is reported with one second left and "loaded" at zero, each once.
class BattleLoadingScreen final : public Engine::Component,
                                  public IBattleLoadingScreen,
                                  public Engine::Injectable<BattleLoadingScreen>
{
public:
    static constexpr int START_TIMER_VALUE = 3;
    static constexpr int VibrationMilliseconds = 100;

    void Load(const LayoutFields& f);
    void Construct(ITutorialService* tutorialService, IUiGameData* gameDataService, IUiSound* audioService,
                   Engine::IVibration* vibration);

    Engine::Observable<Engine::Vector2> OneSecondLeft() const override { return _oneSecondLeft; }
    Engine::Observable<Engine::Unit> Loaded() const override { return _loaded; }
    void SetDebug() override;
    void DisableSoundListener();
    bool SoundListenerOn() const;
    bool IsDebug() const noexcept { return _isDebug; }

    const std::vector<BattleLoadingCell*>& Cells() const noexcept { return _battleLoadingCells; }
    PositionSelector* Selector() const noexcept { return _positionSelector; }
    // The number shown, or -1 while hidden.
    int TimerValue() const noexcept { return _timerValue; }

    // One cell per participant: the bots and the user, at least the user's.
    static int CellsCount(int botsCount);
    // The sizes of the groups of cells that become ready together, for `count` cells: each drawn
    // from `minSize` up to `maxSize` (excluded), at least one, cut to what is left.
    static std::vector<int> Groups(Engine::Random& random, int count, int minSize, int maxSize);
    // The pause after a group: the short one for small groups, the long one for groups of the span
    // of sizes or more.
    static float GroupPause(int size, int minSize, int maxSize, float minDelay, float maxDelay);

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Sequence ShowCellsAnimation(int cellIndex, int countToAnimate);
    Engine::Routine Countdown();
    void ReportPoint();
    void ReportLoaded();
    void OnPositionSelected();
    void ShowTimer(int value);

    Engine::Text* _timerText = nullptr;
    std::shared_ptr<const Engine::Template> _cell;
    Engine::RectTransform* _cellsParent = nullptr;
    int _minCellsGroupSize = 2;
    int _maxCellsGroupSize = 5;
    float _minCellDelay = 0.1f;
    float _maxCellDelay = 0.2f;
    float _minDelayToShowGroup = 0.5f;
    float _maxDelayToShowGroup = 1.5f;
    PositionSelector* _positionSelector = nullptr;
    Engine::AudioListener* _audioListener = nullptr;
    std::vector<BattleLoadingCell*> _battleLoadingCells;
    int _battleLoadingCellsCount = 0;
    int _timerValue = -1;
    bool _isDebug = false;
    // Each notification goes out once, whoever asks first: the countdown or a press in debug mode.
    bool _pointReported = false;
    bool _loadedReported = false;
    Engine::EventConnection _selectConnection = 0;
    Engine::EventConnection _sceneConnection = 0;
    Engine::ReactiveCommand<Engine::Vector2> _oneSecondLeft;
    Engine::ReactiveCommand<Engine::Unit> _loaded;
    ITutorialService* _tutorialService = nullptr;
    IUiGameData* _gameDataService = nullptr;
    IUiSound* _audioService = nullptr;
    Engine::IVibration* _vibration = nullptr;
};

}  // namespace Ostrik::UI::BattleLoading
