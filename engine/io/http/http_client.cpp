/*
 * Runs HTTP and file transfers on one libcurl multi handle, driven entirely by the caller. Send
 * builds a Transfer that owns all a request needs and files it under an id; Poll lets libcurl
 * work, takes finished transfers out of the map, turns libcurl's result into an HttpResponse and
 * runs the callback. Requests refused locally take the same path, so their callers also hear of it
 * through the callback. No lock guards the map, so Send, Cancel and Poll belong on one thread. The
 * small URL and encoding helpers above the client are free of shared state.
 */
#include "engine/io/http/http_client.h"

#include "engine/core/debug.h"
#include "engine/core/world.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace Engine
{

namespace
{

// libcurl's global setup has to come before any other use of it. When the lambda throws, call_once
// leaves the flag unset, so the next client tries again.
void GlobalInitOnce()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
                       {
                           throw std::runtime_error("libcurl could not be initialised");
                       }
                   });
}

// The header keeps the handle as void*, so its users need no curl include; this is the one place
// that casts it back.
CURLM* AsMulti(void* multi)
{
    return static_cast<CURLM*>(multi);
}

// Only the address is folded to lower case, so `scheme` must be passed in lower case.
bool HasSchemeIgnoringCase(std::string_view url, std::string_view scheme)
{
    if (url.size() < scheme.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i)
    {
        const char c = url[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != scheme[i])
        {
            return false;
        }
    }
    return true;
}

// Folds ASCII letters only and ignores the locale; host names compare the same everywhere.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower;
}

}  // namespace

HttpClientOptions DefaultHttpClientOptions()
{
    return HttpClientOptions{};
}

std::string PercentEncode(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text)
    {
        // Where char is signed, bytes from 0x80 up are negative and would index Hex out of bounds
        // after the shift. As unsigned, 0xE9 becomes "%E9".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved)
        {
            encoded.push_back(c);
        }
        else
        {
            encoded.push_back('%');
            encoded.push_back(Hex[byte >> 4]);
            encoded.push_back(Hex[byte & 0x0F]);
        }
    }
    return encoded;
}

std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string body;
    for (const auto& [name, value] : fields)
    {
        // Each field adds at least its "=", so an empty body means the first field even when names
        // and values are empty. The fields a=1 and b="x y" give "a=1&b=x%20y".
        if (!body.empty())
        {
            body.push_back('&');
        }
        body += PercentEncode(name);
        body.push_back('=');
        body += PercentEncode(value);
    }
    return body;
}

bool IsHttpsUrl(std::string_view url)
{
    return HasSchemeIgnoringCase(url, "https://");
}

