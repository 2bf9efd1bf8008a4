#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine
{

class Scene;

// Scenes by name, each a builder that fills an empty scene (content registers the game's scenes).
class SceneCatalog
{
public:
    using Builder = std::function<void(Scene& scene)>;

    // A second registration under one name replaces the first.
    void Register(std::string name, Builder builder);
    bool Contains(const std::string& name) const { return _builders.count(name) != 0; }
    // Null when unknown.
    const Builder* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Builder, std::less<>> _builders;
};

}  // namespace Engine
