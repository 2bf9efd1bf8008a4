/*
 * Creates modals by type name under the global modals root and turns error messages into the
 * matching modal. GetModal picks a template and has the factory build it, and the Show methods
 * start the result. No list of open modals is kept: IsOpen and DestroyAllModals read the children
 * of the root.
 */
#include "game/ui/modals/modals_service.h"

#include <algorithm>

#include "engine/di/container.h"
#include "engine/rx/message_broker.h"
#include "game/core/shared/broker_messages.h"
#include "game/ui/modals/modal_factory.h"
#include "game/ui/modals/nickname_modal.h"
#include "game/ui/screens/ui_screen.h"

namespace Ostrik::UI
{

void ModalsService::Construct(IModalFactory& modalFactory, GlobalUi& globalUi)
{
    _modalFactory = &modalFactory;
    _globalUi = &globalUi;
}

void ModalsService::Awake()
{
    // The flag comes from Load and is tested only here, so setting it after Awake has no effect.
    if (!_routeErrors)
        return;
    Engine::MessageBroker::Of(world())
        .Receive<ErrorMessage>()
        .Subscribe([this](const ErrorMessage& message) { OnError(message); })
        .AddTo(_subscription);
}

BaseModal* ModalsService::GetModal(const std::string& typeName)
{
    if (_modalFactory == nullptr || _globalUi == nullptr || _globalUi->ModalsRoot() == nullptr ||
        typeName.empty())
        return nullptr;
    for (const auto& objectTemplate : _modals)
    {
        // The name is matched against the template's root types, so nothing is built until one
        // fits. If two templates carry the type, the first in the list wins.
        const auto types = UiLayouts::RootTypes(*objectTemplate);
        if (std::find(types.begin(), types.end(), typeName) != types.end())
            return _modalFactory->Create(*objectTemplate, *_globalUi->ModalsRoot());
    }
    return nullptr;
}

Engine::Observable<bool> ModalsService::ShowByName(const std::string& typeName)
{
    if (BaseModal* modal = GetModal(typeName))
        return modal->Show();
    // Without a modal the caller gets a sequence that ends with no value, so it needs no null
    // check.
    return Engine::Rx::Empty<bool>();
}

Engine::Observable<bool> ModalsService::ShowNicknameInput(bool canClose, const std::string& defaultName)
{
    if (auto* modal = GetModal<NicknameModal>())
        return modal->Show(canClose, defaultName);
    return Engine::Rx::Empty<bool>();
}

void ModalsService::DestroyAllModals()
{
    if (_globalUi == nullptr || _globalUi->ModalsRoot() == nullptr)
        return;
    // Walks a copy of the child list, so destroying can't upset the loop. Neither Close nor Cancel
    // is called here, so this step reports no outcome to the modals' callbacks.
    for (Engine::GameObject* child :
         std::vector<Engine::GameObject*>(_globalUi->ModalsRoot()->gameObject().children()))
        Engine::Destroy(child);
}

bool ModalsService::IsOpen(const std::string& typeName) const
{
    if (_globalUi == nullptr || _globalUi->ModalsRoot() == nullptr)
        return false;
    const LayoutTypes::Type* type = LayoutTypes::Lookup(typeName);
    if (type == nullptr)
        return false;
    // A child being destroyed may still be listed; without this test a modal just removed by
    // DestroyAllModals could count as open.
    for (Engine::GameObject* child : _globalUi->ModalsRoot()->gameObject().children())
        if (child->activeInHierarchy() && !child->IsDestroying() && type->find(*child) != nullptr)
            return true;
    return false;
}

void ModalsService::OnError(const ErrorMessage& message)
{
    switch (message.Type())
    {
        case ErrorMessageType::NoConnection:
            // Clearing comes first, or the new modal would be destroyed along with the old ones.
            DestroyAllModals();
            ShowByName("NoConnectionModal");
            break;
        case ErrorMessageType::GameDataError:
            DestroyAllModals();
            ShowByName("UpdateVersionModal");
            break;
        case ErrorMessageType::ServerDown:
            DestroyAllModals();
            ShowByName("ServerMaintenanceModal");
            break;
        case ErrorMessageType::LaunchError:
            // A launch error gives way to the three more specific modals if one is already up, and
            // it leaves other open modals in place.
            if (!IsOpen("UpdateVersionModal") && !IsOpen("NoConnectionModal") &&
                !IsOpen("ServerMaintenanceModal"))
                ShowByName("LaunchErrorModal");
            break;
        case ErrorMessageType::Default:
        case ErrorMessageType::Ads:
            break;
    }
}

void ModalsService::Load(const LayoutFields& f)
{
    _modals = f.Templates("_modals");
    _routeErrors = f.Bool("_routeErrors", _routeErrors);
}

}  // namespace Ostrik::UI

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::UI::ModalsService>;
