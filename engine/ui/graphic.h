#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace Engine
{

class RectTransform;

// Something drawn in a rectangle. A raycast target is what pointers hit.
class Graphic : public Component
{
public:
    Color color() const { return _color; }
    void SetColor(Color value) { _color = value; }
    float alpha() const { return _color.a; }
    void SetAlpha(float value) { _color.a = value; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // The colour's alpha times the canvas groups above.
    float visibleAlpha() const;
    // Drawn this frame: enabled on an active object with a visible alpha.
    bool isDrawn() const;
    RectTransform& rectTransform() const;

    void Awake() override;

private:
    Color _color = Color::white();
    bool _raycastTarget = true;
};

enum class ImageType : int
{
    Simple = 0,
    Sliced = 1,
    Tiled = 2,
    Filled = 3,
};

enum class FillMethod : int
{
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4,
};

class Image : public Graphic
{
public:
    const SpritePtr& sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    // The shown sprite's address, empty without one.
    std::string spriteAddress() const { return _sprite ? _sprite->address : std::string(); }

    ImageType type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // 0..1, the part of a filled image shown.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float value);
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value) { _fillClockwise = value; }

private:
    SpritePtr _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
};

// A text, stored as given: rich-text tags such as <color=yellow> pass through to the renderer.
class Text : public Graphic
{
public:
    const std::string& text() const { return _text; }
    void SetText(std::string value) { _text = std::move(value); }
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }

    // The text without its <color>, <b>, <i> and <size> tags.
    std::string plainText() const { return StripRichText(_text); }
    static std::string StripRichText(std::string_view text);

private:
    std::string _text;
    int _fontSize = 14;
};

// Clips pointer hits (and, for a renderer, drawing) of everything below to its rectangle.
class RectMask2D : public Component
{
};

}  // namespace Engine
