#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

class World;

enum class HttpMethod : int
{
    Get = 0,
    Post = 1,
};

// How a transfer ended, in the terms a caller acts on.
enum class HttpResult : int
{
    Success = 0,
    // No reply, or none whole: refused, unreachable, timed out, dropped before or after the status
    // line, an unreadable file.
    ConnectionError = 1,
    ProtocolError = 2,        // a reply came back with a status outside 200..299
    DataProcessingError = 3,  // the reply came back but could not be taken in (too large, unwritable)
};

struct HttpRequest
{
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Sent in this order; a header given twice is sent twice.
    std::vector<std::pair<std::string, std::string>> headers;
    // Uploaded raw for POST, ignored for GET.
    std::string body;
    // The largest reply body taken; 0 for the client's own limit. A longer one fails the transfer.
    std::size_t maxBodyBytes = 0;
    // When set, the reply body is written to this file as it arrives (the response's body stays
    // empty); the file is left as far as it got when the transfer fails.
    std::filesystem::path downloadTo;
    // A file:// address is read only when this is set, and then nothing but one: a backend address
    // or a redirect can never reach a local file.
    bool localFile = false;
};

struct HttpResponse
{
    HttpResult result = HttpResult::ConnectionError;
    long statusCode = 0;  // 0 when no status came back (and for file:// reads)
    std::string error;    // the transport's error text; empty on success
    std::string body;     // the reply as bytes

    bool Succeeded() const noexcept { return result == HttpResult::Success; }
};

struct HttpClientOptions
{
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    // The largest reply body kept; a longer one fails the transfer.
    std::size_t maxBodyBytes = 64u * 1024u * 1024u;
};

HttpClientOptions DefaultHttpClientOptions();

// Every byte but the unreserved ones ("A-Z a-z 0-9 - . _ ~") as %XX: safe in a path segment, a query
// value and a form field alike.
std::string PercentEncode(std::string_view text);
// An "application/x-www-form-urlencoded" body of the fields in their order, each name and value
// percent-encoded.
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);

// "https://" (any case): the client always verifies the peer.
bool IsHttpsUrl(std::string_view url);
// "http://" to this machine only: the host is 127.0.0.1, [::1] or localhost, with no user part.
bool IsLoopbackHttpUrl(std::string_view url);

using HttpRequestId = std::uint64_t;

// Buffered HTTP(S) and file:// transfers on libcurl's multi interface. Nothing runs in the
// background: transfers advance and complete only inside Poll(), which the frame loop calls once
// per frame on the main thread, so callbacks always run there too.
class HttpClient
{
public:
    using Callback = std::function<void(const HttpResponse&)>;

    explicit HttpClient(HttpClientOptions options = DefaultHttpClientOptions());
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a transfer; its callback runs from a later Poll(), never from inside Send(). Plain http
    // to another machine is never sent: it ends as a connection error, so a key cannot leave in clear.
    HttpRequestId Send(HttpRequest request, Callback onDone);
    // Drops a transfer under way; its callback never runs. False when it is unknown or finished.
    bool Cancel(HttpRequestId id);

    // Advances every transfer and runs the callbacks of those that finished. Returns how many did.
    std::size_t Poll();
    // Blocks until a transfer has something to do or `limit` passes; for headless loops and tests
    // that have nothing else to do between frames.
    void WaitForActivity(std::chrono::milliseconds limit);

    // Polls this client at the start of every frame of `world`; returns the system's id. The client
    // removes the system when it goes; either may go first.
    std::uint64_t PollEachFrame(World& world);

    std::size_t Pending() const noexcept { return _transfers.size(); }
    const HttpClientOptions& Options() const noexcept { return _options; }

private:
    struct Transfer;
    struct Polling
    {
        World* world;
        std::uint64_t system;
        std::weak_ptr<void> worldAlive;
    };

    HttpClientOptions _options;
    void* _multi = nullptr;
    HttpRequestId _nextId = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> _transfers;
    std::vector<Polling> _polling;
};

}  // namespace Engine
