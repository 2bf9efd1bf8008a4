/*
 * Runs the screen shown while a battle loads: cells get their ready marks in random groups, then a
 * countdown runs, while a map lets the user press a drop point. Start builds the cells and chains
 * the group animations; the end of that chain marks the last cell and starts the countdown. At one
 * second left the map is locked and its point sent out, and at zero the screen reports itself
 * loaded. The starting drop point draws from the world's random stream, while the decoration and
 * the cell timing draw from the presentation one.
 */
#include "game/ui/battle_loading/battle_loading_screen.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/io/object_pool.h"
#include "engine/math/random.h"
#include "engine/services/vibration.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/battle/units/presentation_random.h"
#include "game/core/shared/coroutines.h"
#include "game/core/shared/game_loop_contracts.h"
#include "game/data/registry/game_data.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI::BattleLoading
{

namespace
{

Engine::Vector3 Hidden()
{
    return {PositionSelector::HiddenAt, PositionSelector::HiddenAt, 0.0f};
}

}  // namespace

// --- BattleLoadingCell ---

void BattleLoadingCell::Load(const LayoutFields& f)
{
    _readyBack = f.Ref<Engine::Image>("_readyBack");
    _readyDuration = f.Float("_readyDuration", _readyDuration);
    _startOffsetY = f.Float("_startOffsetY", _startOffsetY);
}

// Keeps the height the layout gave the mark, because Show moves the mark to its start offset and
// needs this value to bounce back to.
void BattleLoadingCell::Awake()
{
    if (_readyBack != nullptr)
        if (auto* rect = _readyBack->gameObject().GetComponent<Engine::RectTransform>())
            _finishPositionY = rect->anchoredPosition().y;
}

void BattleLoadingCell::HideReady()
{
    if (_readyBack != nullptr)
        _readyBack->gameObject().SetActive(false);
}

bool BattleLoadingCell::ReadyShown() const
{
    return _readyBack != nullptr && _readyBack->gameObject().activeSelf();
}

float BattleLoadingCell::ReadyAlpha() const
{
    return ReadyShown() ? _readyBack->color().a : 0.0f;
}

// The mark is activated, moved and made transparent at the call itself, not when the sequence
// plays. Start builds all its groups up front, so their marks wait active but unseen; ReadyShown
// is then already true, and ReadyAlpha tells how far the fade has come.
Engine::Sequence BattleLoadingCell::Show(float startDelay)
{
    Engine::Sequence sequence = Engine::Tweens::Of(world()).CreateSequence();
    // With no mark an empty sequence is still returned, so callers can insert it without a check.
    if (_readyBack == nullptr)
        return sequence.SetLink(gameObject());
    _readyBack->gameObject().SetActive(true);
    sequence.AppendInterval(startDelay);
    if (auto* rect = _readyBack->gameObject().GetComponent<Engine::RectTransform>())
    {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, _startOffsetY});
        sequence.Append(Engine::UiTweens::AnchorPosY(*rect, _finishPositionY, _readyDuration)
                            .SetEase(Engine::Ease::OutBounce));
    }
    _readyBack->SetAlpha(0.0f);
    // Inserted at zero rather than appended, so the fade runs beside the drop. It does not wait
    // for startDelay: a delay of 1 would hold back the drop but not the fade.
    sequence.Insert(0.0f,
                    Engine::UiTweens::Fade(*_readyBack, 1.0f, _readyDuration).SetEase(Engine::Ease::OutQuad));
    return sequence.SetLink(gameObject());
}

// --- PlayerPosition ---

void PlayerPosition::Load(const LayoutFields& f)
{
    _icon = f.Ref<Engine::Image>("_icon");
}

// Drops the marker in from double size while it fades in. Scale and alpha are set first, so a new
// press restarts the effect from the beginning.
void PlayerPosition::PlayAnimation()
{
    transform().SetLocalScale(Engine::Vector3(2.0f, 2.0f, 2.0f));
    auto sequence = Engine::Tweens::Of(world()).CreateSequence();
    sequence.Append(Engine::Tweens::Scale(transform(), 1.0f, 0.3f));
    if (_icon != nullptr)
    {
        _icon->SetAlpha(0.0f);
        sequence.Join(Engine::UiTweens::Fade(*_icon, 1.0f, 0.3f));
    }
    sequence.SetLink(gameObject());
}

// --- RandomSpawnCircle ---

void RandomSpawnCircle::Load(const LayoutFields& f)
{
    _icon = f.Ref<Engine::Image>("_icon");
    _lifeTime = f.Float("_lifeTime", _lifeTime);
}

