/*
 * Keeps user records on disk as a JSON snapshot plus a journal of whole records, one per line.
 * Load reads the snapshot, replays the journal over it and counts its lines; Append adds a line
 * through a descriptor opened on first use; Compact writes a new snapshot and empties the journal.
 * The line count links the three, since CompactDue compares it with the limit. Load reports bad
 * data by throwing, while Append and Compact return false and fill in the error text.
 */
#include "tools/dev-backend/state_store.h"

#include "engine/io/files.h"
#include "tools/dev-backend/user_record.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Ostrik::DevBackend
{

namespace
{

std::runtime_error Fault(const std::filesystem::path& file, const std::string& what)
{
    return std::runtime_error("state " + file.string() + ": " + what);
}

// A stored record: an object whose "id" is the key it is stored under, of the shape `check` wants.
void CheckUser(const std::filesystem::path& file, const std::string& where, const std::string& key,
               const StateStore::Json& user, const StateStore::Check& check)
{
    // On a value that is not an object the search is skipped and end() stands in for "no id"; the
    // next test rejects both cases.
    const auto id = user.is_object() ? user.find("id") : user.end();
    if (!user.is_object() || id == user.end() || !id->is_string() || id->get<std::string>() != key ||
        key.empty())
    {
        throw Fault(file, where + "users[\"" + key + "\"] is not a user record with that \"id\"");
    }
    if (check)
    {
        // The problem text begins with the member's path, so it is joined by a dot, as in
        // users["user-3"].currencies.soft is missing.
        if (const std::string problem = check(user); !problem.empty())
        {
            throw Fault(file, where + "users[\"" + key + "\"]." + problem);
        }
    }
}

// "nextUser": a whole number from 1 to the highest account number.
std::int64_t NextUserOf(const std::filesystem::path& file, const StateStore::Json& holder,
                        const std::string& where)
{
    const auto next = holder.find("nextUser");
    // A missing counter counts as 1, the lowest value. Load still raises it past the ids it finds.
    if (next == holder.end())
    {
        return 1;
    }
    // Compared as unsigned first: a value past the signed 64-bit range would turn negative when
    // read as std::int64_t.
    const bool huge =
        next->is_number_unsigned() && next->get<std::uint64_t>() > static_cast<std::uint64_t>(MaxUserNumber);
    if (!next->is_number_integer() || huge || next->get<std::int64_t>() < 1 ||
        next->get<std::int64_t>() > MaxUserNumber)
    {
        throw Fault(file,
                    where + "\"nextUser\" is not a whole number from 1 to " + std::to_string(MaxUserNumber));
    }
    return next->get<std::int64_t>();
}

// The bytes of a file that must be a regular one if it exists at all.
std::optional<std::string> ReadIfThere(const std::filesystem::path& file)
{
    std::error_code ec;
    // The error code overload reports failure through the type instead of throwing. A path that
    // cannot be examined is neither not_found nor regular, so it ends in a Fault and is not
    // mistaken for a first run without state.
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found)
    {
        return std::nullopt;
    }
    if (status.type() != std::filesystem::file_type::regular)
    {
        throw Fault(file, "not a regular file");
    }
    auto bytes = Engine::Files::ReadAll(file);
    if (!bytes)
    {
        throw Fault(file, "cannot be read");
    }
    return bytes;
}

// A parsed JSON text, or null when it is not one; nesting past what the stand-in writes is not one.
StateStore::Json ParseShallow(const std::string& text)
{
    constexpr int MaxDepth = 16;
    int depth = 0;
    bool tooDeep = false;
    // The parser calls this as each object or array opens, with level 0 for the outermost. Level
    // 15 gives depth 16 and passes; level 16 gives 17 and sets tooDeep. Returning false only drops
    // values and does not end the parse, which is why the flag is tested again afterwards.
    const StateStore::Json::parser_callback_t limit =
        [&](int level, StateStore::Json::parse_event_t event, StateStore::Json&)
    {
        if (event == StateStore::Json::parse_event_t::object_start ||
            event == StateStore::Json::parse_event_t::array_start)
        {
            depth = std::max(depth, level + 1);
            tooDeep = tooDeep || depth > MaxDepth;
        }
        return !tooDeep;
    };
    // The last argument turns exceptions off, so broken text comes back as a discarded value. It
    // fails is_object(), the test Load makes on each result.
    StateStore::Json parsed = StateStore::Json::parse(text, limit, false);
    return tooDeep ? StateStore::Json(StateStore::Json::value_t::discarded) : parsed;
}

// Past every "user-N" that exists, so a new device never gets an existing account.
std::int64_t FirstFreeNumber(const StateStore::Users& users, std::int64_t next)
{
    for (const auto& [id, user] : users)
    {
        // At most 20 characters leaves 1 to 15 digits after "user-", which fit in 64 bits. Ids of
        // another form are skipped, as they cannot equal a numbered one.
        if (id.rfind("user-", 0) == 0 && id.size() > 5 && id.size() <= 20 &&
            id.find_first_not_of("0123456789", 5) == std::string::npos)
        {
            std::int64_t number = 0;
            const auto [end, error] = std::from_chars(id.data() + 5, id.data() + id.size(), number);
            // An id past the highest account number cannot meet a new one.
            if (error == std::errc() && end == id.data() + id.size() && number < MaxUserNumber)
            {
                // With "user-7" stored and next at 3, the result is 8.
                next = std::max(next, number + 1);
            }
        }
    }
    return next;
}

// Writes until every byte is taken, since write may accept only part. An interrupted call is
// repeated; when a write fails, errno is left for the caller's message.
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

// A limit of 0 is raised to 1; otherwise CompactDue would be true even with an empty journal.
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
    // Added to the full name, not put in place of the extension: users.json gets
    // users.json.journal beside it.
    return _file.string() + ".journal";
}

