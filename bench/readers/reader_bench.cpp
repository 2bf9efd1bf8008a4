// Our token readers against RapidJSON's SAX reader, simdjson, nlohmann's SAX parser and msgpack-c's
// visitor parser, each over the same bytes and touching every value the way the document readers do:
// member names through the shared string table, numbers converted, texts unescaped.
#include <benchmark/benchmark.h>

#include <rapidjson/reader.h>
#include <simdjson.h>
#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <msgpack.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "bench/memory_stream.h"
#include "game/data/readers/json_reader.h"
#include "game/data/readers/message_pack_reader.h"
#include "game/data/readers/string_lookup_table.h"
#include "synthetic_data_set.h"

namespace
{
using namespace Ostrik::Data;

constexpr std::uint64_t Seed = 20240611;
// 32 MiB, or 33,554,432 bytes. It is a lower bound: the generator checks the size only between
// blocks and finishes the one that crosses it.
constexpr std::size_t SyntheticBytes = 32 * 1024 * 1024;

// One document in the three forms the parsers need. It is built once and handed out as const, so
// every benchmark reads identical bytes and none pays for the conversion.
struct Input
{
    std::string json;
    std::string messagePack;
    // The JSON with its comments blanked to spaces, for the parsers that know no comments.
    simdjson::padded_string plainJson;
};

// Comments become spaces and line breaks stay, so every offset and line still matches.
std::string BlankComments(std::string json)
{
    // Tracks whether i is inside a string, so that the slashes in a value such as "a//b" are not
    // taken for a comment.
    bool quoted = false;
    for (std::size_t i = 0; i < json.size(); ++i)
    {
        if (quoted)
        {
            // A backslash also skips the character after it. An escaped quote therefore does not
            // end the string, while the quote after an escaped backslash does.
            if (json[i] == '\\')
                ++i;
            else if (json[i] == '"')
                quoted = false;
            continue;
        }
        if (json[i] == '"')
            quoted = true;
        else if (json[i] == '/' && i + 1 < json.size() && (json[i + 1] == '/' || json[i + 1] == '*'))
        {
            const bool line = json[i + 1] == '/';
            const std::size_t close = line ? json.find('\n', i) : json.find("*/", i + 2);
            const std::size_t end = close == std::string::npos ? json.size() : close + (line ? 0 : 2);
            for (; i < end; ++i)
                json[i] = json[i] == '\n' ? '\n' : ' ';
            // The inner loop leaves i at end and the outer loop adds one more. Without this step
            // back the character after a comment would go unread, and if that were a quote, quoted
            // would be wrong from there on.
            --i;
        }
    }
    return json;
}

// The text is parsed and copied before it is moved into the result, so the return must stay last.
// The MessagePack form comes from nlohmann's tree, whose objects are sorted by key, so its members
// can stand in another order than in the JSON. Invalid JSON makes the parse throw.
Input MakeInput(std::string json)
{
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, true, true);
    const std::vector<std::uint8_t> packed = nlohmann::json::to_msgpack(parsed);
    simdjson::padded_string plain(BlankComments(json));
    return {std::move(json), std::string(packed.begin(), packed.end()), std::move(plain)};
}

const Input& Synthetic()
{
    // Generated on first use, so a run whose filter leaves out the synthetic benchmarks never pays
    // for it. The reference stays valid until the program ends.
    static const Input input = MakeInput(Ostrik::Bench::SyntheticDataSet(Seed, SyntheticBytes));
    return input;
}

