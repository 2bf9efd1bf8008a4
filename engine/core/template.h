#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine
{

class GameObject;
class Scene;
class Transform;

// An object template (prefab): a named builder that fills a fresh root object with components
// and children. Awake and OnEnable run only once the whole tree is built, so components may look
// each other up in Awake.
class Template
{
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder);

    const std::string& name() const { return _name; }
    bool valid() const { return static_cast<bool>(_builder); }

    // Builds into `scene`, or into the scene of `parent` when given. The root keeps the
    // template's local pose under the parent.
    GameObject* Build(Scene& scene, Transform* parent = nullptr) const;

private:
    friend class Scene;

    std::string _name;
    Builder _builder;
};

// Builds under `parent` at a world pose.
GameObject* Instantiate(const Template& objectTemplate, Transform& parent, Vector3 position,
                        Quaternion rotation);
GameObject* Instantiate(const Template& objectTemplate, Transform& parent);

}  // namespace Engine
