/*
 * Decides which links may be opened and hands the accepted ones to an outside program. OpenURL
 * checks the address with IsOpenableLink, rewrites it with SystemLink and passes the result to the
 * launcher as a single argument. SpawnProcessLauncher starts the program without waiting for it,
 * remembers the process id, and collects ended children on each later launch, on Reap and on
 * destruction.
 */
#include "engine/services/links.h"

#include "engine/core/exceptions.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

extern char** environ;

namespace Engine
{
namespace
{

constexpr std::string_view StorePrefix = "market://details?id=";
constexpr std::string_view StoreWebPrefix = "https://play.google.com/store/apps/details?id=";

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
    {
        auto a = std::tolower(static_cast<unsigned char>(text[i]));
        auto b = std::tolower(static_cast<unsigned char>(prefix[i]));
        if (a != b)
            return false;
    }
    return true;
}

// Without '&', '#' or '%' in the id, nothing can be added to the store address after it.
bool IsApplicationId(std::string_view id)
{
    return !id.empty() &&
           std::all_of(id.begin(), id.end(),
                       [](char c)
                       { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_'; });
}

// Takes what follows the scheme, cuts it at the first '/', '?' or '#' and drops everything up to
// the last '@'. "a@b:80/c" leaves "b:80", which has a host; "a@:80" leaves ":80", which has none.
bool HasHost(std::string_view rest)
{
    auto end = rest.find_first_of("/?#");
    auto authority = rest.substr(0, end);
    auto at = authority.rfind('@');
    if (at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    return !authority.empty() && authority.front() != ':';
}

bool HasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c)
                       {
                           // Without the cast, bytes above 0x7f would be negative where char is
                           // signed and would count as below 0x20.
                           auto u = static_cast<unsigned char>(c);
                           return u < 0x20 || u == 0x7f;
                       });
}

}  // namespace

bool IsWebLink(std::string_view url)
{
    if (HasControlCharacter(url))
        return false;
    if (StartsWithNoCase(url, "https://"))
        return HasHost(url.substr(8));
    if (StartsWithNoCase(url, "http://"))
        return HasHost(url.substr(7));
    return false;
}

bool IsOpenableLink(std::string_view url)
{
    if (HasControlCharacter(url))
        return false;
    // Whatever begins with "http" is settled by IsWebLink, so "httpx:" is refused there.
    if (StartsWithNoCase(url, "http"))
        return IsWebLink(url);
    if (StartsWithNoCase(url, "mailto:"))
        return url.size() > 7;
    if (StartsWithNoCase(url, StorePrefix))
        return IsApplicationId(url.substr(StorePrefix.size()));
    return false;
}

SpawnProcessLauncher::~SpawnProcessLauncher()
{
    Reap();
}

bool SpawnProcessLauncher::Launch(const std::vector<std::string>& argv)
{
    Reap();
    if (argv.empty() || argv.front().empty())
        return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    // posix_spawnp finds the end of the vector by this null. The other pointers borrow the strings
    // in argv, which outlive the call.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args.front(), nullptr, nullptr, args.data(), environ) != 0)
        return false;
    _children.push_back(pid);
    return true;
}

std::size_t SpawnProcessLauncher::Reap()
{
    // With WNOHANG, waitpid returns 0 for a child still running, its id once it has ended and -1
    // on an error, so only running children stay listed.
    std::erase_if(_children, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    return _children.size();
}

LinkOpener::LinkOpener(std::shared_ptr<IProcessLauncher> launcher, std::string program)
    : _launcher(std::move(launcher)), _program(std::move(program))
{
    if (!_launcher)
        throw ArgumentNullException("launcher");
}

bool LinkOpener::OpenURL(const std::string& url)
{
    if (!IsOpenableLink(url))
        return false;
    return _launcher->Launch({_program, SystemLink(url)});
}

std::string LinkOpener::StorePageLink(std::string_view applicationId)
{
    return std::string(StorePrefix) + std::string(applicationId);
}

std::string LinkOpener::SystemLink(std::string_view url)
{
    std::string out;
    // The prefix match ignores case, and only what follows the prefix is carried over to the web
    // address.
    if (StartsWithNoCase(url, StorePrefix))
    {
        out = StoreWebPrefix;
        url.remove_prefix(StorePrefix.size());
    }
    for (char c : url)
    {
        // Other characters pass unchanged, '%' among them, so "%20" in the link does not become
        // "%2520".
        if (c == ' ')
            out += "%20";
        else
            out += c;
    }
    return out;
}

}  // namespace Engine