// Returns null when the file cannot be opened. The lambda runs once, so the answer is settled on
// the first call, and the pointer can be stored by the registered benchmarks.
const Input* Shipped()
{
    static const std::unique_ptr<Input> input = []() -> std::unique_ptr<Input>
    {
        // Binary mode keeps line endings as they are on disk, so the byte count used for the rates
        // is the file's own.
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

    // A text found in the shared table adds the size of the shared string. A miss builds a new
    // std::string first, so the cost of an allocation and copy is part of what is measured.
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
        // Other tokens, such as the starts and ends of objects and arrays, carry nothing to
        // convert and are only counted.
        if (node.Token() != ReaderToken::Value && node.Token() != ReaderToken::Member)
            continue;
        switch (node.ValueType())
        {
            case TypeCode::String:
                // Text() is called only when the node's kind is Text; any other string goes
                // through AsString(). Sizes are added directly here, not through Touch::Text.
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
            // Types without a case of their own are still read, as strings, so that no value
            // passes untouched.
            default:
                touch.texts += node.AsString().size();
                break;
        }
    }
}

// Each event counts one token, adds its value and returns true, since false would make RapidJSON
// stop parsing. The comma operator binds more loosely than +=, so the additions happen first and
// true is what is returned.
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
    // The pointer comes with a length, and the view made from it is used up before the call
    // returns, so nothing depends on how long the parser keeps the buffer.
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

// nlohmann's SAX events, with its own number parsing and unescaping.
struct NlohmannHandler final : nlohmann::json_sax<nlohmann::json>
{
    Touch touch;
    bool null() override { return ++touch.tokens, true; }
    bool boolean(bool b) override { return ++touch.tokens, touch.numbers += b, true; }
    bool number_integer(std::int64_t i) override
    {
        return ++touch.tokens, touch.numbers += static_cast<double>(i), true;
    }
    bool number_unsigned(std::uint64_t u) override
    {
        return ++touch.tokens, touch.numbers += static_cast<double>(u), true;
    }
    bool number_float(double d, const std::string&) override
    {
        return ++touch.tokens, touch.numbers += d, true;
    }
    bool string(std::string& s) override { return ++touch.tokens, touch.Text(s), true; }
    bool binary(nlohmann::json::binary_t&) override { return ++touch.tokens, true; }
    bool start_object(std::size_t) override { return ++touch.tokens, true; }
    bool key(std::string& s) override { return ++touch.tokens, touch.Text(s), true; }
    bool end_object() override { return ++touch.tokens, true; }
    bool start_array(std::size_t) override { return ++touch.tokens, true; }
    bool end_array() override { return ++touch.tokens, true; }
    // Returning false ends the parse and makes sax_parse return false, which JsonNlohmann reports
    // as an error.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return false;
    }
};

// simdjson builds its tape in one pass; walking the tape is what makes it a token stream.
void WalkSimd(simdjson::dom::element element, Touch& touch)
{
    // Starts, ends and keys are counted separately to agree with the SAX handlers. {"a":[1]} gives
    // 6: object start, key, array start, number, array end, object end.
    ++touch.tokens;
    switch (element.type())
    {
        case simdjson::dom::element_type::ARRAY:
        {
            simdjson::dom::array array;
            if (element.get(array) == simdjson::SUCCESS)
                for (const simdjson::dom::element child : array)
                    WalkSimd(child, touch);
            // The DOM has no event for a closing bracket, so the end of the array is counted by
            // hand, as is the end of an object below.
            ++touch.tokens;
            break;
        }
        case simdjson::dom::element_type::OBJECT:
        {
            simdjson::dom::object object;
            if (element.get(object) == simdjson::SUCCESS)
                for (const simdjson::dom::key_value_pair field : object)
                {
                    ++touch.tokens;
                    touch.Text(field.key);
                    WalkSimd(field.value, touch);
                }
            ++touch.tokens;
            break;
        }
        case simdjson::dom::element_type::INT64:
            // value_unsafe skips the error check, which is sound only because the switch on type()
            // has already settled what the element holds. Each case must keep the getter that
            // matches its label.
            touch.numbers += static_cast<double>(element.get_int64().value_unsafe());
            break;
        case simdjson::dom::element_type::UINT64:
            touch.numbers += static_cast<double>(element.get_uint64().value_unsafe());
            break;
        case simdjson::dom::element_type::DOUBLE:
            touch.numbers += element.get_double().value_unsafe();
            break;
        case simdjson::dom::element_type::STRING:
            touch.Text(element.get_string().value_unsafe());
            break;
        case simdjson::dom::element_type::BOOL:
            touch.numbers += element.get_bool().value_unsafe();
            break;
        case simdjson::dom::element_type::NULL_VALUE:
            break;
    }
}

