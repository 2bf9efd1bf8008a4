#pragma once

#include <memory>

namespace Engine
{
class AudioMixer;
class Container;
class DisplaySettings;
class HttpClient;
class IAnalyticsSink;
class IGamesService;
class IVibration;
class MessageBroker;
class Preferences;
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
    std::shared_ptr<const API::ApiEnvironment> api;
};

// The project-wide set, in binding order: the game loop starts before the adverts would.
class GlobalServicesInstaller
{
public:
    static void InstallBindings(Engine::Container& container, const Devices& devices);

private:
    static void InstallTutorial(Engine::Container& container);
    static void InstallFactories(Engine::Container& container);
    static void InstallApiServices(Engine::Container& container);
};

// The main-menu scene's set; its views and modals come with the interface.
class MainMenuInstaller
{
public:
    static void InstallBindings(Engine::Container& container);
};

}  // namespace Ostrik
