#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/di/lifecycle.h"
#include "engine/io/http/http_client.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "game/ui/screens/ui_screen.h"

namespace Engine
{
class Button;
class InputField;
class Text;
}  // namespace Engine

namespace Ostrik
{
class OstrikButton;
}

namespace Ostrik::UI
{

class LayoutFields;
class MainMenuScreensService;
struct UiSettings;

// A row of answer buttons whose pictures show the answer given.
class SurveyAnswer : public Engine::Component
{
public:
    const Engine::ReadOnlyReactiveProperty<int>& Value() const { return _value; }
    void SetValue(int value);

    void Start() override;

protected:
    explicit SurveyAnswer(int none) : _value(none) {}
    // The value the button at `index` gives, and whether its picture is the filled one at `value`.
    virtual int ValueOf(std::size_t index) const = 0;
    virtual bool Filled(std::size_t index, int value) const = 0;
    void LoadAnswer(const LayoutFields& f, std::string_view emptySprite, std::string_view filledSprite);

private:
    std::vector<Engine::Button*> _buttons;
    Engine::SpritePtr _emptySprite;
    Engine::SpritePtr _filledSprite;
    Engine::ReactiveProperty<int> _value;
};

// A row of stars: the value is how many were given, 0 for no answer.
class SurveyStars final : public SurveyAnswer
{
public:
    SurveyStars() : SurveyAnswer(0) {}
    void Load(const LayoutFields& f) { LoadAnswer(f, "_emptyStarSprite", "_filledStarSprite"); }

protected:
    int ValueOf(std::size_t index) const override { return static_cast<int>(index) + 1; }
    bool Filled(std::size_t index, int value) const override { return static_cast<int>(index) < value; }
};

// One answer of several: the value is its index, -1 for no answer.
class SurveySelector final : public SurveyAnswer
{
public:
    SurveySelector() : SurveyAnswer(-1) {}
    void Load(const LayoutFields& f) { LoadAnswer(f, "_emptySprite", "_filledSprite"); }

protected:
    int ValueOf(std::size_t index) const override { return static_cast<int>(index); }
    bool Filled(std::size_t index, int value) const override { return static_cast<int>(index) == value; }
};

// The player survey: five questions, posted as a web form to the configured form address once the
// four rated and chosen ones are answered; the home screen follows whatever the form service says.
class SurveyScreen final : public UIScreen, public Engine::Injectable<SurveyScreen>
{
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // The texts sent for the answers of question 4, by index.
    static const std::vector<std::string>& AnswerTexts();
    // The longest free text sent, in characters; the rest is cut.
    static constexpr std::size_t MaxFreeTextCharacters = 1000;
    // The form's fields in the form's order.
    static Fields Form(int stars1, int stars2, int stars3, int answer, const std::string& freeText);

    void Construct(MainMenuScreensService& screensService, Engine::HttpClient& http,
                   const UiSettings& settings);
    void Send();

    OstrikButton* SendButton() const { return _sendBtn; }

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void Load(const LayoutFields& f);

private:
    Engine::Routine Post(Fields fields);
    Engine::Text* Title(int question) const;

    OstrikButton* _sendBtn = nullptr;
    Engine::Text* _questionTitles[4] = {nullptr, nullptr, nullptr, nullptr};
    SurveyStars* _questionStars[3] = {nullptr, nullptr, nullptr};
    SurveySelector* _question4AnswerSelector = nullptr;
    Engine::InputField* _question5Input = nullptr;
    Engine::Color _normalTitleColor = Engine::Color::white();
    Engine::Color _errorTitleColor = Engine::Color::white();
    MainMenuScreensService* _screensService = nullptr;
    Engine::HttpClient* _http = nullptr;
    const UiSettings* _settings = nullptr;
    // The post under way (cancelled when the screen goes), and whether it has been answered.
    Engine::HttpRequestId _request = 0;
    bool _answered = false;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik::UI
