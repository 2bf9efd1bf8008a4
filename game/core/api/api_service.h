#pragma once

#include "engine/core/debug.h"
#include "engine/io/http/http_client.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/observable.h"
#include "game/core/api/api_dependencies.h"
#include "game/core/api/payloads.h"
#include "game/core/api/record_reader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine
{
class Preferences;
}

namespace Ostrik::API
{

// What every call needs from the process: the transport, the stored user id, the broker and where
// the backend is. The composition root fills it from `Config`; tests point it at the stand-in.
struct ApiEnvironment
{
    Engine::HttpClient* http = nullptr;
    Engine::Preferences* preferences = nullptr;
    Engine::MessageBroker* broker = nullptr;
    std::function<std::string()> baseUrl;
    std::function<std::string()> apiKey;
    bool developmentBuild = false;
    // Longest stretch of a reply body that goes to the log.
    std::size_t loggedBodyLimit = 256;
    // Longest reply body an error message carries.
    std::size_t errorTextLimit = 4 * 1024;
    // Largest reply a record call takes; only the game-data download is larger, and it goes to a file.
    std::size_t maxReplyBytes = 1024 * 1024;
};

// A failed transfer as handed to ProcessError.
struct ApiFailure
{
    std::string error;      // the transport's error text
    std::int64_t code = 0;  // the HTTP status; 0 when none came back
    std::string url;        // the call's path, without the base address
    std::string message;    // the reply body as text
};

// A call that failed where its caller must not take the default reply for an answer.
class BackendCallFailedException : public Engine::InvalidOperationException
{
public:
    using Engine::InvalidOperationException::InvalidOperationException;
};

// A merging call whose reply carries no user record (always so after a failed call).
class MissingUserRecordException : public Engine::InvalidOperationException
{
public:
    using Engine::InvalidOperationException::InvalidOperationException;
};

// At most `limit` bytes of `text`, cut at a character boundary, with the full size noted when cut.
std::string CappedText(const std::string& text, std::size_t limit);

// Percent-encodes text as one path segment, so an id can never change the path it is put in.
std::string EncodePathSegment(std::string_view text);

// Base of the endpoint classes: one call is one request, judged here.
class ApiService
{
public:
    explicit ApiService(std::shared_ptr<const ApiEnvironment> environment);
    virtual ~ApiService() = default;

    // The request a call sends: exposed for the tests that pin the header order.
    Engine::HttpRequest BuildRequest(Engine::HttpMethod method, const std::string& url,
                                     const std::optional<std::string>& body) const;

protected:
    template <typename T>
    Engine::Observable<T> Get(std::string url) const
    {
        return Call<T>(Engine::HttpMethod::Get, std::move(url), std::nullopt);
    }

    // Like Get, but a failure, once published, ends the call with BackendCallFailedException
    // instead of the default reply, so a caller can tell a failed call from a reply of the default.
    template <typename T>
    Engine::Observable<T> GetOrFail(std::string url) const
    {
        return Call<T>(Engine::HttpMethod::Get, std::move(url), std::nullopt, false);
    }

    template <typename T>
    Engine::Observable<T> Post(std::string url) const
    {
        return Call<T>(Engine::HttpMethod::Post, std::move(url), std::string(EmptyPayload));
    }

    template <typename T, typename Payload>
    Engine::Observable<T> Post(std::string url, const Payload& payload) const
    {
        return Call<T>(Engine::HttpMethod::Post, std::move(url), payload.ToJson());
    }

    // Like Post, but a failure, once published, ends the call with BackendCallFailedException
    // instead of the default reply.
    template <typename T, typename Payload>
    Engine::Observable<T> PostOrFail(std::string url, const Payload& payload) const
    {
        return Call<T>(Engine::HttpMethod::Post, std::move(url), payload.ToJson(), false);
    }

    Engine::Observable<bool> Get(std::string url) const { return Get<bool>(std::move(url)); }
    Engine::Observable<bool> Post(std::string url) const { return Post<bool>(std::move(url)); }

    // The failure path: logs, publishes ErrorMessage, then yields T's default value.
    template <typename T>
    Engine::Observable<T> ProcessError(const ApiFailure& failure) const
    {
        PublishFailure(failure);
        return Engine::Rx::Return(T{});
    }

