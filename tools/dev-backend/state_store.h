#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <sys/types.h>

namespace Ostrik::DevBackend
{

// Users kept between runs: a snapshot, written whole and atomically, and a journal of the records
// changed since, one line each. A change costs one record however many users there are; the
// journal is folded into a new snapshot every `compactEvery` lines.
class StateStore
{
public:
    using Json = nlohmann::ordered_json;
    using Users = std::map<std::string, Json>;
    // Why a stored record does not fit, naming the member; empty when it does.
    using Check = std::function<std::string(const Json& user)>;

    struct State
    {
        Users users;
        std::int64_t nextUser = 1;  // never an id that exists
    };

    explicit StateStore(std::filesystem::path file, std::size_t compactEvery = 1000);
    ~StateStore();
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    // The snapshot with the journal replayed over it, every record passed through `check`. A last
    // journal line cut short by a crash was never acknowledged and is dropped; anything else that
    // does not fit throws std::runtime_error naming the file and the member.
    State Load(const Check& check = {});
    // Appends one changed record. False, with the reason, when it is not on disk; then the journal
    // ends where it did before, so the next line does not start inside a stump.
    bool Append(const Json& user, std::int64_t nextUser, std::string* error);
    // A new snapshot of every user, then an empty journal.
    bool Compact(const Users& users, std::int64_t nextUser, std::string* error);
    bool CompactDue() const { return _journalLines >= _compactEvery; }

    const std::filesystem::path& File() const { return _file; }
    std::filesystem::path JournalFile() const;

private:
    bool OpenJournal(std::string* error);

    std::filesystem::path _file;
    std::size_t _compactEvery;
    std::size_t _journalLines = 0;
    int _journal = -1;
    // Where the last whole line ends, and whether a failed append may have left bytes past it.
    off_t _journalEnd = 0;
    bool _stump = false;
};

}  // namespace Ostrik::DevBackend
