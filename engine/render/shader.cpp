/*
 * Keeps one shared Shader per name in a catalog that is built on first use. Register looks a name
 * up before adding it, so equal names give the same pointer and shaders can be compared by
 * address.
 */
#include "engine/render/shader.h"

#include <map>

namespace Engine
{
namespace
{

// The transparent std::less<> lets Find search by string_view without building a std::string.
std::map<std::string, std::shared_ptr<const Shader>, std::less<>>& Catalog()
{
    static std::map<std::string, std::shared_ptr<const Shader>, std::less<>> catalog = {
        {std::string(Shader::DefaultLitName),
         std::make_shared<const Shader>(std::string(Shader::DefaultLitName))}};
    return catalog;
}

}  // namespace

std::shared_ptr<const Shader> Shader::Find(std::string_view name)
{
    auto& catalog = Catalog();
    auto it = catalog.find(name);
    return it == catalog.end() ? nullptr : it->second;
}

std::shared_ptr<const Shader> Shader::Register(std::string_view name)
{
    if (auto found = Find(name))
        return found;
    auto shader = std::make_shared<const Shader>(std::string(name));
    Catalog().emplace(std::string(name), shader);
    return shader;
}

}  // namespace Engine
