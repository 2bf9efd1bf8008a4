// Bytes to a built GameData, against the bare JSON token walk over the same bytes.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "bench/game_data/heap_counter.h"
#include "bench/memory_stream.h"
#include "game/data/readers/json_reader.h"
#include "game/data/registry/game_data.h"

namespace
{

using Ostrik::Data::GameData;

// A deterministic data set of a few thousand documents of the common shapes: texts, numbers,
// pick lists, references, reference lists, localized texts, embedded documents and collections.
std::string SyntheticSet()
{
    // The JSON is written as text from raw string pieces with the index between them. A piece
    // often ends inside a JSON string and the next one begins with its closing quote: for i = 0
    // the first icon comes out as {"Id": "icon_0", "Address": "Icons/icon_0.png", "Path":
    // "Assets/Art/Icons/icon_0.png"}. Nothing random goes in, so the bytes are the same in each
    // run.
    std::ostringstream o;
    o << R"({"ChangeNumber": 12345, "Collections": {)";
    o << R"("ProjectSettings": [{"Id": "project", "Name": "Ostrik", "Version": "1.0.0", "Languages": "en-US;ru-RU", "PrimaryLanguage": "en-US"}],)";
    o << R"("Icon": [)";
    for (int i = 0; i < 3000; ++i)
        o << (i ? "," : "") << R"({"Id": "icon_)" << i << R"(", "Address": "Icons/icon_)" << i
          << R"(.png", "Path": "Assets/Art/Icons/icon_)" << i << R"(.png"})";
    o << R"(], "Sound": [)";
    for (int i = 0; i < 3000; ++i)
        o << (i ? "," : "") << R"({"Id": "sound_)" << i << R"(", "Address": "Sounds/sound_)" << i
          << R"(.wav", "Path": "Assets/Audio/sound_)" << i << R"(.wav"})";
    // One passive a type, as the type is their second key.
    o << R"(], "HeroPassive": [)";
    // Types run from 1 to 36, each used once. Raising the count past 36 also means changing the
    // modulus in the heroes' passive lists, if the new passives are to be referenced. The icons
    // named here exist, as 36 is well below the 3000 written above.
    for (int i = 0; i < 36; ++i)
        o << (i ? "," : "") << R"({"Id": "passive_)" << i << R"(", "Type": )" << (i + 1)
          << R"(, "MaxLevel": 10,
            "Title": {"en-US": "Passive )"
          << i << R"(", "ru-RU": "Пассивка )" << i << R"(", "notes": "title"},
            "Description": {"en-US": "Raises a stat by {0}%", "ru-RU": "Повышает на {0}%"}, "Icon": {"Id": "icon_)"
          << i << R"("},
            "RareLevel": 3, "EpicLevel": 6, "LegendaryLevel": 9, "ValuesDescription": "percent",
            "PassiveValues": [{"Id": "value_)"
          << i << R"(_a", "BaseValue": 1.5, "MaxValue": 15.25}, {"Id": "value_)" << i
          << R"(_b", "BaseValue": 0.25, "MaxValue": 2.5}]})";
    o << R"(], "Hero": [)";
    // Each hero refers to three neighbouring passives, wrapping at 36: hero 35 gets passive_35,
    // passive_0 and passive_1. The modulus keeps a thousand heroes within the passives that were
    // written.
    for (int i = 0; i < 1000; ++i)
        o << (i ? "," : "") << R"({"Id": "hero_)" << i << R"(", "Name": "Hero )" << i
          << R"(", "StartLevel": 1, "HealthMod": 1.125,
            "DamageMod": 0.875, "SpeedMod": 1.05, "Item": {"Id": "hero_item_)"
          << i << R"(", "Name": "Hero item )" << i << R"(", "Type": 1, "Icon": {"Id": "icon_)" << i
          << R"("}}, "CardItem": {"Id": "hero_card_)" << i << R"(", "Name": "Hero card )" << i
          << R"(", "Type": 3}, "Portrait": {"Id": "portrait_)" << i
          << R"("}, "FullHeightImage": {"Id": "portrait_full_)" << i
          << R"("}, "LockedText": {"en-US": "Unlock at level )" << i << R"(", "ru-RU": "Откроется на уровне )"
          << i << R"("},
            "Passives": [{"Id": "passive_)"
          << i % 36 << R"("}, {"Id": "passive_)" << (i + 1) % 36 << R"("}, {"Id": "passive_)" << (i + 2) % 36
          << R"("}]})";
    o << R"(], "LocalizationString": [)";
    for (int i = 0; i < 3000; ++i)
        o << (i ? "," : "") << R"({"Id": "text_)" << i
          << R"(", "Value": {"en-US": "Some interface text number )" << i
          << R"(", "ru-RU": "Какой-то текст интерфейса )" << i << R"("}})";
    // Closes the last collection's array, then Collections, then the root object.
    o << "]}}";
    return o.str();
}

// Built on the first call and kept until the program ends. Callers pass it as an argument, so it
// is already in memory when the heap baseline is taken and does not count towards the peak.
const std::string& SyntheticJson()
{
    static const std::string json = SyntheticSet();
    return json;
}

using Bench::MemoryStream;

// A reader uses up its stream, so each pass over the bytes needs a new one.
std::shared_ptr<std::istream> StreamOf(const std::string& bytes)
{
    return std::make_shared<MemoryStream>(bytes);
}

