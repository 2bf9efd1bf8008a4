#pragma once

#include <functional>
#include <memory>

namespace Engine
{
class AudioMixer;
class Container;
class DisplaySettings;
class HttpClient;
class IAdsMediation;
class IAnalyticsSink;
class IGamesService;
class IStore;
class IVibration;
class MessageBroker;
class Preferences;
class Template;
class World;
struct ApplicationInfo;
}  // namespace Engine

namespace Ostrik
{

namespace API
{
struct ApiEnvironment;
}

// The device facilities the project-wide context is built on; the executable or a test owns them.
struct Devices
{
    Engine::World* world = nullptr;
    Engine::MessageBroker* broker = nullptr;
    Engine::Preferences* preferences = nullptr;
    Engine::HttpClient* http = nullptr;
    Engine::DisplaySettings* display = nullptr;
    Engine::IVibration* vibration = nullptr;
    Engine::IGamesService* games = nullptr;
    Engine::IAnalyticsSink* analytics = nullptr;
    const Engine::ApplicationInfo* application = nullptr;
    Engine::IStore* store = nullptr;
    Engine::IAdsMediation* ads = nullptr;
    std::shared_ptr<const API::ApiEnvironment> api;
    // False for a run without start-up (an offline battle, which has no backend): the game loop's
    // start enters no state and the run makes the first entry itself.
    bool startUp = true;
};

// What the interface adds to the project-wide set, each at its place in the binding order; the
// executable fills it from the interface layer. A part left empty binds nothing.
struct InterfaceBindings
{
    using Installer = std::function<void(Engine::Container&)>;
    Installer globalUi;   // the UI root, from its template, eager
    Installer modals;     // the modals service, from its template, eager
    Installer factories;  // the reward-card and modal factories
    // The tutorial service (as `ITutorialService`) and its states' factory; without it the tutorial
    // is never active and start-up goes to the menu.
    Installer tutorial;
    // Opens the rate modal of the project-wide modals service.
    std::function<void(Engine::Container&)> showRateModal;
};

// The objects the project-wide set is made from; content, not code.
struct ProjectReferences
{
    std::shared_ptr<const Engine::Template> audioService;
};

// The project-wide set, in binding order: the game loop starts before the adverts would.
class GlobalServicesInstaller
{
public:
    static void InstallBindings(Engine::Container& container, const Devices& devices,
                                const ProjectReferences& references = {}, const InterfaceBindings& ui = {});

private:
    static void InstallTutorial(Engine::Container& container, const InterfaceBindings& ui);
    static void InstallFactories(Engine::Container& container, const InterfaceBindings& ui);
    static void InstallApiServices(Engine::Container& container);
};

}  // namespace Ostrik
