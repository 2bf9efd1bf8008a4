#pragma once

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/view_volume.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine
{

class CameraRegistry;

// A perspective camera drawing the whole screen. Enabled cameras on active objects are the
// ones renderers are seen by.
class Camera : public Component
{
public:
    static constexpr std::string_view MainCameraTag = "MainCamera";

    ~Camera() override;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main(World& world);
    // Enabled cameras in the order they were enabled.
    static std::vector<Camera*> allCameras(World& world);
    // The same list, without a copy: for reading at once, before any camera is enabled or disabled.
    static const std::vector<Camera*>& enabledCameras(World& world);

    float fieldOfView() const noexcept { return _fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float nearClipPlane() const noexcept { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float farClipPlane() const noexcept { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Viewport: (0, 0) bottom left to (1, 1) top right; screen: pixels. z is the distance in
    // front of the camera, negative behind it.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;

    ViewVolume view() const;
    // True when the world box meets this camera's view.
    bool Sees(const Bounds& worldBounds) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The view's planes as last worked out, good while the camera's chain of transforms, its lens
    // and the screen are as they were then: every renderer's visibility test reads them.
    struct KeptPlanes
    {
        bool known = false;
        std::uint64_t at = 0;
        float fieldOfView = 0.0f;
        float nearClip = 0.0f;
        float farClip = 0.0f;
        int width = 0;
        int height = 0;
        ViewVolume::Planes planes;
    };
    const ViewVolume::Planes& Planes() const;

    mutable KeptPlanes _kept;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    std::shared_ptr<CameraRegistry> _registry;
};

}  // namespace Engine
