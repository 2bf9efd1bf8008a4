/*
 * Collects the survey's answers and posts them as a web form. Each answer row keeps its value in a
 * reactive property; OnEnable resets the rows, and Start subscribes the titles to them so that a
 * new answer clears the error colour. Send either marks the titles of unanswered questions or
 * hands the finished fields to Post, which waits for a response up to a time limit and then opens
 * the main menu, sent or not. Post, its response callback and OnDestroy share _request and
 * _answered.
 */
#include "game/ui/screens/survey/survey_screen.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/utf8.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

// --- SurveyAnswer ---

void SurveyAnswer::Start()
{
    // A null button is skipped but keeps its index, so the values of the others do not shift. In a
    // star row the button at index 2 gives 3, in a selector it gives 2.
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        if (_buttons[i] != nullptr)
            _buttons[i]->onClick.Add([this, i] { SetValue(ValueOf(i)); });
}

void SurveyAnswer::SetValue(int value)
{
    // Each picture is set anew from the value. Value 3 fills stars 0, 1 and 2, while in a selector
    // it fills index 3 alone; the no-answer values 0 and -1 fill none.
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        if (_buttons[i] != nullptr)
            if (auto* image = _buttons[i]->GetComponent<Engine::Image>())
                image->SetSprite(Filled(i, value) ? _filledSprite : _emptySprite);
    // Published last, so subscribers find the pictures already up to date.
    _value.SetValue(value);
}

void SurveyAnswer::LoadAnswer(const LayoutFields& f, std::string_view emptySprite,
                              std::string_view filledSprite)
{
    _buttons = f.Refs<Engine::Button>("_buttons");
    _emptySprite = f.Sprite(emptySprite);
    _filledSprite = f.Sprite(filledSprite);
}

// --- SurveyScreen ---

const std::vector<std::string>& SurveyScreen::AnswerTexts()
{
    // The selector's value is the index into this list, so the order has to follow the order of
    // the answer buttons.
    static const std::vector<std::string> texts = {
        "The game has been very fun from the beginning",
        "The game has boring from the beginning",
        "The game seemed boring at first, but it's become interesting",
        "The game seemed interesting at first but it's become boring",
    };
    return texts;
}

SurveyScreen::Fields SurveyScreen::Form(int stars1, int stars2, int stars3, int answer,
                                        const std::string& freeText)
{
    const auto& answers = AnswerTexts();
    // The sign is tested before the cast, since -1 as an unsigned size would be huge. Answers 0 to
    // 3 pick a text; -1 or 4 sends an empty one.
    const std::string chosen = answer >= 0 && static_cast<std::size_t>(answer) < answers.size()
                                   ? answers[static_cast<std::size_t>(answer)]
                                   : std::string();
    return {
        {"entry.974041569", std::to_string(stars1)},
        {"entry.1449452224", std::to_string(stars2)},
        {"entry.379545020", std::to_string(stars3)},
        {"entry.91417996", chosen},
        {"entry.466914613", Engine::Utf8::FirstCharacters(freeText, MaxFreeTextCharacters)},
    };
}

void SurveyScreen::Construct(MainMenuScreensService& screensService, Engine::HttpClient& http,
                             const UiSettings& settings)
{
    _screensService = &screensService;
    _http = &http;
    _settings = &settings;
}

Engine::Text* SurveyScreen::Title(int question) const
{
    // Questions count from 1 and the array from 0, so question 4 is element 3. Any other number
    // gives null, as does a title the layout lacks, and callers check for it.
    return question >= 1 && question <= 4 ? _questionTitles[question - 1] : nullptr;
}

void SurveyScreen::OnEnable()
{
    for (SurveyStars* stars : _questionStars)
        if (stars != nullptr)
            stars->SetValue(0);
    // The selector's empty value is -1, because 0 is its first answer.
    if (_question4AnswerSelector != nullptr)
        _question4AnswerSelector->SetValue(-1);
    if (_question5Input != nullptr)
        _question5Input->SetText(std::string());
}

void SurveyScreen::Start()
{
    // An answer given puts its title back to the normal colour.
    const auto follow = [this](const Engine::ReadOnlyReactiveProperty<int>& value, Engine::Text* title)
    {
        if (title == nullptr)
            return;
        // The handler takes copies of the title pointer and the colour and does not touch the
        // screen. A normal colour changed after Start is therefore not picked up.
        const Engine::Color normal = _normalTitleColor;
        value.Subscribe([title, normal](int) { title->SetColor(normal); }).AddTo(_subscriptions);
    };
    for (int i = 0; i < 3; ++i)
        if (_questionStars[i] != nullptr)
            follow(_questionStars[i]->Value(), Title(i + 1));
    if (_question4AnswerSelector != nullptr)
        follow(_question4AnswerSelector->Value(), Title(4));
}