// One life of a circle: it grows for 0.4 of _lifeTime, rests for 0.2 and shrinks for 0.4, so a
// life of 2 seconds splits into 0.8, 0.4 and 0.8. Scale and alpha are set at the start because a
// circle reused from the pool was left at zero for both.
void RandomSpawnCircle::Play()
{
    auto sequence = Engine::Tweens::Of(world()).CreateSequence();
    transform().SetLocalScale(Engine::Vector3(0.5f, 0.5f, 0.5f));
    sequence.Append(Engine::Tweens::Scale(transform(), 1.0f, 0.4f * _lifeTime));
    if (_icon != nullptr)
    {
        _icon->SetAlpha(0.0f);
        sequence.Join(Engine::UiTweens::Fade(*_icon, 1.0f, 0.4f * _lifeTime));
    }
    sequence.AppendInterval(0.2f * _lifeTime);
    sequence.Append(Engine::Tweens::Scale(transform(), 0.0f, 0.4f * _lifeTime));
    if (_icon != nullptr)
        sequence.Join(Engine::UiTweens::Fade(*_icon, 0.0f, 0.4f * _lifeTime));
    Engine::GameObject* self = &gameObject();
    // Last in the chain, so the circle goes back to the pool only once it has shrunk away.
    sequence.AppendCallback([self] { Engine::ObjectPool::Despawn(self); });
    sequence.SetLink(gameObject());
}

// --- PositionSelector ---

void PositionSelector::Load(const LayoutFields& f)
{
    _circle = f.Template("_circle");
    _playerPosition = f.Ref<PlayerPosition>("_playerPosition");
    _minSpawnDelay = f.Float("_minSpawnDelay", _minSpawnDelay);
    _maxSpawnDelay = f.Float("_maxSpawnDelay", _maxSpawnDelay);
    _maxSpawnPositions = f.Int("_maxSpawnPositions", _maxSpawnPositions);
}

void PositionSelector::Construct(ITutorialService* tutorialService, IUiSound* audioService)
{
    _tutorialService = tutorialService;
    _audioService = audioService;
    // Set before the check below, so an object that is still inactive here gets its Appear from
    // OnEnable later, while one enabled earlier gets it now.
    _constructed = true;
    // A scene's objects wake before its context injects them: what enabling does waits for this.
    if (gameObject().activeInHierarchy() && enabled())
        Appear();
}

void PositionSelector::Awake()
{
    _rectTransform = gameObject().GetComponent<Engine::RectTransform>();
}

void PositionSelector::OnEnable()
{
    if (_constructed)
        Appear();
}

void PositionSelector::Appear()
{
    // This return comes before any draw, so an active tutorial takes no numbers from the match's
    // stream.
    if (_tutorialService != nullptr && _tutorialService->IsActive())
    {
        // The tutorial leaves the choice to the battle until the user presses.
        HideMarker();
        return;
    }
    // The point decides where the user drops, so it comes from the match's seeded stream.
    auto& random = world().random();
    // The point is kept as a fraction of the map's size, from the rectangle's local origin: x =
    // 0.25 on a map 400 wide puts the marker at 100. Both numbers are drawn even without a
    // rectangle, so the stream advances equally. OnPositionSelect is not raised, as the user chose
    // nothing.
    const float x = random.Range(-RandomReach, RandomReach);
    const float y = random.Range(-RandomReach, RandomReach);
    _spawnPosition = {x, y};
    if (_rectTransform != nullptr)
    {
        const Engine::Vector2 size = _rectTransform->size();
        PlaceMarker({x * size.x, y * size.y});
    }
}

// Forgets the point as well as the marker; enabling again goes through Appear, which draws a new
// one outside the tutorial.
void PositionSelector::OnDisable()
{
    HideMarker();
    _spawnPosition = {0.0f, 0.0f};
}

void PositionSelector::OnPointerDown(const Engine::PointerEventData& eventData)
{
    // Presses count only between StartAnimation and StopAnimation, so the point cannot change once
    // it was reported.
    if (!_canChangeSpawnPosition || _rectTransform == nullptr)
        return;
    // In the map's own units, so the point is the same at any canvas scale.
    Engine::Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_rectTransform, eventData.position,
                                                                          local))
        return;
    const Engine::Vector2 size = _rectTransform->size();
    // Guards the division below against a rectangle that has no area yet.
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;
    // Stored before the event is raised: in debug mode the listening screen reads SpawnPosition
    // during that very call. A press at (50, -100) on a 400 by 400 map is stored as (0.125,
    // -0.25).
    _spawnPosition = {local.x / size.x, local.y / size.y};
    OnPositionSelect.Invoke();
    PlaceMarker(local);
    if (_audioService != nullptr)
        _audioService->Play(SoundId::Menu_Spawnpoint);
}

