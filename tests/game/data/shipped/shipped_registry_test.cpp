// content/GameData.gdjs loaded through GameData exactly as the game loads it: JSON, no patches.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/debug.h"
#include "game/data/id_enums.h"
#include "game/data/readers/document_reader.h"
#include "game/data/readers/json_reader.h"
#include "game/data/registry/game_data.h"
#include "tests/game/data/shipped/shipped_data.h"

namespace Ostrik::Tests
{
namespace
{

using Data::GameData;
using EnumExtensions::GameDataId;

// Builds a fresh registry on each call. The MessagePack variant is encoded in memory from the
// parsed JSON, so both formats carry the same content and no second file is needed.
std::shared_ptr<GameData> Load(GameData::Format format = GameData::Format::Json)
{
    if (format == GameData::Format::Json)
        return std::make_shared<GameData>(
            std::make_shared<std::ifstream>(OSTRIK_GAME_DATA_FILE, std::ios::binary), format);
    const auto bytes = nlohmann::json::to_msgpack(ShippedData::Get().File());
    // The iterator pair keeps zero bytes, which binary MessagePack may contain and which a C
    // string would end at.
    return std::make_shared<GameData>(
        std::make_shared<std::istringstream>(std::string(bytes.begin(), bytes.end()), std::ios::binary),
        format);
}

// One registry shared by the tests that only read. A test that changes state, such as the
// language, takes its own from Load().
const GameData& Shipped()
{
    static const std::shared_ptr<GameData> data = Load();
    return *data;
}

TEST(ShippedRegistry, LoadsWithItsVersionAndBothLanguages)
{
    const GameData& data = Shipped();
    // The expected number comes from the separate JSON parse, not from a literal, so the test
    // holds when the content's version moves on.
    EXPECT_EQ(data.changeNumber, ShippedData::Get().File()["ChangeNumber"].get<int>());
    EXPECT_EQ(data.PrimaryLanguage(), "en-US");
    // The count is asserted first because the next lines index both entries.
    ASSERT_EQ(data.SupportedLanguages().Count(), 2);
    EXPECT_EQ(data.SupportedLanguages()[0], "en-US");
    EXPECT_EQ(data.SupportedLanguages()[1], "ru-RU");
}

TEST(ShippedRegistry, PassesTheIntegrityCheckAndLoadsWithoutWarnings)
{
    // The capture has to exist before the registry is built, since the warnings of interest come
    // from loading. Shipped() would not do: an earlier test may have loaded it outside the
    // capture.
    Engine::ScopedLogCapture log;
    const auto data = std::make_unique<GameData>(
        std::make_shared<std::ifstream>(OSTRIK_GAME_DATA_FILE, std::ios::binary), GameData::Format::Json);
    EXPECT_NO_THROW(data->CheckIntegrity());
    // Counted last, so that warnings from the integrity check are included as well as those from
    // loading.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

// The registry reads without the table of known strings, so names and texts come raw; the file must
// read into the very same documents as through the table.
TEST(ShippedRegistry, ReadsTheSameDocumentsWithAndWithoutTheKnownStrings)
{
    // Drives the token and document readers directly instead of through GameData, as the table of
    // known strings is chosen in the JsonReader's constructor. A null table means that strings are
    // read raw.
    const auto read = [](const Data::StringLookupTable* table)
    {
        auto set = std::make_unique<Data::DataSet>();
        Data::JsonReader tokens(std::make_shared<Data::TextReader>(
                                    std::make_shared<std::ifstream>(OSTRIK_GAME_DATA_FILE, std::ios::binary)),
                                false, Data::JsonReader::DEFAULT_BUFFER_SIZE, table);
        Data::DocumentReader documents(tokens);
        // Moves the token reader onto the first token before ReadGameData takes over.
        tokens.NextToken();
        documents.ReadGameData(*set, nullptr);
        return set;
    };
    const auto known = read(&Data::Reader::SharedStringsLookupTable());
    const auto raw = read(nullptr);
    int compared = 0;
    // Compares one collection of both sets by position, so the order of documents must match too.
    // ASSERT leaves only this lambda, so a differing count in one type does not keep the others
    // from being compared.
    const auto same = [&](const auto& a, const auto& b, const char* type)
    {
        ASSERT_EQ(a.Count(), b.Count()) << type;
        for (int i = 0; i < a.Count(); ++i, ++compared)
        {
            // Equality and text form are checked separately, so a difference that shows in only
            // one of them still fails.
            EXPECT_TRUE(a[i]->Equals(*b[i])) << type << "[" << i << "]";
            EXPECT_EQ(a[i]->ToString(), b[i]->ToString()) << type << "[" << i << "]";
        }
    };
// Expands to one call per document type: for Hero it reads same(known->rootHero, raw->rootHero,
// "Hero").
#define OSTRIK_DOCUMENT(Type, SchemaId, Cardinality) same(known->root##Type, raw->root##Type, #Type);
#include "game/data/model/schema/documents.def"
    // Two empty sets would pass each comparison above, so this makes sure that a real amount of
    // data was compared.
    EXPECT_GT(compared, 400);
    EXPECT_EQ(raw->changeNumber, known->changeNumber);
}

TEST(ShippedRegistry, EverySingleDocumentPropertyAnswers)
{
    const GameData& data = Shipped();
// The getter's result is discarded; what counts is that asking for the one document does not
// throw.
#define Single(Type) EXPECT_NO_THROW(static_cast<void>(data.Type())) << #Type;
#define Many(Type)
// The Cardinality column of the table is itself used as a macro name. An entry marked Single
// becomes Single(Type) and tests the getter, and one marked Many becomes Many(Type), which expands
// to nothing.
#define OSTRIK_DOCUMENT(Type, SchemaId, Cardinality) Cardinality(Type)
#include "game/data/model/schema/documents.def"
#undef Single
#undef Many
}

// The raw JSON supplies the references and the registry has to answer them, so a document that is
// in the file but was lost while loading is noticed here.
TEST(ShippedRegistry, EveryReferenceResolvesThroughTheRegistry)
{
    const GameData& data = Shipped();
    int references = 0;
    for (const auto& document : ShippedData::Get().Documents())
        for (const auto& member : ShippedData::Schema(document.type)->members)
        {
            const auto value = document.json->find(std::string(member.name));
            if (value == document.json->end() || value->is_null())
                continue;
            // Brings a single reference and a collection of them to the same form, so that the
            // lookup below is written once. at() throws when a reference has no Id, which fails
            // the test.
            std::vector<nlohmann::json> ids;
            if (member.kind == Data::MemberKind::Reference)
                ids.push_back(value->at("Id"));
            else if (member.kind == Data::MemberKind::ReferenceCollection)
                for (const auto& reference : *value)
                    ids.push_back(reference.at("Id"));
            for (const auto& id : ids)
            {
                ++references;
                // The id is taken as text even for enumeration-keyed targets, whose references
                // hold their number as text. An id stored as a JSON number would throw here.
                EXPECT_NE(data.FindDocumentInternal(std::string(member.target),
                                                    Data::DataValue(id.get<std::string>())),
                          nullptr)
                    << document.where << "." << member.name << " -> " << member.target << " " << id.dump();
            }
        }
    // Guards against passing on nothing: with no references found, the loop above would have
    // checked nothing.
    EXPECT_GT(references, 500);

    // References to the enumeration-keyed documents, through the documents' own getters.
    for (const auto& weapon : data.GetMeleeWeapons(false))
        EXPECT_NE(weapon->AnimationSet(), nullptr) << *weapon->Id();
    // Goes through the typed getter rather than the lookup by name, which covers the link stored
    // in the loaded document itself.
    for (const auto& weapon : data.GetRangeWeapons(false))
        EXPECT_NE(weapon->AnimationSet(), nullptr) << *weapon->Id();
    // One pair with a known answer shows that the link leads to the right document and not merely
    // to some document.
    EXPECT_EQ(data.GetMeleeWeapon(GameDataId(WeaponId::HOCKEYSTICK)).AnimationSet()->Id(),
              Data::WeaponAnimationSet::Stick);
    for (const auto& bonus : data.GetLevelUpBonus(false))
        EXPECT_NE(bonus->BackgroundCardColor(), nullptr) << *bonus->Id();
}

// E appears only in the body, so callers must name it, while Find is deduced from the lambda.
// Walking the enumeration instead of the documents is what reveals a member for which no document
// was authored.
template <class E, class Find>
void ExpectEveryMemberFinds(Find find)
{
    for (const auto& member : Data::EnumMembers<E>::Members())
        EXPECT_TRUE(find(GameDataId(member.value))) << Data::EnumMembers<E>::FullName << "." << member.name;
}

TEST(ShippedRegistry, EveryEnumerationMemberFindsItsDocumentByGameDataId)
{
    const GameData& data = Shipped();
    ExpectEveryMemberFinds<SoundId>([&](const std::string& id) { return data.HasSound(id); });
    // Weapons are split over two collections, and being in either one is enough.
    ExpectEveryMemberFinds<WeaponId>([&](const std::string& id)
                                     { return data.HasMeleeWeapon(id) || data.HasRangeWeapon(id); });
    ExpectEveryMemberFinds<HeroId>([&](const std::string& id) { return data.HasHero(id); });
    ExpectEveryMemberFinds<CharacterStatsId>([&](const std::string& id)
                                             { return data.HasCharacterStats(id); });
    ExpectEveryMemberFinds<GrenadeId>([&](const std::string& id) { return data.HasGrenade(id); });
    ExpectEveryMemberFinds<SpawnerId>([&](const std::string& id) { return data.HasSpawner(id); });
    ExpectEveryMemberFinds<LocalizationString>(
        [&](const std::string& id)
        {
            // Finding the document is not sufficient for a localization string: it must also give
            // a text that is not empty in the current language. The order of the tests matters, as
            // each later one dereferences what the one before has checked.
            const auto* text = data.FindLocalizationString(id);
            return text != nullptr && text->Value().has_value() && !text->Value()->empty();
        });
    // The bare hands and the bots' start weapon are melee and range documents respectively.
    EXPECT_TRUE(data.HasMeleeWeapon(GameDataId(WeaponId::PUNCH)));
    // The weapon check above accepts either collection, so these lines pin down which one each of
    // the three belongs to.
    EXPECT_TRUE(data.HasMeleeWeapon(GameDataId(WeaponId::KATANA)));
    EXPECT_TRUE(data.HasRangeWeapon(GameDataId(WeaponId::R8REVOLVER)));
}

TEST(ShippedRegistry, EveryItemHasTheTypeOfItsOwner)
{
    const GameData& data = Shipped();
    using Data::ItemType;
    // Each hero should add two, and each currency and box one. With 10 heroes, 3 currencies and 4
    // boxes the count is 27, and the registry must then hold exactly 27 items.
    int owned = 0;
    const auto expect = [&](const Data::Item* item, ItemType type, const Data::NullableString& owner)
    {
        // Leaves the lambda before the count goes up, so a missing item is not counted as owned.
        ASSERT_NE(item, nullptr) << owner.value_or("?");
        EXPECT_EQ(item->Type(), type) << item->Id().value_or("?") << " of " << owner.value_or("?");
        ++owned;
    };
    for (const auto& hero : data.GetHeros(false))
    {
        expect(hero->Item(), ItemType::Character, hero->Id());
        expect(hero->CardItem(), ItemType::Card, hero->Id());
    }
    for (const auto& currency : data.GetCurrencies(false))
        expect(currency->Item(), ItemType::Currency, currency->Id());
    for (const auto& box : data.GetBoxes(false))
        expect(box->Item(), ItemType::Box, box->Id());
    // An orphaned item makes the registry's count larger than owned; an item shared by two owners
    // makes owned larger.
    EXPECT_EQ(owned, data.GetItems(false).Count()) << "an item without a hero, currency or box";
}

TEST(ShippedRegistry, SecondaryKeysFindTheirOwnDocument)
{
    const GameData& data = Shipped();
    // Looks each document up by its own key and compares addresses, not contents. If two documents
    // share a key, a lookup can return only one of them, so the other fails.
    const auto byKey = [](const auto& list, auto find)
    {
        for (const auto& document : list)
            EXPECT_EQ(find(*document), document.get()) << document->Id().value_or("?");
    };
    byKey(data.GetPortraits(false), [&](const auto& d) { return data.FindPortraitByAddress(d.Address()); });
    byKey(data.GetItems(false), [&](const auto& d) { return data.FindItemByName(d.Name()); });
    byKey(data.GetIcons(false), [&](const auto& d) { return data.FindIconByAddress(d.Address()); });
    byKey(data.GetHeroPassives(false), [&](const auto& d) { return data.FindHeroPassiveByType(d.Type()); });
    byKey(data.GetVfxPrefabs(false), [&](const auto& d) { return data.FindVfxPrefabByAddress(d.Address()); });
    byKey(data.GetSounds(false), [&](const auto& d) { return data.FindSoundByAddress(d.Address()); });
    // The key here is a level and not a text, which byKey leaves to the lambda.
    byKey(data.GetHeroLevelCosts(false),
          [&](const auto& d) { return data.FindHeroLevelCostByLevel(d.Level()); });
    byKey(data.GetGrenadePrefabs(false),
          [&](const auto& d) { return data.FindGrenadePrefabByAddress(d.Address()); });
    byKey(data.GetProducts(false), [&](const auto& d) { return data.FindProductByProductId(d.ProductId()); });
}

TEST(ShippedRegistry, EveryHeroHasThreePassivesOfItsOwnFamily)
{
    const GameData& data = Shipped();
    // Driven by the enumeration, so each hero id is covered whatever the collection holds.
    for (const auto& member : Data::EnumMembers<HeroId>::Members())
    {
        const auto& hero = data.GetHero(GameDataId(member.value));
        // Stops the test at the first hero with another number of passives.
        ASSERT_EQ(hero.Passives().Count(), 3) << member.name;
        for (const auto* passive : hero.Passives())
        {
            ASSERT_NE(passive, nullptr) << member.name;
            const std::string type = Data::EnumToString(passive->Type());
            // The family is recognised by the end of the passive type's name: for a member Foo, a
            // type named SpeedFoo passes and SpeedBar does not.
            EXPECT_TRUE(type.ends_with(member.name)) << member.name << " has " << type;
        }
    }
}

using Texts = std::vector<std::pair<std::string, Data::NullableString>>;

// Every localized member of every type, as the registry's current language gives it.
Texts LocalizedTexts(const GameData& data)
{
    // Entries are added in a fixed order, so two calls on one registry can be compared by index as
    // long as they yield the same number.
    Texts texts;
    // Each label joins the document's id and the member's name, such as "7.Title", so that a
    // failure says which text is affected.
    const auto add = [&](const auto& list, const char* member, auto text)
    {
        for (const auto& document : list)
            texts.emplace_back(document->Id().value_or("?") + "." + member, text(*document));
    };
    add(data.GetOffers(false), "Title", [](const auto& d) { return d.Title(); });
    add(data.GetGrenades(false), "Name", [](const auto& d) { return d.Name(); });
    add(data.GetHeros(false), "LockedText", [](const auto& d) { return d.LockedText(); });
    add(data.GetHeroPassives(false), "Title", [](const auto& d) { return d.Title(); });
    add(data.GetHeroPassives(false), "Description", [](const auto& d) { return d.Description(); });
    add(data.GetMeleeWeapons(false), "Name", [](const auto& d) { return d.Name(); });
    add(data.GetRangeWeapons(false), "Name", [](const auto& d) { return d.Name(); });
    add(data.GetLocalizationStrings(false), "Value", [](const auto& d) { return d.Value(); });
    add(data.GetLevelUpBonus(false), "Name", [](const auto& d) { return d.Name(); });
    add(data.GetProducts(false), "Title", [](const auto& d) { return d.Title(); });
    add(data.GetProducts(false), "Description", [](const auto& d) { return d.Description(); });
    add(data.GetBoxes(false), "Title", [](const auto& d) { return d.Title(); });
    // An offer may have no description, so it is added only when present; an empty entry would
    // fail the check for both languages.
    for (const auto& offer : data.GetOffers(false))
        if (offer->Description())
            texts.emplace_back(offer->Id().value_or("?") + ".Description", offer->Description());
    return texts;
}

TEST(ShippedRegistry, EveryLocalizedMemberHasBothLanguages)
{
    // Uses a registry of its own because SetLanguage changes what the getters return, which would
    // carry over into other tests.
    const auto data = Load();
    // Has to be collected before the switch, since the getters follow the registry's current
    // language.
    const Texts english = LocalizedTexts(*data);
    data->SetLanguage(std::string("ru-RU"));
    const Texts russian = LocalizedTexts(*data);
    // The loop indexes both lists with one counter. A description present in only one language
    // would make the sizes differ and stop the test here.
    ASSERT_EQ(english.size(), russian.size());
    // Counts the texts that differ between the languages. The bar uses integer division: with 401
    // texts it is 401 * 3 / 4 = 300, so at least 301 must differ.
    int translated = 0;
    for (std::size_t i = 0; i < english.size(); ++i)
    {
        EXPECT_TRUE(english[i].second && !english[i].second->empty()) << english[i].first << " in en-US";
        EXPECT_TRUE(russian[i].second && !russian[i].second->empty()) << russian[i].first << " in ru-RU";
        // The comparison adds 1 when the two texts differ and 0 when they are equal.
        translated += english[i].second != russian[i].second;
    }
    // Weapon names such as "AWP" read the same; nearly everything else is translated.
    EXPECT_GT(translated, static_cast<int>(english.size()) * 3 / 4);
}

TEST(ShippedRegistry, MessagePackOfTheSameFileLoadsToAnEqualRegistry)
{
    const auto fromJson = Load();
    const auto fromMessagePack = Load(GameData::Format::MessagePack);
    EXPECT_EQ(fromMessagePack->changeNumber, fromJson->changeNumber);
    EXPECT_EQ(fromMessagePack->PrimaryLanguage(), fromJson->PrimaryLanguage());
    // Both lists are compared by position, so the two formats must yield the documents in the same
    // order as well as with the same content.
    const auto left = fromJson->GetAllDocuments();
    const auto right = fromMessagePack->GetAllDocuments();
    ASSERT_EQ(left.size(), right.size());
    for (std::size_t i = 0; i < left.size(); ++i)
        EXPECT_TRUE(left[i]->Equals(*right[i])) << left[i]->ToString() << "\n" << right[i]->ToString();
}

}  // namespace
}  // namespace Ostrik::Tests