void SurveyScreen::OnDestroy()
{
    _subscriptions.Dispose();
    // The response callback writes to this screen, so a post still under way is cancelled with it.
    // An id of 0 means that none is.
    if (_http != nullptr && _request != 0)
        _http->Cancel(_request);
}

void SurveyScreen::Send()
{
    // Collected in a flag, with no return at the first gap, so that one press marks all the
    // unanswered questions. The free text is not required.
    bool missing = false;
    for (int i = 0; i < 3; ++i)
        if (_questionStars[i] != nullptr && _questionStars[i]->Value().Value() == 0)
        {
            if (Engine::Text* title = Title(i + 1))
                title->SetColor(_errorTitleColor);
            missing = true;
        }
    // A missing selector blocks sending, which lets the call below use it unchecked. A missing
    // star row does not block and is sent as 0.
    if (_question4AnswerSelector == nullptr || _question4AnswerSelector->Value().Value() == -1)
    {
        if (Engine::Text* title = Title(4))
            title->SetColor(_errorTitleColor);
        return;
    }
    if (missing)
        return;
    const auto stars = [this](int i)
    { return _questionStars[i] != nullptr ? _questionStars[i]->Value().Value() : 0; };
    // Disabled until Post ends, so a second press cannot start a second post.
    if (_sendBtn != nullptr)
        _sendBtn->SetDisabled(true);
    StartRoutine(Post(Form(stars(0), stars(1), stars(2), _question4AnswerSelector->Value().Value(),
                           _question5Input != nullptr ? _question5Input->text() : std::string())));
}

// The fields are taken by value because a coroutine keeps its parameters in its own frame; a
// reference to Send's temporary would dangle after the first wait.
Engine::Routine SurveyScreen::Post(Fields fields)
{
    const std::string url = _settings != nullptr ? _settings->surveyFormUrl : std::string();
    if (url.empty() || _http == nullptr)
        Engine::Debug::LogWarning("no survey form address is configured; the survey is not sent");
    else
    {
        Engine::HttpRequest request;
        request.method = Engine::HttpMethod::Post;
        request.url = url;
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
        request.body = Engine::FormEncode(fields);
        // The form service's page is not read.
        request.maxBodyBytes = 64 * 1024;
        // Reset before sending, so that a response arriving during the Send call is not wiped out.
        // Any response counts as an answer, whatever its status.
        _answered = false;
        _request = _http->Send(std::move(request), [this](const Engine::HttpResponse&) { _answered = true; });
        // A form service that does not answer keeps the player no longer than the limit.
        const double giveUp = world().time().realtimeSinceStartupAsDouble() + _settings->surveyTimeLimit;
        while (!_answered && world().time().realtimeSinceStartupAsDouble() < giveUp)
            co_await Engine::SkipFrame();
        if (!_answered)
            _http->Cancel(_request);
        // Back to none, so that OnDestroy does not cancel a request that is over.
        _request = 0;
    }
    if (_sendBtn != nullptr)
        _sendBtn->SetDisabled(false);
    if (_screensService != nullptr)
        _screensService->ShowMainMenuScreen();
}

void SurveyScreen::Load(const LayoutFields& f)
{
    LoadScreen(f);
    _sendBtn = f.Ref<OstrikButton>("_sendBtn");
    _questionTitles[0] = f.Ref<Engine::Text>("_questionTitle1");
    _questionTitles[1] = f.Ref<Engine::Text>("_questionTitle2");
    _questionTitles[2] = f.Ref<Engine::Text>("_questionTitle3");
    _questionTitles[3] = f.Ref<Engine::Text>("_questionTitle4");
    _questionStars[0] = f.Ref<SurveyStars>("_question1Stars");
    _questionStars[1] = f.Ref<SurveyStars>("_question2Stars");
    _questionStars[2] = f.Ref<SurveyStars>("_question3Stars");
    _question4AnswerSelector = f.Ref<SurveySelector>("_question4AnswerSelector");
    _question5Input = f.Ref<Engine::InputField>("_question5Input");
    _normalTitleColor = f.ColorOf("_normalTitleColor", _normalTitleColor);
    _errorTitleColor = f.ColorOf("_errorTitleColor", _errorTitleColor);
}

}  // namespace Ostrik::UI

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::UI::SurveyScreen>;
