#pragma once

#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/exceptions.h"

namespace Ostrik
{

// One member of an enumeration whose members stand for game-data documents.
template <class E>
struct EnumMember
{
    E value;
    std::string_view name;
    // The marked document id; empty when the member's own name is the id.
    std::string_view gameDataId;
};

// Specialised beside each such enumeration with FullName ("Ostrik.SoundId") and Members(), one row per
// member. The rows are the one table of the enumeration: no switch elsewhere repeats them.
template <class E>
struct EnumMembers;

namespace EnumExtensions
{

namespace Detail
{

struct IdCache
{
    std::mutex mutex;
    std::unordered_map<std::string, std::string> ids;
};

inline IdCache& Cache()
{
    static IdCache cache;
    return cache;
}

}  // namespace Detail

// The row of a member, or null when no member has the value.
template <class E>
const EnumMember<E>* FindMember(E value)
{
    for (const auto& member : EnumMembers<E>::Members())
        if (member.value == value)
            return &member;
    return nullptr;
}

// The id of the game-data document that the member stands for: its marked id, else its name.
// Answers are kept under "<FullName>.<member>"; the reference stays valid for the run.
template <class E>
const std::string& GameDataId(E value)
{
    const EnumMember<E>* member = FindMember(value);
    if (member == nullptr)
        throw Engine::ArgumentException("The value " + std::to_string(static_cast<long long>(value)) +
                                            " is not a member of " + std::string(EnumMembers<E>::FullName) +
                                            ".",
                                        "value");

    std::string key = std::string(EnumMembers<E>::FullName) + "." + std::string(member->name);
    auto& cache = Detail::Cache();
    const std::scoped_lock lock(cache.mutex);
    const auto [it, added] = cache.ids.try_emplace(std::move(key));
    if (added)
        it->second = std::string(member->gameDataId.empty() ? member->name : member->gameDataId);
    return it->second;
}

// How many answers the cache holds; for tests.
inline std::size_t CachedIdCount()
{
    auto& cache = Detail::Cache();
    const std::scoped_lock lock(cache.mutex);
    return cache.ids.size();
}

}  // namespace EnumExtensions
}  // namespace Ostrik
