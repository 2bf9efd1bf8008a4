/*
 * Holds shader values by name in one map, where an entry is a float, an int, a Color or a Vector4.
 * Setters replace the value together with its type, and getters convert on reading without
 * touching what is stored. Conversion stays within numbers or within colours and vectors; across
 * the two, a getter answers as if the property were unset.
 */
#include "engine/render/material.h"

#include "engine/core/exceptions.h"
#include "engine/math/mathf.h"

namespace Engine
{

Material::Material(std::shared_ptr<const Shader> shader, std::string name)
    : _shader(std::move(shader)), _name(std::move(name))
{
    // Tests the member, because the move has already emptied the parameter.
    if (!_shader)
        throw ArgumentNullException("shader");
}

// The result points into the map, so a later Set of the same property changes what it shows.
const Material::Value* Material::Find(std::string_view property) const
{
    auto it = _properties.find(property);
    return it == _properties.end() ? nullptr : &it->second;
}

void Material::Set(std::string_view property, Value value)
{
    // The lookup works on the view directly; a string is built only for a new name.
    auto it = _properties.find(property);
    if (it == _properties.end())
        _properties.emplace(std::string(property), value);
    else
        it->second = value;
}

void Material::SetFloat(std::string_view property, float value)
{
    Set(property, value);
}

float Material::GetFloat(std::string_view property) const
{
    const Value* v = Find(property);
    if (!v)
        return 0.0f;
    if (auto f = std::get_if<float>(v))
        return *f;
    if (auto i = std::get_if<int>(v))
        return static_cast<float>(*i);
    return 0.0f;
}

void Material::SetInt(std::string_view property, int value)
{
    Set(property, value);
}

int Material::GetInt(std::string_view property) const
{
    const Value* v = Find(property);
    if (!v)
        return 0;
    if (auto i = std::get_if<int>(v))
        return *i;
    // 2.5 gives 2 and 3.5 gives 4, while a bare cast would cut 3.9 down to 3.
    if (auto f = std::get_if<float>(v))
        return static_cast<int>(Mathf::RoundHalfEven(*f));
    return 0;
}

void Material::SetColor(std::string_view property, Color value)
{
    Set(property, value);
}

Color Material::GetColor(std::string_view property) const
{
    const Value* v = Find(property);
    if (!v)
        return Color::clear();
    if (auto c = std::get_if<Color>(v))
        return *c;
    // Parts match by position, x to r through w to a, and GetVector maps them back the same way.
    if (auto w = std::get_if<Vector4>(v))
        return {w->x, w->y, w->z, w->w};
    return Color::clear();
}

void Material::SetVector(std::string_view property, Vector4 value)
{
    Set(property, value);
}

Vector4 Material::GetVector(std::string_view property) const
{
    const Value* v = Find(property);
    if (!v)
        return {};
    if (auto w = std::get_if<Vector4>(v))
        return *w;
    if (auto c = std::get_if<Color>(v))
        return {c->r, c->g, c->b, c->a};
    return {};
}

bool Material::HasProperty(std::string_view property) const
{
    // True for a value of whichever type once it is set on this material; the shader is not asked.
    return Find(property) != nullptr;
}

}  // namespace Engine