// The base supplies do-nothing versions of the events not defined here. They are not virtual: the
// parser calls through the concrete type, so a method whose name or parameters differ from what it
// expects would leave the base version in use without an error.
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
    // This callback and the next return void, so failure leaves the parser as an exception.
    // MsgPackC does not catch it, and malformed input therefore ends the run instead of yielding a
    // figure.
    void parse_error(std::size_t, std::size_t) { throw std::runtime_error("msgpack parse error"); }
    void insufficient_bytes(std::size_t, std::size_t) { throw std::runtime_error("msgpack truncated"); }
};

// SetBytesProcessed is what creates the bytes_per_second counter that RatioReporter looks up by
// name; a benchmark without it has no rate to compare. Iterations times input size gives the
// total. Touch holds the tallies of the last pass only, so tokens is a count per pass.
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
        // Cleared on each pass, otherwise the token count would grow with the number of
        // iterations.
        touch = Touch();
        // Stream and reader are created inside the timed loop, so their set-up counts towards each
        // pass.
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
        // StringStream carries no length and reads up to the terminating null, which c_str()
        // provides.
        rapidjson::StringStream stream(input->json.c_str());
        // The comments flag lets RapidJSON accept the same commented text as our reader; without
        // it the first comment would be a parse error.
        if (!reader.Parse<rapidjson::kParseCommentsFlag>(stream, handler))
            state.SkipWithError("RapidJSON rejected the input");
        touch = handler.touch;
    }
    Report(state, input->json, touch);
}

void JsonSimd(benchmark::State& state, const Input* input)
{
    Touch touch;
    // A parser is meant to be kept and reused; its buffers are not part of a parse.
    simdjson::dom::parser parser;
    for (auto _ : state)
    {
        touch = Touch();
        simdjson::dom::element root;
        // The root refers to memory owned by the parser and is valid only until its next parse, so
        // it has to be walked within this iteration.
        if (parser.parse(input->plainJson).get(root) != simdjson::SUCCESS)
        {
            state.SkipWithError("simdjson rejected the input");
            break;
        }
        WalkSimd(root, touch);
    }
    // Blanking comments keeps the length, so the size of json is also the size of the text
    // simdjson parsed.
    Report(state, input->json, touch);
}

void JsonNlohmann(benchmark::State& state, const Input* input)
{
    Touch touch;
    for (auto _ : state)
    {
        NlohmannHandler handler;
        // The last two arguments demand that the whole input is consumed and allow comments to be
        // skipped.
        if (!nlohmann::json::sax_parse(input->json.begin(), input->json.end(), &handler,
                                       nlohmann::json::input_format_t::json, true, true))
            state.SkipWithError("nlohmann rejected the input");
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
        // parse moves offset past the object it has read. MakeInput packs a single top-level
        // value, so one call normally brings offset to the end and the loop stops.
        std::size_t offset = 0;
        const std::string& bytes = input->messagePack;
        while (offset < bytes.size())
            msgpack::parse(bytes.data(), bytes.size(), offset, visitor);
        touch = visitor.touch;
    }
    Report(state, input->messagePack, touch);
}

