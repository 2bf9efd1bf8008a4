#include "tools/dev-backend/state_store.h"

#include "engine/io/files.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace Ostrik::DevBackend
{

namespace
{

std::runtime_error Fault(const std::filesystem::path& file, const std::string& what)
{
    return std::runtime_error("state " + file.string() + ": " + what);
}

// A stored record: an object whose "id" is the key it is stored under.
void CheckUser(const std::filesystem::path& file, const std::string& key, const StateStore::Json& user)
{
    const auto id = user.is_object() ? user.find("id") : user.end();
    if (!user.is_object() || id == user.end() || !id->is_string() || id->get<std::string>() != key ||
        key.empty())
    {
        throw Fault(file, "users[\"" + key + "\"] is not a user record with that \"id\"");
    }
}

// "nextUser": a whole number from 1.
std::int64_t NextUserOf(const std::filesystem::path& file, const StateStore::Json& holder,
                        const std::string& where)
{
    const auto next = holder.find("nextUser");
    if (next == holder.end())
    {
        return 1;
    }
    if (!next->is_number_integer() || next->get<std::int64_t>() < 1)
    {
        throw Fault(file, where + "\"nextUser\" is not a whole number from 1");
    }
    return next->get<std::int64_t>();
}

// Past every "user-N" that exists, so a new device never gets an existing account.
std::int64_t FirstFreeNumber(const StateStore::Users& users, std::int64_t next)
{
    for (const auto& [id, user] : users)
    {
        if (id.rfind("user-", 0) == 0 && id.size() > 5 && id.size() <= 20 &&
            id.find_first_not_of("0123456789", 5) == std::string::npos)
        {
            const std::int64_t number = std::stoll(id.substr(5));
            next = std::max(next, number + 1);
        }
    }
    return next;
}

bool WriteWhole(int fd, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

StateStore::StateStore(std::filesystem::path file, std::size_t compactEvery)
    : _file(std::move(file)), _compactEvery(std::max<std::size_t>(1, compactEvery))
{
}

StateStore::~StateStore()
{
    if (_journal >= 0)
    {
        ::close(_journal);
    }
}

std::filesystem::path StateStore::JournalFile() const
{
    return _file.string() + ".journal";
}

StateStore::State StateStore::Load()
{
    State state;
    if (const auto bytes = Engine::Files::ReadAll(_file))
    {
        const Json snapshot = Json::parse(*bytes, nullptr, false);
        if (!snapshot.is_object())
        {
            throw Fault(_file, "not a JSON object");
        }
        const auto users = snapshot.find("users");
        if (users == snapshot.end() || !users->is_object())
        {
            throw Fault(_file, "\"users\" is not an object");
        }
        for (const auto& [id, user] : users->items())
        {
            CheckUser(_file, id, user);
            state.users[id] = user;
        }
        state.nextUser = NextUserOf(_file, snapshot, "");
    }
    _journalLines = 0;
    if (const auto journal = Engine::Files::ReadAll(JournalFile()))
    {
        std::size_t start = 0;
        for (std::size_t line = 1; start < journal->size(); ++line)
        {
            const std::size_t end = journal->find('\n', start);
            const bool last = end == std::string::npos;
            const Json entry =
                Json::parse(journal->substr(start, last ? std::string::npos : end - start), nullptr, false);
            if (last)
            {
                // Cut short by a crash before its reply went out.
                break;
            }
            const std::string where = "journal line " + std::to_string(line) + ": ";
            if (!entry.is_object() || !entry.contains("user") || !entry["user"].contains("id") ||
                !entry["user"]["id"].is_string())
            {
                throw Fault(JournalFile(), where + "not an entry with a \"user\" record");
            }
            const std::string id = entry["user"]["id"];
            CheckUser(JournalFile(), id, entry["user"]);
            state.users[id] = entry["user"];
            state.nextUser = std::max(state.nextUser, NextUserOf(JournalFile(), entry, where));
            ++_journalLines;
            start = end + 1;
        }
    }
    state.nextUser = FirstFreeNumber(state.users, state.nextUser);
    return state;
}

bool StateStore::OpenJournal(std::string* error)
{
    if (_journal >= 0)
    {
        return true;
    }
    _journal = ::open(JournalFile().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (_journal < 0 && error != nullptr)
    {
        *error = JournalFile().string() + ": " + std::strerror(errno);
    }
    return _journal >= 0;
}

bool StateStore::Append(const Json& user, std::int64_t nextUser, std::string* error)
{
    if (!OpenJournal(error))
    {
        return false;
    }
    // One write of the whole line: a crash leaves it whole or cut short, and a cut one is dropped.
    const std::string line =
        Json{{"nextUser", nextUser}, {"user", user}}.dump(-1, ' ', false, Json::error_handler_t::replace) +
        "\n";
    if (!WriteWhole(_journal, line))
    {
        if (error != nullptr)
        {
            *error = JournalFile().string() + ": " + std::strerror(errno);
        }
        return false;
    }
    ++_journalLines;
    return true;
}

bool StateStore::Compact(const Users& users, std::int64_t nextUser, std::string* error)
{
    Json all = Json::object();
    for (const auto& [id, user] : users)
    {
        all[id] = user;
    }
    if (!Engine::Files::WriteAtomic(
            _file,
            Json{{"nextUser", nextUser}, {"users", all}}.dump(1, ' ', false, Json::error_handler_t::replace),
            error))
    {
        return false;
    }
    // The snapshot holds every journal line now; replaying them over it again would change nothing.
    if (_journal >= 0)
    {
        ::close(_journal);
        _journal = -1;
    }
    const int fd = ::open(JournalFile().c_str(), O_WRONLY | O_TRUNC | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        if (error != nullptr)
        {
            *error = JournalFile().string() + ": " + std::strerror(errno);
        }
        return false;
    }
    ::close(fd);
    _journalLines = 0;
    return true;
}

}  // namespace Ostrik::DevBackend
