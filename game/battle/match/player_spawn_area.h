#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/battle/units/layers.h"

namespace Ostrik
{

// The rectangle on the ground the user may drop into, centred on the object: `width` along world x,
// `height` along world z.
class PlayerSpawnArea final : public Engine::Component
{
public:
    static constexpr int Candidates = 100;
    static constexpr float FreeRadius = 1.0f;
    static constexpr float NavMeshDistance = 0.1f;
    static constexpr float CandidateStep = 0.5f;
    static constexpr float FallbackDistance = 50.0f;

    void Construct(Layers layers) { _layers = layers; }
    // Scene content.
    void SetSize(float width, float height)
    {
        _width = width;
        _height = height;
    }
    float Width() const noexcept { return _width; }
    float Height() const noexcept { return _height; }

    // A free place near the drop point, given in the area's own coordinates (-0.5 .. 0.5 on each
    // axis), or anywhere in the area for a zero point.
    Engine::Vector3 GetSpawnPosition(Engine::Vector2 position);

private:
    bool IsFree(Engine::Vector3 point);
    Engine::Vector3 RandomGroundDirection();

    float _width = 0.0f;
    float _height = 0.0f;
    Layers _layers;
};

}  // namespace Ostrik
