#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/rx/disposable.h"

namespace Engine
{
class Text;
}

namespace Ostrik::Data
{
class GameData;
}

namespace Ostrik::UI
{

class IUiGameData;
class LayoutFields;

// A text set in the content from a localization document of the game data, taken once, from the
// first game data there is after it starts.
class LocalizedField final : public Engine::Component
{
public:
    void Construct(IUiGameData& gameDataService) { _gameDataService = &gameDataService; }
    void UpdateText(const Data::GameData& gameData);
    void ClearText();

    void Start() override;
    void OnDestroy() override { _wait.Dispose(); }

    void Load(const LayoutFields& f);

private:
    Engine::Text* _textField = nullptr;
    std::string _localizationStringId;
    IUiGameData* _gameDataService = nullptr;
    Engine::Disposables _wait;
};

}  // namespace Ostrik::UI
