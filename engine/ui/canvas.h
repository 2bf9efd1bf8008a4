#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

#include <optional>

namespace Engine
{

class Camera;
class RectTransform;

enum class RenderMode : int
{
    ScreenSpaceOverlay = 0,  // over everything; world units are screen pixels
    ScreenSpaceCamera = 1,   // on a plane in front of the UI camera
};

// The root of a UI tree. A root canvas drives its own rectangle: it covers the display, its size
// in canvas units is the display size divided by the scale factor, and its Transform is placed so
// that an overlay canvas's world units are screen pixels (origin bottom left). A camera canvas
// without a camera draws as an overlay.
class Canvas : public Component
{
public:
    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    Camera* worldCamera() const { return _camera.Get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);
    // Among root canvases of one mode, a higher order is drawn later (on top).
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // From a CanvasScaler on the same object, else the value set here (1 by default).
    float scaleFactor() const;
    void SetScaleFactor(float factor);

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Pixels of the surface the canvas draws on.
    Vector2 renderingDisplaySize() const;
    // The root rectangle's size in canvas units.
    Vector2 canvasSize() const;
    // Whether it currently draws as an overlay (camera mode without a usable camera does).
    bool drawsAsOverlay() const;

    // Screen pixels against this canvas's root space (the root rectangle's local space).
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    Vector3 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector3 world) const;

    // Places the root Transform for the current display and re-places the rectangles below.
    void Refresh();
    // Refresh, only when what places the tree (display, scale, mode, camera, rootness) changed since
    // the last one: the rectangles below re-place themselves on their own changes and on a new parent.
    void RefreshIfChanged();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override { Refresh(); }

private:
    struct Placement
    {
        bool root = false;
        bool overlay = false;
        float scale = 0.0f;
        Vector2 display;
        Vector3 eye;
        Quaternion eyeRotation;
        float fieldOfView = 0.0f;
        // Bit for bit: a camera that drifted by a hair still moves the plane.
        bool Same(const Placement& other) const;
    };
    Placement CurrentPlacement() const;
    void Place(bool subtree);

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _camera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    float _scaleFactor = 1.0f;
    RectTransform* _rect = nullptr;
    std::optional<Placement> _placed;
};

enum class ScaleMode : int
{
    ConstantPixelSize = 0,
    ScaleWithScreenSize = 1,
};

// Sets its canvas's scale factor from the display size and a reference resolution.
class CanvasScaler : public Component
{
public:
    ScaleMode uiScaleMode() const { return _mode; }
    void SetUiScaleMode(ScaleMode mode);
    // Used in ConstantPixelSize mode.
    float scaleFactor() const { return _constantFactor; }
    void SetScaleFactor(float factor);
    Vector2 referenceResolution() const { return _reference; }
    void SetReferenceResolution(Vector2 resolution);
    // 0 follows the width, 1 the height, between blends them on a log scale.
    float matchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);

    float ScaleFactorFor(Vector2 displaySize) const;

private:
    void Changed();

    ScaleMode _mode = ScaleMode::ConstantPixelSize;
    float _constantFactor = 1.0f;
    Vector2 _reference{800.0f, 600.0f};
    float _match = 0.0f;
};

}  // namespace Engine

namespace Engine
{

// Screen points against rectangles, through the rectangle's root canvas.
struct RectTransformUtility
{
    // False when the rectangle is not under a canvas.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
    // The screen pixel of a world point on the rectangle's canvas.
    static Vector2 WorldToScreenPoint(const RectTransform& rect, Vector3 world);
};

}  // namespace Engine
