/*
 * Builds small game documents with fixed field values, so that a test spells out only what it
 * varies, and provides a registry that answers lookups from a map. The builders leave every
 * reference unresolved, holding just an id. A test turns ids into documents by handing the
 * registry, or its finder, to a document or a reference. The registry counts its lookups, which
 * lets tests tell a cached answer from a repeated question.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/documents.h"

namespace Ostrik::Data::Testing
{

template <class T>
std::shared_ptr<DocumentReference<T>> RefTo(DataValue id)
{
    return std::make_shared<DocumentReference<T>>(std::move(id));
}

inline std::shared_ptr<LocalizedString> English(const std::string& text)
{
    auto localized = std::make_shared<LocalizedString>();
    localized->Set("en-US", text);
    return localized;
}

// Each call makes a new item and a new icon reference, so two calls with the same arguments give
// separate objects with equal content.
inline std::shared_ptr<Item> MakeItem(const std::string& id, ItemType type = ItemType::Character)
{
    return std::make_shared<Item>(id, "item " + id, std::nullopt, type, RefTo<Icon>("icon"));
}

// The embedded items take their ids from the hero: "h" gives "h-item" and "h-card".
inline std::shared_ptr<Hero> MakeHero(const std::string& id, std::vector<std::string> passives = {"p1", "p2"})
{
    std::vector<std::shared_ptr<DocumentReference<HeroPassive>>> references;
    for (const auto& passive : passives)
        references.push_back(RefTo<HeroPassive>(passive));
    return std::make_shared<Hero>(
        id, MakeItem(id + "-item"), MakeItem(id + "-card", ItemType::Card), "Crusher", 1, 1.5f, 1.0f, 0.75f,
        RefTo<Portrait>("portrait"), nullptr, English("Locked"),
        ReadOnlyList<std::shared_ptr<DocumentReference<HeroPassive>>>::Create(references));
}

// Each pair is a base value and a max value; entry ids count from zero, so "p" gives "p-v0",
// "p-v1".
inline std::shared_ptr<HeroPassive> MakePassive(const std::string& id, int maxLevel,
                                                std::vector<std::pair<float, float>> values)
{
    std::vector<std::shared_ptr<HeroPassiveValue>> entries;
    for (std::size_t i = 0; i < values.size(); ++i)
        entries.push_back(std::make_shared<HeroPassiveValue>(id + "-v" + std::to_string(i), values[i].first,
                                                             values[i].second));
    return std::make_shared<HeroPassive>(id, PassiveType::SlowdownCrusher, maxLevel, English("Title"),
                                         English("Text"), RefTo<Icon>("icon"), 1, 2, 3, std::nullopt,
                                         ReadOnlyList<std::shared_ptr<HeroPassiveValue>>::Create(entries));
}

// A registry stand-in: documents by schema name and text id.
class FakeRegistry : public DocumentContext
{
public:
    FakeRegistry()
    {
        // The finder captures this object, so the registry must outlive every reference that may
        // still look something up through it.
        FindDocument = [this](std::string_view schema, const DataValue& id) -> const Document*
        {
            // Counted before the search, so misses count too.
            ++lookups;
            const auto found = documents.find({std::string(schema), id.ToString()});
            return found == documents.end() ? nullptr : found->second.get();
        };
    }

    void Add(std::string schema, std::string id, std::shared_ptr<Document> document)
    {
        // The map shares ownership of the document, while the finder hands out plain pointers.
        // Adding under the same schema and id replaces the earlier entry.
        documents[{std::move(schema), std::move(id)}] = std::move(document);
    }

    std::map<std::pair<std::string, std::string>, std::shared_ptr<Document>> documents;
    int lookups = 0;
};

}  // namespace Ostrik::Data::Testing
