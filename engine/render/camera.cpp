/*
 * Keeps a list of enabled cameras for each world and converts points between world, viewport and
 * screen. OnEnable and OnDisable maintain the list that the static lookups read. Pixel sizes are
 * read from the world's Screen on each call, so a new resolution takes effect at once. Sees tests
 * boxes against planes that are kept between calls and worked out again only when something they
 * depend on has changed.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"

#include <algorithm>

namespace Engine
{

// Holds plain pointers it does not own, in the order of enabling; each camera has to take itself
// out before it dies.
class CameraRegistry
{
public:
    std::vector<Camera*> cameras;
};

namespace
{

CameraRegistry& Registry(World& world)
{
    return *world.Facility<CameraRegistry>();
}

}  // namespace

Screen& Screen::Of(World& world)
{
    return *world.Facility<Screen>();
}

void Screen::SetResolution(int width, int height)
{
    // At least one pixel each way, so aspect and ScreenToViewportPoint never divide by zero: (800,
    // 0) is stored as 800 by 1.
    _width = std::max(1, width);
    _height = std::max(1, height);
}

Camera::~Camera()
{
    // Covers a camera destroyed while still listed; erasing one that is not there does nothing.
    // The registry is null if the camera was never enabled.
    if (_registry)
        std::erase(_registry->cameras, this);
}

Camera* Camera::main(World& world)
{
    for (Camera* camera : Registry(world).cameras)
        if (camera->gameObject().CompareTag(MainCameraTag))
            return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras(World& world)
{
    return Registry(world).cameras;
}

const std::vector<Camera*>& Camera::enabledCameras(World& world)
{
    return Registry(world).cameras;
}

void Camera::OnEnable()
{
    _registry = world().Facility<CameraRegistry>();
    // A camera already listed keeps its place, and is never listed twice.
    if (std::find(_registry->cameras.begin(), _registry->cameras.end(), this) == _registry->cameras.end())
        _registry->cameras.push_back(this);
}

void Camera::OnDisable()
{
    if (_registry)
        std::erase(_registry->cameras, this);
}

int Camera::pixelWidth() const
{
    return Screen::Of(world()).width();
}

int Camera::pixelHeight() const
{
    return Screen::Of(world()).height();
}

float Camera::aspect() const
{
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

ViewVolume Camera::view() const
{
    ViewVolume v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = _fieldOfView;
    v.aspect = aspect();
    v.nearClip = _near;
    v.farClip = _far;
    return v;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    return view().WorldToViewport(world);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    // On a 1920 by 1080 screen (0.5, 0.5, 10) becomes (960, 540, 10): z is a distance and is not
    // scaled.
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
            screen.z};
}

const ViewVolume::Planes& Camera::Planes() const
{
    const Screen& screen = Screen::Of(world());
    KeptPlanes& k = _kept;
    // The aspect needs no test of its own, since width and height settle it. With planes stamped
    // 7, a transform last changed at 7 keeps them and one changed at 8 does not. Any new input to
    // view() has to be compared and stored here too.
    if (!k.known || transform().lastChange() > k.at || k.fieldOfView != _fieldOfView || k.nearClip != _near ||
        k.farClip != _far || k.width != screen.width() || k.height != screen.height())
    {
        k.planes = view().WorldPlanes();
        k.known = true;
        k.at = Transform::LatestChange();
        k.fieldOfView = _fieldOfView;
        k.nearClip = _near;
        k.farClip = _far;
        k.width = screen.width();
        k.height = screen.height();
    }
    return k.planes;
}

bool Camera::Sees(const Bounds& worldBounds) const
{
    return Planes().Meets(worldBounds);
}

}  // namespace Engine