// The argument is evaluated before JsonOstrik starts its loop, so whichever synthetic benchmark
// runs first generates the data outside the timing. The wrappers below work the same way.
void BM_JsonTokens_Ostrik(benchmark::State& state)
{
    JsonOstrik(state, &Synthetic());
}
void BM_JsonTokens_RapidJson(benchmark::State& state)
{
    JsonRapid(state, &Synthetic());
}
void BM_JsonTokens_Simdjson(benchmark::State& state)
{
    JsonSimd(state, &Synthetic());
}
void BM_JsonTokens_Nlohmann(benchmark::State& state)
{
    JsonNlohmann(state, &Synthetic());
}
void BM_MsgPackTokens_Ostrik(benchmark::State& state)
{
    MsgPackOstrik(state, &Synthetic());
}
void BM_MsgPackTokens_MsgpackC(benchmark::State& state)
{
    MsgPackC(state, &Synthetic());
}
// The registered names are also the keys by which the closing table finds its figures; renaming a
// function here means changing its entries in Ratios.
BENCHMARK(BM_JsonTokens_Ostrik)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonTokens_RapidJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonTokens_Simdjson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonTokens_Nlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MsgPackTokens_Ostrik)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MsgPackTokens_MsgpackC)->Unit(benchmark::kMillisecond);

// Beside the synthetic set, the shipped data file once it exists.
void RegisterShipped()
{
    // Registration happens at run time because only then is it known whether the file can be
    // opened. Without the file there are no such benchmarks, and the ratios naming them are left
    // out.
    if (Shipped() == nullptr)
        return;
    benchmark::RegisterBenchmark("BM_JsonTokens_Ostrik_Shipped", JsonOstrik, Shipped());
    benchmark::RegisterBenchmark("BM_JsonTokens_RapidJson_Shipped", JsonRapid, Shipped());
    benchmark::RegisterBenchmark("BM_JsonTokens_Simdjson_Shipped", JsonSimd, Shipped());
    benchmark::RegisterBenchmark("BM_JsonTokens_Nlohmann_Shipped", JsonNlohmann, Shipped());
    benchmark::RegisterBenchmark("BM_MsgPackTokens_Ostrik_Shipped", MsgPackOstrik, Shipped());
    benchmark::RegisterBenchmark("BM_MsgPackTokens_MsgpackC_Shipped", MsgPackC, Shipped());
}

// One line of the closing table: a figure of ours over a reference's, against the goal it has.
struct RatioLine
{
    std::string_view ours;
    std::string_view reference;
    double goal;  // the least ratio wanted; 0 for figures shown for comparison only
};

// Names must match the run names exactly. A line whose benchmark did not run, or is misspelt, is
// dropped and does not count as a missed goal. Goals can lie below 1: with 0.55, a token walk at
// 1000 MB/s asks for a load of at least 550 MB/s.
constexpr RatioLine Ratios[] = {
    {"BM_JsonTokens_Ostrik", "BM_JsonTokens_RapidJson", 1.2},
    {"BM_JsonTokens_Ostrik_Shipped", "BM_JsonTokens_RapidJson_Shipped", 1.2},
    {"BM_JsonTokens_Ostrik_Shipped", "BM_JsonTokens_Simdjson_Shipped", 1.0},
    {"BM_MsgPackTokens_Ostrik", "BM_MsgPackTokens_MsgpackC", 1.25},
    {"BM_MsgPackTokens_Ostrik_Shipped", "BM_MsgPackTokens_MsgpackC_Shipped", 1.25},
    {"BM_GameDataLoad_Shipped", "BM_JsonTokens_Ostrik_Shipped", 0.55},
    {"BM_JsonTokens_Ostrik", "BM_JsonTokens_Simdjson", 0},
    {"BM_JsonTokens_Simdjson", "BM_JsonTokens_RapidJson", 0},
    {"BM_JsonTokens_Simdjson_Shipped", "BM_JsonTokens_RapidJson_Shipped", 0},
    {"BM_JsonTokens_Nlohmann", "BM_JsonTokens_RapidJson", 0},
    {"BM_JsonTokens_Nlohmann_Shipped", "BM_JsonTokens_RapidJson_Shipped", 0},
    {"BM_MsgPackTokens_Ostrik", "BM_JsonTokens_Ostrik", 0},
    {"BM_GameDataLoad_Json", "BM_GameDataLoad_TokenWalkWithValues", 0},
};

