#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/template.h"

namespace Ostrik
{

// The battle's object templates as content authors them (units, bullets, effects, pickups): one file
// of objects with their components and values. Loading checks every member, naming the file and the
// member on error, and registers each template in the asset catalog under its address.
class BattleTemplates
{
public:
    // Components of the types in `leftOut` are read and checked but not built.
    static BattleTemplates Load(const std::string& path, const std::set<std::string>& leftOut = {});

    // Adds every template to the engine's asset catalog (a second registration replaces the first).
    void Register() const;
    // Null for an address the file does not have.
    std::shared_ptr<const Engine::Template> Find(const std::string& address) const;
    const std::map<std::string, std::shared_ptr<Engine::Template>>& All() const noexcept
    {
        return _templates;
    }

private:
    std::map<std::string, std::shared_ptr<Engine::Template>> _templates;
};

}  // namespace Ostrik
