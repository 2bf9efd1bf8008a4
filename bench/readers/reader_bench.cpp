// Our token readers against RapidJSON's SAX reader and msgpack-c's visitor parser, each over the
// same bytes and touching every value the way the document readers do: member names through the
// shared string table, numbers converted, texts unescaped.
#include <benchmark/benchmark.h>

#include <rapidjson/reader.h>
#include <fstream>
#include <iostream>
#include <map>
#include <msgpack.hpp>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bench/memory_stream.h"
#include "game/data/readers/json_reader.h"
#include "game/data/readers/message_pack_reader.h"
#include "game/data/readers/string_lookup_table.h"
#include "synthetic_data_set.h"

namespace
{
using namespace Ostrik::Data;

constexpr std::uint64_t Seed = 20240611;
constexpr std::size_t SyntheticBytes = 32 * 1024 * 1024;

struct Input
{
    std::string json;
    std::string messagePack;
};

Input MakeInput(std::string json)
{
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, true, true);
    const std::vector<std::uint8_t> packed = nlohmann::json::to_msgpack(parsed);
    return {std::move(json), std::string(packed.begin(), packed.end())};
}

const Input& Synthetic()
{
    static const Input input = MakeInput(Ostrik::Bench::SyntheticDataSet(Seed, SyntheticBytes));
    return input;
}

const Input* Shipped()
{
    static const std::unique_ptr<Input> input = []() -> std::unique_ptr<Input>
    {
        std::ifstream file(OSTRIK_SHIPPED_DATA, std::ios::binary);
        if (!file)
            return nullptr;
        std::ostringstream text;
        text << file.rdbuf();
        return std::make_unique<Input>(MakeInput(text.str()));
    }();
    return input.get();
}

using Bench::MemoryStream;

// What a document reader does with each token; the sums keep the work from being optimised away.
struct Touch
{
    std::size_t texts = 0;
    double numbers = 0;
    std::size_t tokens = 0;

    void Text(std::string_view text)
    {
        const std::string* shared = nullptr;
        if (Reader::SharedStringsLookupTable().TryGetString(text, shared))
            texts += shared->size();
        else
            texts += std::string(text).size();
    }
};

void Walk(Reader& reader, Touch& touch)
{
    while (reader.NextToken())
    {
        const ReaderNode node = reader.Node();
        ++touch.tokens;
        if (node.Token() != ReaderToken::Value && node.Token() != ReaderToken::Member)
            continue;
        switch (node.ValueType())
        {
            case TypeCode::String:
                touch.texts +=
                    node.Kind() == ReaderNode::ValueKind::Text ? node.Text().size() : node.AsString().size();
                break;
            case TypeCode::Int32:
            case TypeCode::Int64:
                touch.numbers += static_cast<double>(node.AsInt64());
                break;
            case TypeCode::UInt32:
            case TypeCode::UInt64:
                touch.numbers += static_cast<double>(node.AsUInt64());
                break;
            case TypeCode::Single:
            case TypeCode::Double:
                touch.numbers += node.AsDouble();
                break;
            case TypeCode::Boolean:
                touch.numbers += node.AsBoolean();
                break;
            default:
                touch.texts += node.AsString().size();
                break;
        }
    }
}

struct RapidJsonHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, RapidJsonHandler>
{
    Touch touch;
    bool Null() { return ++touch.tokens, true; }
    bool Bool(bool b) { return ++touch.tokens, touch.numbers += b, true; }
    bool Int(int i) { return ++touch.tokens, touch.numbers += i, true; }
    bool Uint(unsigned u) { return ++touch.tokens, touch.numbers += u, true; }
    bool Int64(std::int64_t i) { return ++touch.tokens, touch.numbers += static_cast<double>(i), true; }
    bool Uint64(std::uint64_t u) { return ++touch.tokens, touch.numbers += static_cast<double>(u), true; }
    bool Double(double d) { return ++touch.tokens, touch.numbers += d, true; }
    bool String(const char* s, rapidjson::SizeType n, bool)
    {
        return ++touch.tokens, touch.Text({s, n}), true;
    }
    bool Key(const char* s, rapidjson::SizeType n, bool) { return ++touch.tokens, touch.Text({s, n}), true; }
    bool StartObject() { return ++touch.tokens, true; }
    bool EndObject(rapidjson::SizeType) { return ++touch.tokens, true; }
    bool StartArray() { return ++touch.tokens, true; }
    bool EndArray(rapidjson::SizeType) { return ++touch.tokens, true; }
};

struct MsgpackVisitor : msgpack::null_visitor
{
    Touch touch;
    bool visit_nil() { return ++touch.tokens, true; }
    bool visit_boolean(bool b) { return ++touch.tokens, touch.numbers += b, true; }
    bool visit_positive_integer(std::uint64_t v)
    {
        return ++touch.tokens, touch.numbers += static_cast<double>(v), true;
    }
    bool visit_negative_integer(std::int64_t v)
    {
        return ++touch.tokens, touch.numbers += static_cast<double>(v), true;
    }
    bool visit_float32(float v) { return ++touch.tokens, touch.numbers += v, true; }
    bool visit_float64(double v) { return ++touch.tokens, touch.numbers += v, true; }
    bool visit_str(const char* s, std::uint32_t n) { return ++touch.tokens, touch.Text({s, n}), true; }
    bool start_array(std::uint32_t) { return ++touch.tokens, true; }
    bool end_array() { return ++touch.tokens, true; }
    bool start_map(std::uint32_t) { return ++touch.tokens, true; }
    bool end_map() { return ++touch.tokens, true; }
    void parse_error(std::size_t, std::size_t) { throw std::runtime_error("msgpack parse error"); }
    void insufficient_bytes(std::size_t, std::size_t) { throw std::runtime_error("msgpack truncated"); }
};

