#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "game/ui/modals/base_modal.h"
#include "game/ui/ui_layout.h"

namespace Ostrik
{
class GlobalUi;
class IModalFactory;
class ErrorMessage;
class Lot;
class Offer;
}  // namespace Ostrik

namespace Ostrik::UI
{

// A marker on the object every modal is made under.
class ModalsRoot final : public Engine::Component
{
public:
    void Load(const LayoutFields&) {}
};

// Makes each requested modal fresh from its templates under the one modals root, and, when it
// routes errors, answers every error message with the error modal of its kind.
class ModalsService final : public Engine::Component, public Engine::Injectable<ModalsService>
{
public:
    void Construct(IModalFactory& modalFactory, GlobalUi& globalUi);

    // A new modal of exactly the type T (not a subclass); null without a template for it.
    template <class T>
    T* GetModal()
    {
        return dynamic_cast<T*>(GetModal(LayoutTypes::NameOf(typeid(T))));
    }
    // The same by the type's layout name.
    BaseModal* GetModal(const std::string& typeName);

    // Each makes its modal and shows it; the observable is the modal's close.
    Engine::Observable<bool> ShowSettings() { return ShowByName("SettingsModal"); }
    Engine::Observable<bool> ShowRateModal() { return ShowByName("RateUsModal"); }
    Engine::Observable<bool> ShowWheelOfLuckModal() { return ShowByName("WheelOfLuckModal"); }
    Engine::Observable<bool> ShowTermsModal() { return ShowByName("TermsModal"); }
    Engine::Observable<bool> ShowSurvey() { return ShowByName("SurveyModal"); }
    Engine::Observable<bool> ShowByName(const std::string& typeName);
    // Made with the shop's confirmation, which shows and fills itself.
    void ShowLotConfirmationModal(std::shared_ptr<Lot> lot);
    // Made with the offer's confirmation, which shows and fills itself.
    void ShowOfferConfirmationModal(std::shared_ptr<Offer> offer);
    // Every child of the modals root goes at the end of the frame.
    void DestroyAllModals();

    bool RoutesErrors() const { return _routeErrors; }

    void Awake() override;
    void OnDestroy() override { _subscription.Dispose(); }

    void Load(const LayoutFields& f);

private:
    void OnError(const ErrorMessage& message);
    bool IsOpen(const std::string& typeName) const;

    std::vector<std::shared_ptr<const Engine::Template>> _modals;
    // Only one live service routes errors, so one error opens one modal.
    bool _routeErrors = true;
    IModalFactory* _modalFactory = nullptr;
    GlobalUi* _globalUi = nullptr;
    Engine::Disposables _subscription;
};

}  // namespace Ostrik::UI