void PositionSelector::PlaceMarker(Engine::Vector2 local)
{
    if (_playerPosition == nullptr)
        return;
    // Goes through world space, so the marker need not be a child of the map.
    _playerPosition->transform().SetPosition(
        transform().TransformPoint(Engine::Vector3(local.x, local.y, 0.0f)));
    _playerPosition->PlayAnimation();
}

// Moves the marker away instead of deactivating it, so PlaceMarker only has to set a position to
// bring it back.
void PositionSelector::HideMarker()
{
    if (_playerPosition != nullptr)
        _playerPosition->transform().SetPosition(Hidden());
}

// Opens the map to presses even when there is no circle template. The handle check keeps a second
// call from running two spawning loops at once.
void PositionSelector::StartAnimation()
{
    _canChangeSpawnPosition = true;
    if (_circle != nullptr && !_spawnAnimation)
        _spawnAnimation = StartRoutine(SpawnCircles());
}

// Locks the choice and ends the spawning. Circles already on the map finish by their own sequence,
// and the cleared handle lets StartAnimation start again.
void PositionSelector::StopAnimation()
{
    _canChangeSpawnPosition = false;
    if (_spawnAnimation)
    {
        StopRoutine(_spawnAnimation);
        _spawnAnimation = {};
    }
}

// Spawns bursts of circles without end until StopAnimation stops the routine. It dereferences
// _circle unchecked, relying on StartAnimation having tested it.
Engine::Routine PositionSelector::SpawnCircles()
{
    const Engine::Vector2 size = _rectTransform != nullptr ? _rectTransform->size() : Engine::Vector2();
    const float reachX = size.x / 2.0f;
    const float reachY = size.y / 2.0f;
    // Only for show: the match's stream is left alone.
    auto& random = PresentationRandom(world());
    for (;;)
    {
        // The limit is drawn anew at each check. Its low end is 1, so the first circle always
        // comes, and every further one needs a fresh draw above the number already spawned, which
        // makes large bursts rarer. The inner max keeps the range valid when the layout gives zero
        // or less.
        for (int spawned = 0; spawned < random.Range(1, std::max(1, _maxSpawnPositions) + 1); ++spawned)
        {
            const float x = random.Range(-reachX, reachX);
            const float y = random.Range(-reachY, reachY);
            if (auto* circle = Engine::ObjectPool::Spawn<RandomSpawnCircle>(*_circle, transform()))
            {
                circle->transform().SetLocalPosition({x, y, 0.0f});
                circle->Play();
            }
        }
        co_await Engine::Wait(random.Range(_minSpawnDelay, _maxSpawnDelay));
    }
}

// --- BattleLoadingScreen ---

void BattleLoadingScreen::Load(const LayoutFields& f)
{
    _timerText = f.Ref<Engine::Text>("_timerText");
    _cell = f.Template("_cell");
    _cellsParent = f.Ref<Engine::RectTransform>("_cellsParent");
    _minCellsGroupSize = f.Int("_minCellsGroupSize", _minCellsGroupSize);
    _maxCellsGroupSize = f.Int("_maxCellsGroupSize", _maxCellsGroupSize);
    _minCellDelay = f.Float("_minCellDelay", _minCellDelay);
    _maxCellDelay = f.Float("_maxCellDelay", _maxCellDelay);
    _minDelayToShowGroup = f.Float("_minDelayToShowGroup", _minDelayToShowGroup);
    _maxDelayToShowGroup = f.Float("_maxDelayToShowGroup", _maxDelayToShowGroup);
    _positionSelector = f.Ref<PositionSelector>("_positionSelector");
    _audioListener = f.Ref<Engine::AudioListener>("_audioListener");
}

void BattleLoadingScreen::Construct(ITutorialService* tutorialService, IUiGameData* gameDataService,
                                    IUiSound* audioService, Engine::IVibration* vibration)
{
    _tutorialService = tutorialService;
    _gameDataService = gameDataService;
    _audioService = audioService;
    _vibration = vibration;
}

// One cell more than there are bots: 9 bots give 10 cells, and zero or a negative count still
// gives one.
int BattleLoadingScreen::CellsCount(int botsCount)
{
    return std::max(botsCount, 0) + 1;
}