void Report(benchmark::State& state, const std::string& bytes, const Touch& touch)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
    state.counters["tokens"] = static_cast<double>(touch.tokens);
    benchmark::DoNotOptimize(touch.texts);
    benchmark::DoNotOptimize(touch.numbers);
}

void JsonOstrik(benchmark::State& state, const Input* input)
{
    Touch touch;
    for (auto _ : state)
    {
        touch = Touch();
        JsonReader reader(std::make_shared<TextReader>(std::make_shared<MemoryStream>(input->json)));
        Walk(reader, touch);
    }
    Report(state, input->json, touch);
}

void JsonRapid(benchmark::State& state, const Input* input)
{
    Touch touch;
    for (auto _ : state)
    {
        RapidJsonHandler handler;
        rapidjson::Reader reader;
        rapidjson::StringStream stream(input->json.c_str());
        if (!reader.Parse<rapidjson::kParseCommentsFlag>(stream, handler))
            state.SkipWithError("RapidJSON rejected the input");
        touch = handler.touch;
    }
    Report(state, input->json, touch);
}

void MsgPackOstrik(benchmark::State& state, const Input* input)
{
    Touch touch;
    for (auto _ : state)
    {
        touch = Touch();
        MessagePackReader reader(std::make_shared<MemoryStream>(input->messagePack));
        Walk(reader, touch);
    }
    Report(state, input->messagePack, touch);
}

void MsgPackC(benchmark::State& state, const Input* input)
{
    Touch touch;
    for (auto _ : state)
    {
        MsgpackVisitor visitor;
        std::size_t offset = 0;
        const std::string& bytes = input->messagePack;
        while (offset < bytes.size())
            msgpack::parse(bytes.data(), bytes.size(), offset, visitor);
        touch = visitor.touch;
    }
    Report(state, input->messagePack, touch);
}

void BM_JsonTokens_Ostrik(benchmark::State& state)
{
    JsonOstrik(state, &Synthetic());
}
void BM_JsonTokens_RapidJson(benchmark::State& state)
{
    JsonRapid(state, &Synthetic());
}
void BM_MsgPackTokens_Ostrik(benchmark::State& state)
{
    MsgPackOstrik(state, &Synthetic());
}
void BM_MsgPackTokens_MsgpackC(benchmark::State& state)
{
    MsgPackC(state, &Synthetic());
}
BENCHMARK(BM_JsonTokens_Ostrik)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonTokens_RapidJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MsgPackTokens_Ostrik)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MsgPackTokens_MsgpackC)->Unit(benchmark::kMillisecond);

// Beside the synthetic set, the shipped data file once it exists.
void RegisterShipped()
{
    if (Shipped() == nullptr)
        return;
    benchmark::RegisterBenchmark("BM_JsonTokens_Ostrik_Shipped", JsonOstrik, Shipped());
    benchmark::RegisterBenchmark("BM_JsonTokens_RapidJson_Shipped", JsonRapid, Shipped());
    benchmark::RegisterBenchmark("BM_MsgPackTokens_Ostrik_Shipped", MsgPackOstrik, Shipped());
    benchmark::RegisterBenchmark("BM_MsgPackTokens_MsgpackC_Shipped", MsgPackC, Shipped());
}

// Passes every run on to the chosen reporter and prints our throughput over the reference's.
class RatioReporter : public benchmark::BenchmarkReporter
{
public:
    explicit RatioReporter(std::unique_ptr<benchmark::BenchmarkReporter> inner) : _inner(std::move(inner))
    {
        _inner->SetOutputStream(&std::cout);
        _inner->SetErrorStream(&std::cerr);
    }

    bool ReportContext(const Context& context) override { return _inner->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            const auto rate = run.counters.find("bytes_per_second");
            if (rate != run.counters.end() && run.run_type == Run::RT_Iteration)
                _rates[run.benchmark_name()] = rate->second.value;
        }
        _inner->ReportRuns(runs);
    }

    void Finalize() override
    {
        _inner->Finalize();
        Ratio("BM_JsonTokens_Ostrik", "BM_JsonTokens_RapidJson");
        Ratio("BM_MsgPackTokens_Ostrik", "BM_MsgPackTokens_MsgpackC");
        Ratio("BM_MsgPackTokens_Ostrik", "BM_JsonTokens_Ostrik");
        Ratio("BM_JsonTokens_Ostrik_Shipped", "BM_JsonTokens_RapidJson_Shipped");
        Ratio("BM_MsgPackTokens_Ostrik_Shipped", "BM_MsgPackTokens_MsgpackC_Shipped");
    }

private:
    void Ratio(const std::string& ours, const std::string& reference) const
    {
        const auto a = _rates.find(ours);
        const auto b = _rates.find(reference);
        if (a == _rates.end() || b == _rates.end() || b->second <= 0)
            return;
        std::cerr << ours << ": " << a->second / 1e6 << " MB/s, " << reference << ": " << b->second / 1e6
                  << " MB/s, ratio " << a->second / b->second << "\n";
    }

    std::unique_ptr<benchmark::BenchmarkReporter> _inner;
    std::map<std::string, double> _rates;
};
}  // namespace

int main(int argc, char** argv)
{
    bool json = false;
    for (int i = 1; i < argc; ++i)
        json = json || std::string_view(argv[i]) == "--benchmark_format=json";
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterShipped();
    std::unique_ptr<benchmark::BenchmarkReporter> inner;
    if (json)
        inner = std::make_unique<benchmark::JSONReporter>();
    else
        inner = std::make_unique<benchmark::ConsoleReporter>();
    RatioReporter reporter(std::move(inner));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