    // The merge step: a reply's user record goes into the one user before the caller sees the
    // reply; a reply without one ends the call with an error.
    // A step on each value that decides what goes on downstream: a value, an error, or nothing.
    template <typename U, typename T, typename Step>
    static Engine::Observable<U> Then(const Engine::Observable<T>& source, Step step)
    {
        return Engine::Observable<U>(
            [source, step](Engine::Subscriber<U> downstream)
            {
                // A throwing step (a merge, a factory, the tutorial set-up) fails the call, so the
                // caller always hears how it ended.
                return source.Subscribe(
                    [downstream, step](const T& value)
                    {
                        try
                        {
                            step(value, downstream);
                        }
                        catch (...)
                        {
                            downstream.OnError(std::current_exception());
                        }
                    },
                    [downstream](std::exception_ptr error) { downstream.OnError(error); },
                    [downstream] { downstream.OnCompleted(); });
            });
    }

    template <typename R>
    static Engine::Observable<R> Merged(const Engine::Observable<R>& call, Lazy<IUserService> users,
                                        std::string tag)
    {
        return Then<R>(call,
                       [users, tag](const R& reply, const Engine::Subscriber<R>& downstream)
                       {
                           if (MergeUser(reply, users, tag, downstream))
                           {
                               downstream.OnNext(reply);
                           }
                       });
    }

    // Merges the reply's user record; without one, fails `downstream` and returns false.
    template <typename R, typename Downstream>
    static bool MergeUser(const R& reply, const Lazy<IUserService>& users, const std::string& tag,
                          const Downstream& downstream)
    {
        const UserDto* user = UserRecordOf(reply);
        if (user == nullptr)
        {
            downstream.OnError(
                std::make_exception_ptr(MissingUserRecordException("reply has no user record")));
            return false;
        }
        users().UpdateUser(*user, tag);
        return true;
    }

    template <typename R>
    static const UserDto* UserRecordOf(const R& reply)
    {
        if constexpr (std::is_same_v<R, UserDtoPtr>)
        {
            return reply.get();
        }
        else
        {
            return reply.user.get();
        }
    }

    const ApiEnvironment& Environment() const { return *_environment; }

private:
    template <typename T>
    Engine::Observable<T> Call(Engine::HttpMethod method, std::string url, std::optional<std::string> body,
                               bool defaultOnFailure = true) const;

    void PublishFailure(const ApiFailure& failure) const;
    // Null when the request may go out, else why it may not.
    std::optional<std::string> RefusalReason(const Engine::HttpRequest& request) const;

    std::shared_ptr<const ApiEnvironment> _environment;
};

template <typename T>
Engine::Observable<T> ApiService::Call(Engine::HttpMethod method, std::string url,
                                       std::optional<std::string> body, bool defaultOnFailure) const
{
    // Copies of what the call needs, so the observable outlives nothing it points into but the client.
    return Engine::Observable<T>(
        [self = *this, method, url = std::move(url), body = std::move(body),
         defaultOnFailure](Engine::Subscriber<T> observer) -> Engine::Disposable
        {
            Engine::HttpRequest request = self.BuildRequest(method, url, body);
            if (auto reason = self.RefusalReason(request))
            {
                Engine::Debug::LogError("backend call " + url + " not sent: " + *reason);
                observer.OnError(std::make_exception_ptr(Engine::InvalidOperationException(*reason)));
                return Engine::Disposable();
            }
            Engine::HttpClient* http = self._environment->http;
            const Engine::HttpRequestId id = http->Send(
                std::move(request),
                [self, url, observer, defaultOnFailure](const Engine::HttpResponse& response)
                {
                    if (observer.IsStopped())
                    {
                        return;
                    }
                    if (!response.Succeeded() && !defaultOnFailure)
                    {
                        self.PublishFailure({response.error, response.statusCode, url, response.body});
                        observer.OnError(std::make_exception_ptr(
                            BackendCallFailedException("backend call " + url + " failed")));
                        return;
                    }
                    if (!response.Succeeded())
                    {
                        self.ProcessError<T>({response.error, response.statusCode, url, response.body})
                            .Subscribe([observer](const T& value) { observer.OnNext(value); }, {},
                                       [observer] { observer.OnCompleted(); });
                        return;
                    }
                    std::optional<T> value;
                    try
                    {
                        value = ParseReply<T>(response.body);
                    }
                    catch (const RecordFormatException& error)
                    {
                        Engine::Debug::LogError("backend call " + url + ": " + error.what());
                        observer.OnError(std::current_exception());
                        return;
                    }
                    try
                    {
                        observer.OnNext(*value);
                        observer.OnCompleted();
                    }
                    catch (...)
                    {
                        observer.OnError(std::current_exception());
                    }
                });
            return Engine::Disposable([http, id] { http->Cancel(id); });
        });
}

}  // namespace Ostrik::API