// Splits count into random sizes that add up to exactly count; zero or less gives no groups.
std::vector<int> BattleLoadingScreen::Groups(Engine::Random& random, int count, int minSize, int maxSize)
{
    std::vector<int> groups;
    // Equal or crossed bounds still make progress: a group is at least one cell.
    const int upper = std::max(maxSize, minSize + 1);
    for (int remaining = count; remaining > 0;)
    {
        // The last group is cut to what remains: for a count of 9, draws of 3, 2, 3 and 3 give 3,
        // 2, 3 and 1.
        const int size = std::min(std::max(random.Range(minSize, upper), 1), remaining);
        groups.push_back(size);
        remaining -= size;
    }
    return groups;
}

// The division is between whole numbers, so the pause is one of the two ends, never between them.
// With sizes from 2 to 5 the span is 3: a group of 2 gets minDelay, a group of 3 or more gets
// maxDelay.
float BattleLoadingScreen::GroupPause(int size, int minSize, int maxSize, float minDelay, float maxDelay)
{
    const int span = maxSize - minSize;
    // No span: every group is as large as groups get.
    const float t = span > 0 ? static_cast<float>(std::clamp(size / span, 0, 1)) : 1.0f;
    return minDelay + (maxDelay - minDelay) * t;
}

void BattleLoadingScreen::Start()
{
    std::shared_ptr<const Data::GameData> data =
        _gameDataService != nullptr ? _gameDataService->GD().Value() : nullptr;
    // Without game data the count falls back to no bots, which leaves a single cell.
    _battleLoadingCellsCount = CellsCount(data != nullptr ? data->BattleRoyaleConfig().botsCount : 0);
    if (_positionSelector != nullptr)
        _selectConnection = _positionSelector->OnPositionSelect.Add([this] { OnPositionSelected(); });
    Engine::Transform* parent = _cellsParent != nullptr ? &_cellsParent->transform() : &transform();
    for (int i = 0; i < _battleLoadingCellsCount && _cell != nullptr; ++i)
    {
        Engine::GameObject* made = _cell->Build(gameObject().scene(), parent);
        // A built object without the cell component is not kept, so the list can be shorter than
        // _battleLoadingCellsCount; the code below goes by the list.
        if (auto* cell = made != nullptr ? made->GetComponent<BattleLoadingCell>() : nullptr)
            _battleLoadingCells.push_back(cell);
    }
    // The row is laid out once: its cells never change size, and a live layout would be measured
    // again every frame while the ready marks move.
    if (_cellsParent != nullptr)
        if (auto* row = _cellsParent->gameObject().GetComponent<Engine::LayoutGroup>())
        {
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_cellsParent);
            row->SetEnabled(false);
        }
    _sceneConnection = world().sceneManager().sceneLoaded.Add(
        [this](Engine::Scene& scene, Engine::LoadSceneMode)
        {
            // The battle scene brings its own listener.
            if (scene.name() == ScenesService::BattleSceneName)
                DisableSoundListener();
        });
    if (_timerText != nullptr)
        _timerText->gameObject().SetActive(false);
    // Has to come before the sequences are built: Show activates the marks at once, and hiding
    // them afterwards would leave the animations running on inactive objects.
    for (BattleLoadingCell* cell : _battleLoadingCells)
        cell->HideReady();

    Engine::Sequence cells = Engine::Tweens::Of(world()).CreateSequence();
    int index = 0;
    // The last cell is held back for the end of the chain: 10 cells give 9 to group. The outer max
    // covers an empty list.
    const int grouped = std::max(static_cast<int>(_battleLoadingCells.size()) - 1, 0);
    for (const int size :
         Groups(PresentationRandom(world()), grouped, _minCellsGroupSize, _maxCellsGroupSize))
    {
        // Appended, so a group starts only after the one before it and its pause are over. Groups
        // of 3, 2, 3 and 1 begin at cells 0, 3, 5 and 8.
        cells.Append(ShowCellsAnimation(index, size));
        cells.AppendInterval(GroupPause(size, _minCellsGroupSize, _maxCellsGroupSize, _minDelayToShowGroup,
                                        _maxDelayToShowGroup));
        index += size;
    }
    cells.SetLink(gameObject())
        .OnComplete(
            [this]
            {
                if (!_battleLoadingCells.empty())
                    _battleLoadingCells.back()->Show(0.0f);
                StartRoutine(Countdown());
            });
    // The map opens right away, so the user can choose during the whole reveal and not just during
    // the countdown.
    if (_positionSelector != nullptr)
        _positionSelector->StartAnimation();
}

