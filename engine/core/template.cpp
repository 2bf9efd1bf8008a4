/*
 * Turns a template into objects: Build makes a root and lets the builder fill it, and the free
 * functions go through the parent's scene.
 */
#include "engine/core/template.h"

#include "engine/core/exceptions.h"
#include "engine/core/scene.h"

namespace Engine
{

Template::Template(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder))
{
}

GameObject* Template::Build(Scene& scene, Transform* parent) const
{
    if (!_builder)
        throw ArgumentException("The template '" + _name + "' has no builder.", "objectTemplate");
    Scene& target = parent != nullptr ? parent->scene() : scene;
    // Opened before the root exists, so its components wait too; it closes as Build returns, after
    // the builder has finished.
    Scene::BuildScope scope(target);
    GameObject* root = target.CreateGameObject(_name, parent);
    _builder(*root);
    return root;
}

GameObject* Instantiate(const Template& objectTemplate, Transform& parent, Vector3 position,
                        Quaternion rotation)
{
    return parent.scene().Instantiate(objectTemplate, position, rotation, &parent);
}

GameObject* Instantiate(const Template& objectTemplate, Transform& parent)
{
    return parent.scene().Instantiate(objectTemplate, &parent);
}

}  // namespace Engine
