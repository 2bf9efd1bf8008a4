#pragma once

#include "engine/math/color.h"
#include "engine/render/shader.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace Engine
{

// Four floats for vector properties of materials.
struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    friend bool operator==(const Vector4&, const Vector4&) = default;
};

// A shader with named property values. Copying a material makes an independent instance.
class Material
{
public:
    // The main colour's property name.
    static constexpr std::string_view MainColor = "_Color";

    explicit Material(std::shared_ptr<const Shader> shader, std::string name = {});

    const std::shared_ptr<const Shader>& shader() const noexcept { return _shader; }
    void SetShader(std::shared_ptr<const Shader> shader) { _shader = std::move(shader); }
    const std::string& name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Getters give the type's zero for a property never set; numbers convert between float and
    // int (ints round half to even), colours and vectors between each other.
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetInt(std::string_view property, int value);
    int GetInt(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);
    Vector4 GetVector(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    Color color() const { return GetColor(MainColor); }
    void SetColor(Color value) { SetColor(MainColor, value); }

private:
    using Value = std::variant<float, int, Color, Vector4>;
    const Value* Find(std::string_view property) const;
    void Set(std::string_view property, Value value);

    std::shared_ptr<const Shader> _shader;
    std::string _name;
    std::map<std::string, Value, std::less<>> _properties;
};

}  // namespace Engine