// The load's peak heap over its input size, against the most it may take.
constexpr std::string_view PeakLoad = "BM_GameDataLoad_Shipped";
constexpr double PeakGoal = 4.0;

// Takes its own copy because it sorts. An even count averages the middle two: {4, 1, 3, 2} gives
// 2.5. The list must not be empty, which holds for Find's lists since each is created by adding a
// value to it.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Passes every run on to the chosen reporter and, at the end, prints each ratio twice: from the
// medians of all rounds of both benchmarks, and from the fastest round of each. A goal is met only
// when both ratios reach it.
class RatioReporter : public benchmark::BenchmarkReporter
{
public:
    explicit RatioReporter(std::unique_ptr<benchmark::BenchmarkReporter> inner) : _inner(std::move(inner))
    {
        // The chosen report goes to stdout while the closing table is written to stderr, so JSON
        // output stays parseable when redirected.
        _inner->SetOutputStream(&std::cout);
        _inner->SetErrorStream(&std::cerr);
    }

    bool ReportContext(const Context& context) override { return _inner->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            // A failed run is kept out of the figures but still reaches the inner reporter below,
            // which shows its error.
            if (run.error_occurred)
                continue;
            // Rounds themselves, or only their median when the rounds are not reported.
            Figures* figures = run.run_type == Run::RT_Iteration ? &_rounds
                               : run.aggregate_name == "median"  ? &_medians
                                                                 : nullptr;
            // Leaves out the other aggregates, such as mean and standard deviation; a deviation
            // taken for a rate would distort the ratios.
            if (figures == nullptr)
                continue;
            const auto rate = run.counters.find("bytes_per_second");
            // run_name has no aggregate suffix, so the rounds and the median of one benchmark
            // share the same key. Repeated rounds append to one list.
            if (rate != run.counters.end())
                figures->rates[run.run_name.str()].push_back(rate->second.value);
            const auto peak = run.counters.find("peak_per_input_byte");
            if (peak != run.counters.end())
                figures->peaks[run.run_name.str()].push_back(peak->second.value);
        }
        _inner->ReportRuns(runs);
    }

    void Finalize() override
    {
        // The inner reporter finishes first, so its output is complete before the table is
        // printed.
        _inner->Finalize();
        std::cerr << std::fixed << std::setprecision(2)
                  << "\nMB/s, median of every round and fastest round; ratios median/median and "
                     "fastest/fastest:\n";
        for (const RatioLine& line : Ratios)
            Ratio(line);
        // Printed only if the load benchmark ran and supplied the peak counter. The comparison is
        // the reverse of the ratios: this figure is a ceiling, so an input of 10 MB may peak at 40
        // MB at most.
        if (const std::optional<double> times = Find(&Figures::peaks, PeakLoad, Median))
        {
            const bool met = *times <= PeakGoal;
            _missed += met ? 0 : 1;
            std::cerr << PeakLoad << " peak heap: " << *times << "x its input, goal at most " << PeakGoal
                      << "x" << (met ? "" : "  (short of the goal)") << "\n";
        }
    }

    // Goals missed in the closing table.
    int Missed() const { return _missed; }