// Both listeners capture this screen, so they must go before it does. A zero connection means
// Start never made it.
void BattleLoadingScreen::OnDestroy()
{
    if (_positionSelector != nullptr && _selectConnection != 0)
        _positionSelector->OnPositionSelect.Remove(_selectConnection);
    if (_sceneConnection != 0)
        world().sceneManager().sceneLoaded.Remove(_sceneConnection);
}

// The caller keeps cellIndex + countToAnimate within the list, as there is no bounds check here;
// Start does so because its groups add up to one less than the list's size.
Engine::Sequence BattleLoadingScreen::ShowCellsAnimation(int cellIndex, int countToAnimate)
{
    Engine::Sequence sequence = Engine::Tweens::Of(world()).CreateSequence();
    auto& random = PresentationRandom(world());
    for (int i = 0; i < countToAnimate; ++i)
    {
        // A fresh step for each cell: the starts do not add up.
        const float at = static_cast<float>(i) * random.Range(_minCellDelay, _maxCellDelay);
        // A later cell may start first: with steps of 0.3 for the second cell and 0.1 for the
        // third, they start at 0.3 and 0.2.
        sequence.Insert(at, _battleLoadingCells[static_cast<std::size_t>(cellIndex + i)]->Show(0.0f));
    }
    return sequence;
}

void BattleLoadingScreen::ShowTimer(int value)
{
    _timerValue = value;
    if (_timerText != nullptr)
    {
        _timerText->gameObject().SetActive(true);
        _timerText->SetText(std::to_string(value));
    }
}

// From 3, for example, it shows 3, 2, 1 and 0 a second apart, with a sound at each number but 0.
// The point goes out as 1 appears, and the loaded report follows at 0, one second later.
Engine::Routine BattleLoadingScreen::Countdown()
{
    int number = START_TIMER_VALUE;
    ShowTimer(number);
    for (;;)
    {
        if (number <= 0)
        {
            ReportLoaded();
            co_return;
        }
        if (_audioService != nullptr)
            _audioService->Play(SoundId::Menu_timer);
        co_await Engine::Wait(1.0f);
        --number;
        ShowTimer(number);
        if (number == 1)
        {
            // No vibration if a debug press has already sent the point.
            if (_vibration != nullptr && !_pointReported)
                _vibration->Vibrate(VibrationMilliseconds);
            ReportPoint();
        }
    }
}

void BattleLoadingScreen::ReportPoint()
{
    if (_pointReported)
        return;
    // Set before the command runs, so a subscriber that leads back here cannot send a second
    // point.
    _pointReported = true;
    // The map is locked before the point is read. Without a selector the default vector is sent.
    if (_positionSelector != nullptr)
        _positionSelector->StopAnimation();
    _oneSecondLeft.Execute(_positionSelector != nullptr ? _positionSelector->SpawnPosition()
                                                        : Engine::Vector2());
}

// In debug mode both a press and the countdown can get here; the flag lets only the first one
// through.
void BattleLoadingScreen::ReportLoaded()
{
    if (_loadedReported)
        return;
    _loadedReported = true;
    _loaded.Execute(Engine::Unit{});
}

// In debug mode the first press ends the wait. Loaded is reported through SkipFrame, so the point
// goes out ahead of it; a countdown that is still running later finds both flags set and reports
// nothing more.
void BattleLoadingScreen::OnPositionSelected()
{
    if (!_isDebug || _pointReported)
        return;
    ReportPoint();
    StartRoutine(Coroutines::SkipFrame([this] { ReportLoaded(); }));
}

void BattleLoadingScreen::SetDebug()
{
    _isDebug = true;
    DisableSoundListener();
}

// Called for debug mode and again when the battle scene loads; repeating it changes nothing.
void BattleLoadingScreen::DisableSoundListener()
{
    if (_audioListener != nullptr)
        _audioListener->SetEnabled(false);
}

bool BattleLoadingScreen::SoundListenerOn() const
{
    return _audioListener != nullptr && _audioListener->enabled();
}

}  // namespace Ostrik::UI::BattleLoading

// Explicit instantiation: the members of Injectable for this class, and for the screen below, are
// generated in this translation unit.
template class Engine::Injectable<Ostrik::UI::BattleLoading::PositionSelector>;
template class Engine::Injectable<Ostrik::UI::BattleLoading::BattleLoadingScreen>;
