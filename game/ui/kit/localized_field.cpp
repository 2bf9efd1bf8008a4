/*
 * Fills a text from the game data by localization id, once, as soon as the data exists.
 */
#include "game/ui/kit/localized_field.h"

#include "engine/core/debug.h"
#include "engine/ui/graphic.h"
#include "game/data/registry/game_data.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

void LocalizedField::Start()
{
    if (_gameDataService == nullptr)
        return;
    // The filter skips a null value, so the callback can dereference the pointer; First then ends
    // the subscription, and later game data does not change the text.
    _gameDataService->GD()
        .First([](const std::shared_ptr<const Data::GameData>& gd) { return gd != nullptr; })
        .Subscribe([this](const std::shared_ptr<const Data::GameData>& gd) { UpdateText(*gd); })
        .AddTo(_wait);
}

void LocalizedField::UpdateText(const Data::GameData& gameData)
{
    // An empty id or "-" means there is nothing to look up, so the text stays as it is.
    if (_localizationStringId.empty() || _localizationStringId == "-")
        return;
    const Data::LocalizationString* found = gameData.FindLocalizationString(_localizationStringId);
    if (found == nullptr)
    {
        Engine::Debug::LogError("Localization with id=" + _localizationStringId + " not found (" +
                                gameObject().name() + ")");
        return;
    }
    // An entry that exists but has no value gives an empty text, unlike a missing entry, which
    // leaves the old one.
    if (_textField != nullptr)
        _textField->SetText(found->Value().value_or(std::string()));
}

void LocalizedField::ClearText()
{
    if (_textField != nullptr)
        _textField->SetText(std::string());
}

void LocalizedField::Load(const LayoutFields& f)
{
    _textField = f.Has("_textField") ? f.Ref<Engine::Text>("_textField") : GetComponent<Engine::Text>();
    _localizationStringId = f.String("_localizationStringId");
}

}  // namespace Ostrik::UI