bool IsLoopbackHttpUrl(std::string_view url)
{
    constexpr std::string_view scheme = "http://";
    if (!HasSchemeIgnoringCase(url, scheme))
    {
        return false;
    }
    const std::string_view rest = url.substr(scheme.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    std::string_view host = authority, port;
    if (authority.starts_with('['))
    {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
        {
            return false;
        }
        // The brackets stay in the host, so it compares with "[::1]" below, and colons inside the
        // address are not taken for the port's.
        host = authority.substr(0, close + 1);
        port = authority.substr(close + 1);
    }
    else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos)
    {
        // Split at the first colon, so in "localhost:80@other" the port part is ":80@other" and
        // the digit check refuses it. A user part without a colon stays in the host and fails the
        // name comparison.
        host = authority.substr(0, colon);
        port = authority.substr(colon);
    }
    // Only ":digits" may follow the host; anything else (a user part, a second host) is refused.
    if (!port.empty() && (port.front() != ':' || port.size() > 6 ||
                          port.substr(1).find_first_not_of("0123456789") != std::string_view::npos))
    {
        return false;
    }
    const std::string name = Lower(host);
    return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

// Everything one request needs until it ends. libcurl keeps raw pointers to this object, its error
// buffer and its header list, so it must not move; the map therefore holds it by unique_ptr.
struct HttpClient::Transfer
{
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool bodyTooLarge = false;
    bool fileFailed = false;
    std::size_t maxBodyBytes = 0;
    std::size_t received = 0;
    std::FILE* file = nullptr;
    std::string refusal;  // why it was never sent
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Callback onDone;

    // The easy handle goes first because it still refers to the header list and the file. It must
    // already be out of the multi handle, which Cancel, Poll and the client's destructor see to.
    ~Transfer()
    {
        if (easy != nullptr)
        {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
        CloseFile();
    }

    // False when the file could not be written whole.
    bool CloseFile()
    {
        // fclose flushes what is still buffered, so a full disk may show only here. No file counts
        // as closed, and clearing the pointer keeps the destructor from closing it twice.
        const bool closed = file == nullptr || std::fclose(file) == 0;
        file = nullptr;
        return closed;
    }

    // Called by libcurl for each piece of the body, with the transfer as `self`. The limit covers
    // the running total for memory and file alike: with a limit of 100 and 90 received, a piece of
    // 20 is refused whole and the transfer fails. The two flags tell Poll which cause lies behind
    // the write error.
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self)
    {
        auto* transfer = static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // Returning short makes libcurl stop with CURLE_WRITE_ERROR.
        if (transfer->received + bytes > transfer->maxBodyBytes)
        {
            transfer->bodyTooLarge = true;
            return 0;
        }
        transfer->received += bytes;
        if (transfer->file != nullptr)
        {
            if (std::fwrite(data, 1, bytes, transfer->file) != bytes)
            {
                transfer->fileFailed = true;
                return 0;
            }
            return bytes;
        }
        transfer->body.append(data, bytes);
        return bytes;
    }
};

HttpClient::HttpClient(HttpClientOptions options) : _options(options)
{
    GlobalInitOnce();
    _multi = curl_multi_init();
    if (_multi == nullptr)
    {
        throw std::runtime_error("libcurl multi handle could not be made");
    }
}

HttpClient::~HttpClient()
{
    // A world that went first has taken its systems along, and its pointer must not be followed.
    for (const Polling& polling : _polling)
    {
        if (!polling.worldAlive.expired())
        {
            polling.world->RemoveSystem(polling.system);
        }
    }
    // Handles leave the multi handle before their transfers are destroyed, and the multi handle
    // goes last. Callbacks of transfers still pending never run.
    for (auto& [id, transfer] : _transfers)
    {
        curl_multi_remove_handle(AsMulti(_multi), transfer->easy);
    }
    _transfers.clear();
    curl_multi_cleanup(AsMulti(_multi));
}

HttpRequestId HttpClient::Send(HttpRequest request, Callback onDone)
{
    // Owned from the start, so any throw below frees the easy handle, the headers and the file.
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr)
    {
        throw std::runtime_error("libcurl easy handle could not be made");
    }
    transfer->onDone = std::move(onDone);
    transfer->maxBodyBytes = request.maxBodyBytes != 0 ? request.maxBodyBytes : _options.maxBodyBytes;

    CURL* easy = transfer->easy;
    // The download file is opened only once the address has passed, so a refused address leaves an
    // existing file alone. Opening with "wb" empties the file here in Send, before any reply has
    // come.
    if (HasSchemeIgnoringCase(request.url, "http://") && !IsLoopbackHttpUrl(request.url))
    {
        // Left without an address, so libcurl ends it at the next poll like any failed transfer.
        transfer->refusal = "plain http only to this machine; use https";
    }
    else if (!request.downloadTo.empty() &&
             (transfer->file = std::fopen(request.downloadTo.c_str(), "wb")) == nullptr)
    {
        transfer->refusal = "cannot write " + request.downloadTo.string();
    }
    else
    {
        // libcurl copies this string, so the request may go out of scope when Send returns.
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, request.localFile ? "file" : "http,https");
    // Following redirects is off by default in libcurl and is not turned on here, so a 302 reaches
    // the caller as a ProtocolError.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which would disturb other threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_options.connectTimeout.count()));
    // Covers the whole transfer, connecting included: with the default options, 10 s spent
    // connecting leaves 20 s for the rest.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_options.totalTimeout.count()));
    // Peers are always verified; these are libcurl's defaults, stated so nobody turns them off by accident.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Requests to this machine bypass any proxy set in the environment; otherwise plain http meant
    // for loopback would travel to the proxy.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    for (const auto& [name, value] : request.headers)
    {
        // In libcurl's header syntax "Name;" sends the header with an empty value, while "Name:"
        // with nothing after it would remove the header.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    if (request.method == HttpMethod::Post)
    {
        // Bodies are small and sent at once; no 100-continue round trip.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size has to be set before COPYPOSTFIELDS, which copies that many bytes at once.
        // Without it libcurl would measure up to the first zero byte and cut binary bodies short.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.data());
    }
    if (transfer->headers != nullptr)
    {
        // libcurl does not copy this list; the Transfer keeps it alive until the easy handle is
        // cleaned up.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    }

    if (curl_multi_add_handle(AsMulti(_multi), easy) != CURLM_OK)
    {
        throw std::runtime_error("libcurl refused a transfer");
    }
    // Ids start at 1 and only count up, so an old id cannot hit a newer transfer by mistake.
    const HttpRequestId id = _nextId++;
    _transfers.emplace(id, std::move(transfer));
    return id;
}

bool HttpClient::Cancel(HttpRequestId id)
{
    auto it = _transfers.find(id);
    if (it == _transfers.end())
    {
        return false;
    }
    // Must come before the erase, which cleans up the easy handle. A partly written download is
    // closed and stays on disk. From inside a transfer's own callback Cancel returns false, since
    // Poll has already taken it out of the map.
    curl_multi_remove_handle(AsMulti(_multi), it->second->easy);
    _transfers.erase(it);
    return true;
}

std::size_t HttpClient::Poll()
{
    if (_transfers.empty())
    {
        return 0;
    }
    int running = 0;
    // Does what can be done without waiting and returns.
    curl_multi_perform(AsMulti(_multi), &running);

    // Collect first: a callback may send or cancel, which changes the multi handle's list.
    std::vector<std::pair<HttpRequestId, CURLcode>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(AsMulti(_multi), &queued))
    {
        if (message->msg != CURLMSG_DONE)
        {
            continue;
        }
        // Messages name only the easy handle, so the id is looked up here. The result is copied
        // out because removing a handle makes its message invalid.
        for (const auto& [id, transfer] : _transfers)
        {
            if (transfer->easy == message->easy_handle)
            {
                finished.emplace_back(id, message->data.result);
                break;
            }
        }
    }

    std::size_t delivered = 0;
    for (const auto& [id, code] : finished)
    {
        auto it = _transfers.find(id);
        if (it == _transfers.end())
        {
            continue;  // cancelled by an earlier callback of this poll
        }
        // Taken out of the map before the callback, which may then call Send or Cancel freely. The
        // local owner keeps the transfer alive until this round of the loop ends.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        _transfers.erase(it);
        curl_multi_remove_handle(AsMulti(_multi), transfer->easy);

        HttpResponse response;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
        // Closed before the callback so the receiver finds the file complete, and so a late write
        // error still counts as a failure.
        if (!transfer->CloseFile())
        {
            transfer->fileFailed = true;
        }
        response.body = std::move(transfer->body);
        // The order of these cases matters. A refused transfer also carries a libcurl error about
        // its absent address, and a body that is too large or unwritable appears as a plain write
        // error; both need their own cause reported before the general case. In the data error
        // case the status stays, so a 200 with an oversized body still shows 200.
        if (!transfer->refusal.empty())
        {
            response.statusCode = 0;
            response.result = HttpResult::ConnectionError;
            response.error = transfer->refusal;
        }
        else if (code == CURLE_OPERATION_TIMEDOUT)
        {
            // Whatever arrived before the deadline, a timeout counts as no connection.
            response.statusCode = 0;
            response.result = HttpResult::ConnectionError;
            response.error = transfer->errorBuffer[0] != '\0' ? std::string(transfer->errorBuffer)
                                                              : std::string(curl_easy_strerror(code));
        }
        else if (transfer->bodyTooLarge || transfer->fileFailed)
        {
            response.result = HttpResult::DataProcessingError;
            response.error =
                transfer->bodyTooLarge ? "reply body too large" : "reply body could not be written";
        }
        else if (code != CURLE_OK)
        {
            // A reply cut off after its status line counts as a lost connection, like one that never
            // came: no status. Other faults of a reply that arrived are data errors.
            const bool lost = response.statusCode == 0 || code == CURLE_PARTIAL_FILE ||
                              code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR ||
                              code == CURLE_GOT_NOTHING;
            response.result = lost ? HttpResult::ConnectionError : HttpResult::DataProcessingError;
            if (lost)
            {
                response.statusCode = 0;
            }
            response.error = transfer->errorBuffer[0] != '\0' ? std::string(transfer->errorBuffer)
                                                              : std::string(curl_easy_strerror(code));
        }
        else if (response.statusCode != 0 && (response.statusCode < 200 || response.statusCode > 299))
        {
            response.result = HttpResult::ProtocolError;
            response.error = "HTTP error " + std::to_string(response.statusCode);
        }
        else
        {
            // Reached with a 2xx status, or with status 0 for a file read, which has none.
            response.result = HttpResult::Success;
        }
        // Counts transfers without a callback and those whose callback throws, but not ones
        // cancelled during this poll.
        ++delivered;
        if (transfer->onDone)
        {
            // One failing receiver must not stop the frame or the other transfers.
            try
            {
                transfer->onDone(response);
            }
            catch (const std::exception& error)
            {
                Debug::LogError(std::string("http callback: ") + error.what());
            }
        }
    }
    return delivered;
}

std::uint64_t HttpClient::PollEachFrame(World& world)
{
    // Owned by the world and released with it: tells the destructor whether the world is still there.
    struct WorldAlive
    {
    };
    const auto id = world.AddSystem(FramePhase::Input, [this] { Poll(); });
    // Each call adds its own system and entry, and the destructor removes them one by one.
    _polling.push_back({&world, id, world.Facility<WorldAlive>()});
    return id;
}

void HttpClient::WaitForActivity(std::chrono::milliseconds limit)
{
    // With no transfers it returns at once instead of sleeping out the limit.
    if (_transfers.empty())
    {
        return;
    }
    int ready = 0;
    // Only waits: nothing is delivered until the next Poll.
    curl_multi_poll(AsMulti(_multi), nullptr, 0, static_cast<int>(limit.count()), &ready);
}

}  // namespace Engine
