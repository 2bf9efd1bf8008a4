/*
 * Ties graphics to their rectangle, works out whether they show, limits an image's fill and strips
 * rich-text tags. Alpha is computed from the canvas groups on each call, so a changed group needs
 * no notification.
 */
#include "engine/ui/graphic.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Engine
{

void Graphic::Awake()
{
    EnsureRect(gameObject());
}

RectTransform& Graphic::rectTransform() const
{
    return EnsureRect(gameObject());
}

float Graphic::visibleAlpha() const
{
    return _color.a * CanvasGroup::EffectiveAlpha(gameObject());
}

bool Graphic::isDrawn() const
{
    return isActiveAndEnabled() && visibleAlpha() > 0.0f;
}

void Image::SetFillAmount(float value)
{
    _fillAmount = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

std::string Text::StripRichText(std::string_view text)
{
    static constexpr std::array<std::string_view, 4> Tags{"color", "b", "i", "size"};
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        // A '<' with no later '>' or with an unknown name is copied as text, so "a < b" stays
        // whole.
        if (text[i] == '<')
        {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos)
            {
                std::string_view inside = text.substr(i + 1, close - i - 1);
                if (!inside.empty() && inside.front() == '/')
                    inside.remove_prefix(1);
                // Both "/color" and "color=red" come down to "color".
                const std::string_view name = inside.substr(0, inside.find('='));
                bool known = false;
                // The match is exact and case-sensitive: "<b>Hi</b> <B>" becomes "Hi <B>".
                for (std::string_view tag : Tags)
                    known = known || name == tag;
                if (known)
                {
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

}  // namespace Engine