StateStore::State StateStore::Load(const Check& check)
{
    // With neither file present this stays empty and nextUser is 1.
    State state;
    if (const auto bytes = ReadIfThere(_file))
    {
        const Json snapshot = ParseShallow(*bytes);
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
            CheckUser(_file, "", id, user, check);
            state.users[id] = user;
        }
        state.nextUser = NextUserOf(_file, snapshot, "");
    }
    // Counted afresh, so lines left by an earlier run also bring the next compaction closer.
    _journalLines = 0;
    if (const auto journal = ReadIfThere(JournalFile()))
    {
        std::size_t start = 0;
        for (std::size_t line = 1; start < journal->size(); ++line)
        {
            const std::size_t end = journal->find('\n', start);
            // Append ends each line with a newline, so text without one was not written in full,
            // even if it happens to parse.
            const bool last = end == std::string::npos;
            const Json entry = ParseShallow(journal->substr(start, last ? std::string::npos : end - start));
            if (last)
            {
                // Cut short by a crash before its reply went out.
                break;
            }
            const std::string where = "journal line " + std::to_string(line) + ": ";
            const auto user = entry.is_object() ? entry.find("user") : entry.end();
            if (user == entry.end() || !user->is_object() || !user->contains("id") ||
                !(*user)["id"].is_string())
            {
                throw Fault(JournalFile(), where + "not an entry with a \"user\" record");
            }
            const std::string id = (*user)["id"];
            // The key is the record's own id here, so CheckUser can only object to an empty id or
            // to what `check` finds.
            CheckUser(JournalFile(), where, id, *user, check);
            // A line carries the whole record and replaces the earlier one, so the last line for
            // an id wins.
            state.users[id] = *user;
            // Takes the larger value, so a line with a lower or missing counter never moves it
            // back.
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
    // The descriptor stays open between appends, until Compact or the destructor closes it.
    if (_journal >= 0)
    {
        return true;
    }
    _journal = ::open(JournalFile().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    struct stat opened
    {
    };
    if (_journal >= 0 && ::fstat(_journal, &opened) != 0)
    {
        ::close(_journal);
        _journal = -1;
    }
    if (_journal < 0)
    {
        if (error != nullptr)
        {
            *error = JournalFile().string() + ": " + std::strerror(errno);
        }
        return false;
    }
    // Each append moves this mark forward, and a failed one cuts the file back to it.
    _journalEnd = opened.st_size;
    _stump = false;
    return true;
}

bool StateStore::Append(const Json& user, std::int64_t nextUser, std::string* error)
{
    if (!OpenJournal(error))
    {
        return false;
    }
    const auto failed = [&]
    {
        if (error != nullptr)
        {
            *error = JournalFile().string() + ": " + std::strerror(errno);
        }
        return false;
    };
    // A full disk can take part of a line: it is cut off again before anything else is written, or
    // the next acknowledged line would be glued onto it and lost with it.
    if (_stump)
    {
        if (::ftruncate(_journal, _journalEnd) != 0)
        {
            return failed();
        }
        _stump = false;
    }
    // One write of the whole line: a crash leaves it whole or cut short, and a cut one is dropped.
    const std::string line =
        Json{{"nextUser", nextUser}, {"user", user}}.dump(-1, ' ', false, Json::error_handler_t::replace) +
        "\n";
    if (!WriteWhole(_journal, line))
    {
        // The truncation may overwrite errno, so the write's own cause is kept for the message. If
        // the mark is at 900 and 120 bytes got in, the file is cut from 1020 back to 900; if that
        // fails too, _stump makes the next Append try again first.
        const int cause = errno;
        _stump = ::ftruncate(_journal, _journalEnd) != 0;
        errno = cause;
        return failed();
    }
    // Moved only after the whole line is written, so the mark stays at the end of a line.
    _journalEnd += static_cast<off_t>(line.size());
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
    // The snapshot must be in place before the journal is emptied. In the other order, a crash
    // between the two would lose the changes held only in the journal.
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
        // Closing makes the next Append reopen the file and read its size again; the old
        // _journalEnd would point past the end of the emptied journal.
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
    // Reset only once the journal is empty. After a failure above the count stays, so a compaction
    // that was due is still due.
    _journalLines = 0;
    return true;
}

}  // namespace Ostrik::DevBackend
