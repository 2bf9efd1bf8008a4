/*
 * Places a root canvas in the world so that its units map to display pixels, and converts points
 * between screen, canvas and world. Place sets position, rotation and scale: flat over the screen
 * for an overlay, or filling the view at the plane distance for a camera. Setters place the canvas
 * straight away, while RefreshIfChanged compares the stored placement with the current one to
 * catch a changed display, camera or parent. A nested canvas is not placed itself; it only
 * refreshes its rectangles. The helpers at the end look up a rectangle's root canvas for the
 * conversions.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine
{

void Canvas::Awake()
{
    // Until this has run, Place does nothing, so setters called earlier only store their value.
    _rect = &EnsureRect(gameObject());
    Refresh();
}

void Canvas::OnEnable()
{
    UiSystem::Of(world()).Register(*this);
    Refresh();
}

void Canvas::OnDisable()
{
    UiSystem::Of(world()).Unregister(*this);
}

void Canvas::OnDestroy()
{
    UiSystem::Of(world()).Unregister(*this);
    if (_rect != nullptr && _rect->_rootCanvas == this)
        _rect->_rootCanvas = nullptr;
}

void Canvas::SetRenderMode(RenderMode mode)
{
    _renderMode = mode;
    Refresh();
}

void Canvas::SetWorldCamera(Camera* camera)
{
    _camera = camera;
    Refresh();
}

void Canvas::SetPlaneDistance(float distance)
{
    _planeDistance = distance;
    Refresh();
}

float Canvas::scaleFactor() const
{
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled())
        return scaler->ScaleFactorFor(renderingDisplaySize());
    return _scaleFactor;
}

void Canvas::SetScaleFactor(float factor)
{
    // Kept above 0, since the conversions divide by it.
    _scaleFactor = factor > 0.0f ? factor : 1.0f;
    Refresh();
}

bool Canvas::isRootCanvas() const
{
    GameObject* parent = gameObject().parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas* Canvas::rootCanvas()
{
    Canvas* root = this;
    for (GameObject* at = gameObject().parent(); at != nullptr; at = at->parent())
        if (auto* c = at->GetComponent<Canvas>())
            root = c;
    return root;
}

bool Canvas::drawsAsOverlay() const
{
    if (_renderMode == RenderMode::ScreenSpaceOverlay)
        return true;
    const Camera* camera = _camera.Get();
    // A missing or disabled camera falls back to overlay. Code that finds this false may therefore
    // use the camera without a null check.
    return camera == nullptr || !camera->isActiveAndEnabled();
}

Vector2 Canvas::renderingDisplaySize() const
{
    if (!drawsAsOverlay())
    {
        const Camera* camera = _camera.Get();
        return {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
    }
    Screen& screen = Screen::Of(const_cast<World&>(world()));
    return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

Vector2 Canvas::canvasSize() const
{
    return renderingDisplaySize() / scaleFactor();
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const
{
    // Canvas points count from the centre: at 1920 x 1080 and scale 2, the corner (1920, 1080)
    // becomes (480, 270).
    return (screen - renderingDisplaySize() * 0.5f) / scaleFactor();
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const
{
    return canvasPoint * scaleFactor() + renderingDisplaySize() * 0.5f;
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const
{
    const Vector2 local = ScreenToCanvas(screen);
    return transform().TransformPoint({local.x, local.y, 0.0f});
}

Vector2 Canvas::WorldToScreen(Vector3 worldPoint) const
{
    // Drops the depth: the point goes straight onto the canvas plane, without the camera's
    // perspective.
    const Vector3 local = transform().InverseTransformPoint(worldPoint);
    return CanvasToScreen({local.x, local.y});
}

bool Canvas::Placement::Same(const Placement& other) const
{
    // Exact comparison, so even a tiny camera move counts. The plane distance is not part of it
    // because its setter refreshes by itself.
    return root == other.root && overlay == other.overlay && scale == other.scale &&
           ExactlyEqual(display, other.display) && ExactlyEqual(eye, other.eye) &&
           eyeRotation.x == other.eyeRotation.x && eyeRotation.y == other.eyeRotation.y &&
           eyeRotation.z == other.eyeRotation.z && eyeRotation.w == other.eyeRotation.w &&
           fieldOfView == other.fieldOfView;
}

Canvas::Placement Canvas::CurrentPlacement() const
{
    Placement now;
    now.root = isRootCanvas();
    // The other fields keep their defaults, so a canvas that stays nested does not count as
    // changed.
    if (!now.root)
        return now;
    now.overlay = drawsAsOverlay();
    now.scale = scaleFactor();
    now.display = renderingDisplaySize();
    if (!now.overlay)
    {
        const Camera& camera = *_camera.Get();
        now.eye = camera.transform().position();
        now.eyeRotation = camera.transform().rotation();
        now.fieldOfView = camera.fieldOfView();
    }
    return now;
}

void Canvas::RefreshIfChanged()
{
    if (_rect == nullptr)
        return;
    const Placement now = CurrentPlacement();
    if (_placed && _placed->Same(now))
        return;
    // The rectangles below depend on the root's size only; a camera that moved moves the root alone.
    const bool sized = _placed && _placed->root == now.root && _placed->overlay == now.overlay &&
                       _placed->scale == now.scale && ExactlyEqual(_placed->display, now.display);
    Place(!sized);
}

void Canvas::Refresh()
{
    Place(true);
}

void Canvas::Place(bool subtree)
{
    if (_rect == nullptr)
        return;
    _placed = CurrentPlacement();
    if (!isRootCanvas())
    {
        if (_rect->_rootCanvas == this)
            _rect->_rootCanvas = nullptr;
        _rect->RefreshSubtree();
        return;
    }
    _rect->_rootCanvas = this;
    const float scale = scaleFactor();
    const Vector2 display = renderingDisplaySize();
    Transform& t = transform();
    if (drawsAsOverlay())
    {
        // With this centre and scale, world x and y equal screen pixels: canvas point (480, 270)
        // at scale 2 on a 1920 x 1080 display lands on 480 * 2 + 960 = 1920 and 270 * 2 + 540 =
        // 1080.
        t.SetPosition({display.x * 0.5f, display.y * 0.5f, 0.0f});
        t.SetRotation(Quaternion::identity());
        t.SetLocalScale({scale, scale, scale});
    }
    else
    {
        // Sized so the plane fills the camera's view at the plane distance.
        const Camera& camera = *_camera.Get();
        const Transform& eye = camera.transform();
        // Height of the view at that distance, from half the angle in radians: 60 degrees at
        // distance 100 give about 115.5. On a display 1080 high at scale 2 the canvas is 540 units
        // high, so one unit is about 0.214 world units.
        const float viewHeight =
            2.0f * _planeDistance * std::tan(camera.fieldOfView() * 0.5f * 3.14159265358979f / 180.0f);
        const float worldPerUnit = viewHeight / (display.y / scale);
        t.SetPosition(eye.position() + eye.forward() * _planeDistance);
        t.SetRotation(eye.rotation());
        t.SetLocalScale({worldPerUnit, worldPerUnit, worldPerUnit});
    }
    if (subtree)
        _rect->RefreshSubtree();
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode)
{
    _mode = mode;
    Changed();
}

void CanvasScaler::SetScaleFactor(float factor)
{
    _constantFactor = factor > 0.0f ? factor : 1.0f;
    Changed();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution)
{
    _reference = resolution;
    Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    _match = match < 0.0f ? 0.0f : (match > 1.0f ? 1.0f : match);
    Changed();
}

float CanvasScaler::ScaleFactorFor(Vector2 display) const
{
    if (_mode == ScaleMode::ConstantPixelSize)
        return _constantFactor;
    // The logarithms below need positive sizes.
    if (_reference.x <= 0.0f || _reference.y <= 0.0f || display.x <= 0.0f || display.y <= 0.0f)
        return 1.0f;
    const float logWidth = std::log2(display.x / _reference.x);
    const float logHeight = std::log2(display.y / _reference.y);
    // Mixes in logarithms so that doubling and halving cancel out: twice the reference width and
    // half its height at a match of 0.5 give 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * _match);
}

void CanvasScaler::Changed()
{
    if (auto* canvas = GetComponent<Canvas>())
        canvas->Refresh();
}

}  // namespace Engine

namespace Engine
{

namespace
{
Canvas* RootCanvasOf(const RectTransform& rect)
{
    Canvas* canvas = rect.canvas();
    return canvas != nullptr ? canvas->rootCanvas() : nullptr;
}
}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              Vector2& local)
{
    const Canvas* canvas = RootCanvasOf(rect);
    if (canvas == nullptr)
        return false;
    local = rect.WorldToLocal(canvas->ScreenToWorld(screen));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen)
{
    Vector2 local;
    // `local` is set only on success, so the order of the two tests matters.
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.ContainsLocal(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const RectTransform& rect, Vector3 world)
{
    const Canvas* canvas = RootCanvasOf(rect);
    // Without a canvas, world x and y are taken as pixels, as they are under an overlay canvas.
    return canvas != nullptr ? canvas->WorldToScreen(world) : Vector2{world.x, world.y};
}

}  // namespace Engine
