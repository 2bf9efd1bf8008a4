#pragma once

#include "engine/core/template.h"
#include "engine/di/container.h"
#include "game/ui/modals/base_modal.h"

namespace Ostrik
{

// Makes a fresh modal from its template under a parent, with its services injected.
class IModalFactory
{
public:
    virtual ~IModalFactory() = default;
    // The modal on the new copy's root; null when the root carries none.
    virtual BaseModal* Create(const Engine::Template& objectTemplate, Engine::Transform& parent) = 0;

    template <class T>
    T* Create(const Engine::Template& objectTemplate, Engine::Transform& parent)
    {
        return dynamic_cast<T*>(Create(objectTemplate, parent));
    }
};

// Builds through the container of its context, so each modal's Construct gets its services.
class ModalFactory final : public IModalFactory
{
public:
    explicit ModalFactory(Engine::Container& container) : _container(container) {}

    using IModalFactory::Create;
    BaseModal* Create(const Engine::Template& objectTemplate, Engine::Transform& parent) override
    {
        return Engine::TemplateFactory<BaseModal>(_container).Create(objectTemplate, &parent);
    }

private:
    Engine::Container& _container;
};

}  // namespace Ostrik