// Reports the highest heap use above the `before` baseline, in bytes and per input byte: a peak of
// 30 MB over a 10 MB input gives 3. The subtraction is unsigned, so `before` must not exceed the
// peak; the callers take it just before resetting the peak. `bytes` is the size of one pass, must
// not be zero, and is multiplied by the iterations for the throughput.
void ReportMemory(benchmark::State& state, std::size_t before, std::size_t bytes)
{
    const double peak = static_cast<double>(Ostrik::Bench::Heap::Peak() - before);
    state.counters["peak_bytes"] = benchmark::Counter(peak);
    state.counters["peak_per_input_byte"] = benchmark::Counter(peak / static_cast<double>(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// Every token of the file; with `touch`, each value taken out once as text, as a reader must.
void TokenWalk(benchmark::State& state, const std::string& bytes, bool touch)
{
    const std::size_t before = Ostrik::Bench::Heap::Current();
    Ostrik::Bench::Heap::ResetPeak();
    for (auto _ : state)
    {
        Ostrik::Data::JsonReader reader(std::make_shared<Ostrik::Data::TextReader>(StreamOf(bytes)));
        std::size_t tokens = 0;
        while (reader.NextToken())
        {
            const Ostrik::Data::ReaderNode node = reader.Node();
            // The sum has no meaning of its own; it gives the walk a result that depends on each
            // token, which DoNotOptimize then keeps alive.
            tokens += static_cast<std::size_t>(node.Token());
            if (touch && node.Token() == Ostrik::Data::ReaderToken::Value)
                tokens += node.AsString().size();
        }
        benchmark::DoNotOptimize(tokens);
    }
    ReportMemory(state, before, bytes.size());
}

// Times the building of a registry from bytes in the given format. `reportedBytes` is the input
// size that throughput and the per-byte peak are measured against.
void Load(benchmark::State& state, const std::string& bytes, GameData::Format format,
          std::size_t reportedBytes)
{
    const std::size_t before = Ostrik::Bench::Heap::Current();
    Ostrik::Bench::Heap::ResetPeak();
    for (auto _ : state)
    {
        auto data = std::make_shared<const GameData>(StreamOf(bytes), format);
        benchmark::DoNotOptimize(data.get());
        // Dropping the registry is not part of building it.
        state.PauseTiming();
        // Without this explicit reset the registry would be destroyed at the end of the scope,
        // after timing has resumed. It also means that two registries never exist at once, so the
        // peak is that of a single load.
        data.reset();
        state.ResumeTiming();
    }
    ReportMemory(state, before, reportedBytes);
}

void BM_GameDataLoad_TokenWalk(benchmark::State& state)
{
    TokenWalk(state, SyntheticJson(), false);
}
BENCHMARK(BM_GameDataLoad_TokenWalk)->Unit(benchmark::kMillisecond);

// The difference from the plain walk is the cost of taking the values out as text.
void BM_GameDataLoad_TokenWalkWithValues(benchmark::State& state)
{
    TokenWalk(state, SyntheticJson(), true);
}
BENCHMARK(BM_GameDataLoad_TokenWalkWithValues)->Unit(benchmark::kMillisecond);

void BM_GameDataLoad_Json(benchmark::State& state)
{
    Load(state, SyntheticJson(), GameData::Format::Json, SyntheticJson().size());
}
BENCHMARK(BM_GameDataLoad_Json)->Unit(benchmark::kMillisecond);

void BM_GameDataLoad_MessagePack(benchmark::State& state)
{
    // The same documents as the JSON benchmark, packed before Load() starts, so the conversion is
    // not timed. The copy into a string is needed because StreamOf() takes one; built from a
    // range, it keeps zero bytes.
    const std::vector<std::uint8_t> packed =
        nlohmann::json::to_msgpack(nlohmann::json::parse(SyntheticJson()));
    const std::string bytes(packed.begin(), packed.end());
    Load(state, bytes, GameData::Format::MessagePack, bytes.size());
}
BENCHMARK(BM_GameDataLoad_MessagePack)->Unit(benchmark::kMillisecond);

// The file the game ships, once the content holds it; empty when it is not there.
std::string ShippedBytes(benchmark::State& state)
{
    std::ifstream file(OSTRIK_SHIPPED_DATA, std::ios::binary);
    if (!file)
    {
        // Marks the benchmark as skipped with this message; the empty string then tells the caller
        // to leave before its timing loop.
        state.SkipWithError("content/GameData.gdjs is not there yet");
        return {};
    }
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void BM_GameDataLoad_Shipped(benchmark::State& state)
{
    const std::string bytes = ShippedBytes(state);
    if (!bytes.empty())
        Load(state, bytes, GameData::Format::Json, bytes.size());
}
BENCHMARK(BM_GameDataLoad_Shipped)->Unit(benchmark::kMillisecond);

// The check the game runs after each load, on a fresh registry each time (it fills the reference
// caches, so a second run would be cheaper than the real one).
void BM_GameDataLoad_ShippedIntegrityCheck(benchmark::State& state)
{
    const std::string bytes = ShippedBytes(state);
    if (bytes.empty())
        return;
    // Loading and dropping the registry happen with the clock stopped, so CheckIntegrity() alone
    // is measured. The pass ends with timing resumed, as the next pass begins by pausing it again.
    for (auto _ : state)
    {
        state.PauseTiming();
        auto data = std::make_shared<const GameData>(StreamOf(bytes), GameData::Format::Json);
        state.ResumeTiming();
        data->CheckIntegrity();
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameDataLoad_ShippedIntegrityCheck)->Unit(benchmark::kMillisecond);

}  // namespace
