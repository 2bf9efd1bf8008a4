/*
 * Builds the HTTP request for a backend call, decides whether it may be sent, and reports a failed
 * one. The templates in the header drive it at subscription: BuildRequest runs first,
 * RefusalReason judges its result, and PublishFailure follows only when a sent call fails. Copies
 * of a service share one environment, whose address, key and user id are read anew for each
 * request.
 */
#include "game/core/api/api_service.h"

#include "engine/io/preferences.h"
#include "game/core/api/api_messages.h"
#include "game/core/api/config.h"

namespace Ostrik::API
{

namespace
{

// A CR or LF ends a header line in HTTP/1.1, so a value holding one would be read as further
// headers.
bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// A failed reply told without its body.
std::string StatusAndPath(const ApiFailure& failure)
{
    const std::string status = failure.code == 0 ? "no status" : "status " + std::to_string(failure.code);
    return status + " from " + failure.url;
}

}  // namespace

std::string CappedText(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
    {
        return text;
    }
    // The size check above keeps text[end] in range. With limit 4, the six bytes of "abcéx" back
    // up from the second byte of é to 3, giving "abc... (6 bytes)"; the note comes on top of the
    // limit.
    std::size_t end = limit;
    // Back over UTF-8 continuation bytes, so no letter is cut in two.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    {
        --end;
    }
    return text.substr(0, end) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string EncodePathSegment(std::string_view text)
{
    return Engine::PercentEncode(text);
}

ApiService::ApiService(std::shared_ptr<const ApiEnvironment> environment)
    : _environment(std::move(environment))
{
}

Engine::HttpRequest ApiService::BuildRequest(Engine::HttpMethod method, const std::string& url,
                                             const std::optional<std::string>& body) const
{
    Engine::HttpRequest request;
    request.method = method;
    request.maxBodyBytes = _environment->maxReplyBytes;
    request.url = _environment->baseUrl() + url;
    if (method == Engine::HttpMethod::Post)
    {
        // Only a POST carries a body; one passed with another method is ignored.
        request.headers.emplace_back("Content-Type", "application/json");
        request.body = body.value_or(EmptyPayload);
    }
    request.headers.emplace_back(std::string(Config::API_KEY), _environment->apiKey());
    // Read at send time: the user fetch stores it, and every later call carries it.
    const std::string userId = _environment->preferences->GetString(Config::USER_ID_KEY);
    // Before an id is stored the header is left out, not sent empty.
    if (!userId.empty())
    {
        request.headers.emplace_back("userid", userId);
    }
    return request;
}

std::optional<std::string> ApiService::RefusalReason(const Engine::HttpRequest& request) const
{
    // Asks the provider again instead of parsing request.url, so both reads must give the same
    // address.
    const std::string base = _environment->baseUrl();
    if (!Config::IsAllowedBaseUrl(base))
    {
        return "the backend address must use https (plain http only to this machine)";
    }
    for (const auto& [name, value] : request.headers)
    {
        if (HasLineBreak(value))
        {
            return "header " + name + " holds a line break";
        }
    }
    return std::nullopt;
}

void ApiService::PublishFailure(const ApiFailure& failure, bool withheld) const
{
    Engine::Debug::LogError("backend call failed: " + failure.error);
    Engine::Debug::LogError("backend call path: " + failure.url);
    Engine::Debug::LogError("backend reply: " +
                            (withheld ? "(withheld, " + std::to_string(failure.message.size()) + " bytes)"
                                      : CappedText(failure.message, _environment->loggedBodyLimit)));

    // Code 0 means no HTTP status arrived; a 404 or 500 falls to Default.
    const ErrorMessageType type = failure.code == 502 ? ErrorMessageType::ServerDown
                                  : failure.code == 0 ? ErrorMessageType::NoConnection
                                                      : ErrorMessageType::Default;
    const std::string text =
        withheld ? StatusAndPath(failure) : CappedText(failure.message, _environment->errorTextLimit);
    _environment->broker->Publish(ErrorMessage(text, type));
}

}  // namespace Ostrik::API