private:
    // The values are bytes per second, so the fastest round is the largest value, not the
    // smallest.
    static double Fastest(std::vector<double> values)
    {
        return *std::max_element(values.begin(), values.end());
    }

    void Ratio(const RatioLine& line)
    {
        const std::optional<double> a = Find(&Figures::rates, line.ours, Median);
        const std::optional<double> b = Find(&Figures::rates, line.reference, Median);
        const std::optional<double> fa = Find(&Figures::rates, line.ours, Fastest);
        const std::optional<double> fb = Find(&Figures::rates, line.reference, Fastest);
        // Without all four figures, or with a reference rate of zero, there is no ratio to form;
        // the line is dropped and _missed stays as it was.
        if (!a || !b || *b <= 0 || !fa || !fb || *fb <= 0)
            return;
        const double ratio = *a / *b;
        const double fastest = *fa / *fb;
        std::cerr << line.ours << " " << *a / 1e6 << " (" << *fa / 1e6 << ") / " << line.reference << " "
                  << *b / 1e6 << " (" << *fb / 1e6 << ") = " << ratio << "x (" << fastest << "x)";
        if (line.goal > 0)
        {
            // With a goal of 1.2, medians of 900 and 750 MB/s give 1.20 and pass, but fastest
            // rounds of 930 and 800 give about 1.16, so the goal is missed.
            const bool met = ratio >= line.goal && fastest >= line.goal;
            _missed += met ? 0 : 1;
            std::cerr << ", goal " << line.goal << "x" << (met ? "" : "  (short of the goal)");
        }
        std::cerr << "\n";
    }

    using Series = std::map<std::string, std::vector<double>, std::less<>>;
    struct Figures
    {
        Series rates;
        Series peaks;
    };

    // A benchmark's rounds taken together by `pick`, else the median its aggregate reported.
    std::optional<double> Find(Series Figures::*series, std::string_view name,
                               double (*pick)(std::vector<double>)) const
    {
        // The member pointer selects rates or peaks, and the transparent comparator lets a
        // string_view be looked up without building a string. When only aggregates were reported,
        // pick is not used: the median stands in for the fastest round too, and both ratios come
        // out equal.
        const auto rounds = (_rounds.*series).find(name);
        if (rounds != (_rounds.*series).end())
            return pick(rounds->second);
        const auto medians = (_medians.*series).find(name);
        if (medians != (_medians.*series).end())
            return Median(medians->second);
        return std::nullopt;
    }

    // Raised only in Finalize and in Ratio, which it calls, so Missed() means something only once
    // the benchmarks have run.
    int _missed = 0;
    std::unique_ptr<benchmark::BenchmarkReporter> _inner;
    Figures _rounds;
    Figures _medians;
};
}  // namespace

int main(int argc, char** argv)
{
    bool json = false;
    bool rounds = false;
    // --goals: a run by hand that exits with status 1 when the closing table misses a goal.
    bool goals = false;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i)
    {
        const std::string_view argument(argv[i]);
        // Taken out of the list because the library does not know this flag and
        // ReportUnrecognizedArguments would refuse it. Index 0 is the program's name and is always
        // kept.
        if (i > 0 && argument == "--goals")
        {
            goals = true;
            continue;
        }
        arguments.push_back(argv[i]);
        // The format flag has to be recognised here as well, since the library does not choose a
        // reporter when it is handed one. The argument itself is still passed on.
        json = json || argument == "--benchmark_format=json";
        rounds = rounds || argument.starts_with("--benchmark_repetitions");
    }
    // The machine is noisy: unless told otherwise, several rounds, interleaved, so the ratios come
    // from medians of runs taken side by side.
    static char repetitions[] = "--benchmark_repetitions=5";
    // Writable arrays rather than literals because argv holds char*. They are added as a pair, so
    // giving a repetitions flag also leaves interleaving to the caller.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!rounds)
    {
        arguments.push_back(repetitions);
        arguments.push_back(interleave);
    }
    // Counted before the null is appended: argv[argc] must be null without being an argument
    // itself.
    argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    argv = arguments.data();
    // Initialize removes the flags it knows and lowers argc, so anything left after the program's
    // name is unknown and ends the program with status 1. The vector must outlive this, as argv
    // points into it.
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
    // Calls the reporter's Finalize at the end, so the table is printed and the misses are counted
    // before the exit status is worked out below.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return goals && reporter.Missed() > 0 ? 1 : 0;
}
