/*
 * Works out where a renderer's box lies in the world, whether a camera sees it, and which material
 * each slot holds. Sprites and lines supply their own box through LocalBox, bounds() carries it
 * into world space, and IsVisible tests the result against the enabled cameras. `_materials` and
 * `_own` run in parallel, one flag per slot, so a change to the length of one must be made to the
 * other.
 */
#include "engine/render/renderer.h"

#include "engine/core/exceptions.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

#include <algorithm>

namespace Engine
{

bool Renderer::IsVisible() const
{
    if (!isActiveAndEnabled())
        return false;
    // Without a camera nothing is seen, whatever its bounds.
    const auto& cameras = Camera::enabledCameras(world());
    if (cameras.empty())
        return false;
    const Bounds box = bounds();
    return std::any_of(cameras.begin(), cameras.end(),
                       [&](const Camera* camera)
                       { return camera->isActiveAndEnabled() && camera->Sees(box); });
}

Bounds Renderer::bounds() const
{
    Bounds local = LocalBox();
    if (WorldSpaceBox())
        return local;
    // From the parent's kept pose and this transform's own: a renderer often moves under parents
    // that stand still (a spinning, bobbing pickup), and the box need not take the walk up the whole
    // chain that an exact world position does.
    const Transform& t = transform();
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    if (const Transform* parent = t.parent())
    {
        rotation = parent->rotation();
        scale = parent->lossyScale();
        // The offset is scaled, then turned, then moved: under an unrotated parent at (10, 0, 0)
        // with scale 2, a local (1, 0, 0) lands at (12, 0, 0). This has to come before the next
        // two lines, which mix this transform's own rotation and scale into the parent's.
        position = parent->position() + rotation * Vector3::Scale(scale, t.localPosition());
        rotation = rotation * t.localRotation();
        scale = Vector3::Scale(scale, t.localScale());
    }
    else
    {
        position = t.localPosition();
        rotation = t.localRotation();
        scale = t.localScale();
    }
    return local.Transformed(position, rotation, scale);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const
{
    return _materials.empty() ? nullptr : _materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (_materials.empty())
    {
        _materials.push_back(std::move(material));
        _own.push_back(false);
        return;
    }
    // Later slots keep their materials. Clearing the flag makes the next material() call copy the
    // new material instead of handing out the shared one for changes.
    _materials.front() = std::move(material);
    _own.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    _materials = std::move(materials);
    _own.assign(_materials.size(), false);
}

// Copies on first use, so `index` must be within `_materials`. The copy replaces the shared
// material in its slot, which means sharedMaterial() returns the copy from then on. The slot owns
// what the raw pointer refers to, so the pointer should not be kept past a later SetSharedMaterial
// or SetSharedMaterials.
Material* Renderer::Own(std::size_t index)
{
    auto& slot = _materials[index];
    if (!slot)
        return nullptr;
    if (!_own[index])
    {
        slot = std::make_shared<Material>(*slot);
        slot->SetName(slot->name() + " (Instance)");
        _own[index] = true;
    }
    return slot.get();
}

Material* Renderer::material()
{
    return _materials.empty() ? nullptr : Own(0);
}

std::vector<Material*> Renderer::materials()
{
    std::vector<Material*> out;
    out.reserve(_materials.size());
    // An empty slot gives a null entry, which keeps the result's indexes in step with the slots.
    for (std::size_t i = 0; i < _materials.size(); ++i)
        out.push_back(Own(i));
    return out;
}

bool Renderer::HasOwnMaterial(std::size_t index) const
{
    return index < _own.size() && _own[index];
}

Bounds SpriteRenderer::LocalBox() const
{
    if (!_sprite)
        return Bounds(Vector3::zero(), Vector3::zero());
    Vector2 size = _sprite->size();
    // Flat in z: a sprite of 200 by 100 pixels at 100 pixels per unit gives (2, 1, 0).
    return Bounds(Vector3::zero(), Vector3(size.x, size.y, 0.0f));
}

void LineRenderer::SetPositionCount(int count)
{
    // A negative count becomes zero here; cast directly to size_t it would turn into a huge size.
    _positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position)
{
    if (index < 0 || index >= positionCount())
        throw ArgumentOutOfRangeException("index");
    _positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= positionCount())
        throw ArgumentOutOfRangeException("index");
    return _positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetWidth(float start, float end)
{
    _startWidth = start;
    _endWidth = end;
}

void LineRenderer::SetColors(Color start, Color end)
{
    _startColor = start;
    _endColor = end;
}

Bounds LineRenderer::LocalBox() const
{
    if (_positions.empty())
        return Bounds(Vector3::zero(), Vector3::zero());
    // Starts at the first point, not at the origin, which would otherwise stretch the box of a
    // line lying elsewhere.
    Bounds box(_positions.front(), Vector3::zero());
    for (const auto& p : _positions)
        box.Encapsulate(p);
    // The wider end pads the box on all three axes, whichever way the line runs: widths 1 and 3
    // add 1.5 to each extent.
    float half = std::max(_startWidth, _endWidth) * 0.5f;
    box.extents += Vector3(half, half, half);
    return box;
}

}  // namespace Engine
