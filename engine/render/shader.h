#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

// A shader as content names it. Only the name matters headless; a window back end compiles it.
class Shader
{
public:
    // The engine's default lit shader.
    static constexpr std::string_view DefaultLitName = "Standard";

    explicit Shader(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const noexcept { return _name; }

    // The registered shader of that name, or null. The default lit shader is always there.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    // Content registers its own shaders; registering a name again gives the one already there.
    static std::shared_ptr<const Shader> Register(std::string_view name);

private:
    std::string _name;
};

}  // namespace Engine
