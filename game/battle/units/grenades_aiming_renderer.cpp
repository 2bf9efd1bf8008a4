/*
 * Draws the predicted path of a grenade while its player aims. The controller's events and its
 * target offset switch the drawing on and off, and Update rebuilds the points each frame from the
 * player's position and the last offset. The path uses the same WallWalk as the flight, so both
 * bounce by the same rule.
 */
#include "game/battle/units/grenades_aiming_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/participant.h"

namespace Ostrik
{

namespace
{
constexpr float kMaxArcHeight = 5.0f;
constexpr float kCircleLift = 0.2f;
}  // namespace

// The handlers capture this, so OnDestroy has to disconnect them. Reset comes last, so the drawing
// starts hidden whatever the new subscription delivered.
void GrenadesAimingRenderer::Init(Participant& player)
{
    _player = &player;
    _grenadesController = player.GetComponent<GrenadesController>();
    _grenadesRef = _grenadesController;
    if (_grenadesController != nullptr)
    {
        _aimStart = _grenadesController->OnAimStart.Add(
            [this]
            {
                _isPathVisible = true;
                if (const auto& grenade = _grenadesController->SelectedGrenade();
                    grenade != nullptr && Circle != nullptr)
                    Circle->SetLocalScale({grenade->Radius, grenade->Radius, 1.0f});
            });
        _aimStop = _grenadesController->OnAimStop.Add([this] { Reset(); });
        _grenadesController->TargetPositionOffset()
            .Subscribe([this](Engine::Vector3 offset) { OnOffset(offset); })
            .AddTo(_disposables);
    }
    Reset();
}

void GrenadesAimingRenderer::OnDestroy()
{
    // The weak reference is asked first, because the controller may be destroyed earlier and the
    // raw pointer would then dangle.
    if (_grenadesRef)
    {
        _grenadesController->OnAimStart.Remove(_aimStart);
        _grenadesController->OnAimStop.Remove(_aimStop);
    }
    _disposables.Dispose();
}

void GrenadesAimingRenderer::SetShown(bool shown)
{
    if (Circle != nullptr)
        Circle->gameObject().SetActive(shown);
    if (Line != nullptr)
        Line->SetEnabled(shown);
}

void GrenadesAimingRenderer::Reset()
{
    _isPathVisible = false;
    SetShown(false);
    if (Circle != nullptr)
        Circle->SetLocalPosition(Engine::Vector3::zero());
    if (Line != nullptr)
        Line->SetPositionCount(0);
}

// A zero offset means there is nothing to aim at, so it hides the path even while aiming goes on.
void GrenadesAimingRenderer::OnOffset(Engine::Vector3 offset)
{
    const bool shown = !offset.IsZero();
    _isPathVisible = shown;
    SetShown(shown);
    _targetOffset = offset;
}

void GrenadesAimingRenderer::Update()
{
    Participant* player = _player.Get();
    if (player == nullptr || player->IsDied())
    {
        Engine::Destroy(&gameObject());
        return;
    }
    transform().SetPosition(player->transform().position());
    if (!_isPathVisible || _grenadesController == nullptr)
        return;
    transform().SetRotation(Engine::Quaternion::identity());
    const auto& grenade = _grenadesController->SelectedGrenade();
    if (grenade == nullptr || grenade->Id != EnumExtensions::GameDataId(GrenadeId::GRENADE))
        return;
    std::vector<Engine::Vector3> points = PathPoints(transform().position(), _targetOffset);
    // The circle reads the last point before the vector is moved into the line. PathPoints returns
    // at least one point, so back() is valid.
    if (Circle != nullptr)
        Circle->SetPosition(points.back() + Engine::Vector3(0.0f, kCircleLift, 0.0f));
    if (Line != nullptr)
        Line->SetPositions(std::move(points));
}

std::vector<Engine::Vector3> GrenadesAimingRenderer::PathPoints(Engine::Vector3 from, Engine::Vector3 offset)
{
    const float length = offset.magnitude();
    std::vector<Engine::Vector3> walk{{from.x, 0.0f, from.z}};
    const WallWalkResult result = WallWalk(Engine::Physics::Of(world()), walk.front(),
                                           {offset.x, 0.0f, offset.z}, length, _layers.WallMask, true);
    walk.insert(walk.end(), result.hits.begin(), result.hits.end());
    walk.push_back(result.end);

    // The control points lie at height h, so the arc peaks at 0.75 h: a length of 6 gives h = 3
    // and a peak of 2.25. From length 10 on, h stays at 5.
    const float h = std::min(length * 0.5f, kMaxArcHeight);
    std::vector<Engine::Vector3> points;
    float before = 0.0f;
    for (std::size_t k = 0; k + 1 < walk.size(); ++k)
    {
        const Engine::Vector3 a = walk[k], b = walk[k + 1];
        const float f = Engine::Vector3::Distance(a, b);
        // Keeps points at most half a unit apart: a leg of 2.3 gets 6. A leg of length 0 gets
        // none, so the division by n is never reached with zero.
        const int n = 2 * static_cast<int>(std::ceil(f));
        const Engine::Vector3 d = f > 1e-5f ? (b - a) / f : Engine::Vector3::zero();
        for (int i = 0; i < n; ++i)
        {
            const float along = f / static_cast<float>(n) * static_cast<float>(i);
            // Measured over the whole walk, so the arc continues through a bounce. With length 6
            // and a first leg of 2, the second leg starts at one third.
            const float s = length > 0.0f ? (before + along) / length : 0.0f;
            const float y =
                Bezier::CalculateBezierPoint(s, {0, 0, 0}, {0.3f, h, 0}, {0.7f, h, 0}, {1, 0, 0}).y;
            points.push_back({a.x + along * d.x, y, a.z + along * d.z});
        }
        before += f;
    }
    // Each leg stops short of its end, which the next leg adds as its own start; the final end is
    // added here.
    points.push_back(walk.back());
    return points;
}

}  // namespace Ostrik
