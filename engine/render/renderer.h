#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

#include <memory>
#include <vector>

namespace Engine
{

// Something drawn: shown while enabled on an active object, with its materials and its box.
// Shared materials belong to content; `material()` / `materials()` hand out this renderer's own
// copies, made on first use, so changes never reach the shared ones or other renderers.
class Renderer : public Component
{
public:
    // Seen by an enabled camera: shown, and its world box meets a camera's view.
    bool IsVisible() const;

    // The box in world space.
    Bounds bounds() const;
    const Bounds& localBounds() const noexcept { return _localBounds; }
    void SetLocalBounds(const Bounds& bounds) { _localBounds = bounds; }

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const noexcept { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of the first material (null without materials).
    Material* material();
    std::vector<Material*> materials();
    bool HasOwnMaterial(std::size_t index) const;

protected:
    // Box in the object's own space; sprites and lines work theirs out.
    virtual Bounds LocalBox() const { return _localBounds; }
    // Lines drawn in world space are not moved by their object.
    virtual bool WorldSpaceBox() const { return false; }

private:
    Material* Own(std::size_t index);

    Bounds _localBounds{Vector3::zero(), Vector3::one()};
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _own;
};

class MeshRenderer : public Renderer
{
};

class SkinnedMeshRenderer : public Renderer
{
};

// Draws particles; kept apart so the ones that dissolve with a body can leave them out.
class ParticleSystemRenderer : public Renderer
{
};

class SpriteRenderer : public Renderer
{
public:
    const SpritePtr& sprite() const noexcept { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    // Tint and alpha, apart from the material.
    Color color() const noexcept { return _color; }
    void SetColor(Color color) { _color = color; }

protected:
    Bounds LocalBox() const override;

private:
    SpritePtr _sprite;
    Color _color = Color::white();
};

// A polyline through its points, in the object's space or in world space.
class LineRenderer : public Renderer
{
public:
    int positionCount() const noexcept { return static_cast<int>(_positions.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);  // ArgumentOutOfRangeException outside the points
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    const std::vector<Vector3>& positions() const noexcept { return _positions; }

    bool useWorldSpace() const noexcept { return _useWorldSpace; }
    void SetUseWorldSpace(bool value) { _useWorldSpace = value; }
    bool loop() const noexcept { return _loop; }
    void SetLoop(bool value) { _loop = value; }
    float startWidth() const noexcept { return _startWidth; }
    float endWidth() const noexcept { return _endWidth; }
    void SetWidth(float start, float end);
    Color startColor() const noexcept { return _startColor; }
    Color endColor() const noexcept { return _endColor; }
    void SetColors(Color start, Color end);

protected:
    Bounds LocalBox() const override;
    bool WorldSpaceBox() const override { return _useWorldSpace; }

private:
    std::vector<Vector3> _positions;
    bool _useWorldSpace = true;
    bool _loop = false;
    float _startWidth = 1.0f;
    float _endWidth = 1.0f;
    Color _startColor = Color::white();
    Color _endColor = Color::white();
};

// Projects a picture on the ground; content sets its size, the game reads it.
class DecalProjector : public Component
{
public:
    Vector3 size() const noexcept { return _size; }
    void SetSize(Vector3 size) { _size = size; }
    const std::shared_ptr<Material>& material() const noexcept { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

private:
    Vector3 _size = Vector3::one();
    std::shared_ptr<Material> _material;
};

}  // namespace Engine
