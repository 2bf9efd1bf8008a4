/*
 * Keeps int, float and string values by key in memory and stores them as a JSON file. The
 * constructor loads the file; the getters read the map, while the setters and deletes change it
 * and set _changed, which Save checks before it writes the whole file anew. SaveEachFrame lets a
 * World trigger Save at the end of frames, on pause and on quit. Shared() holds one instance for
 * the process, made on first use.
 */
#include "engine/io/preferences.h"

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Engine
{
namespace
{
// One object per key with one member naming the kind: {"userid": {"s": "abc"}, "server_type": {"i": 1}}.
constexpr const char* IntTag = "i";
constexpr const char* FloatTag = "f";
constexpr const char* StringTag = "s";
constexpr int FormatVersion = 1;

// JSON has no NaN or infinity (nlohmann writes them as null); those go as text.
nlohmann::json WriteFloat(float value)
{
    if (std::isnan(value))
    {
        return "nan";
    }
    if (std::isinf(value))
    {
        return value > 0.0f ? "inf" : "-inf";
    }
    // Widened to double, which is exact: 0.1f is written as 0.10000000149011612 and reads back as
    // the same float.
    return value;
}

float ReadFloat(const nlohmann::json& stored)
{
    if (!stored.is_string())
    {
        return stored.get<float>();
    }
    const auto& text = stored.get_ref<const std::string&>();
    if (text == "nan")
    {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (text == "inf")
    {
        return std::numeric_limits<float>::infinity();
    }
    if (text == "-inf")
    {
        return -std::numeric_limits<float>::infinity();
    }
    throw std::runtime_error("not a number: '" + text + "'");
}

std::variant<int, float, std::string> ReadEntry(const nlohmann::json& entry)
{
    if (!entry.is_object() || entry.size() != 1)
    {
        throw std::runtime_error("not one tagged value");
    }
    if (const auto i = entry.find(IntTag); i != entry.end())
    {
        return i->get<int>();
    }
    if (const auto f = entry.find(FloatTag); f != entry.end())
    {
        return ReadFloat(*f);
    }
    // Neither number tag was found, so only the string tag is left: {"x": 1} makes at() throw, and
    // {"s": 5} makes get throw.
    return entry.at(StringTag).get<std::string>();
}

std::unique_ptr<Preferences>& SharedSlot()
{
    static std::unique_ptr<Preferences> shared;
    return shared;
}
}  // namespace

Preferences::Preferences(std::filesystem::path file)
    : _file(std::move(file)), _self(std::make_shared<Preferences*>(this))
{
    Load();
}

// The systems added to a World may outlive this object. They hold a copy of _self, and clearing
// the pointer in it makes them do nothing. Save then writes what is still pending.
Preferences::~Preferences()
{
    *_self = nullptr;
    Save();
}

void Preferences::Save()
{
    if (!_changed)
        return;
    _changed = false;
    Write();
}

void Preferences::SaveEachFrame(World& world, double interval)
{
    // The first write waits a full interval from here. With an interval of 5 and the last write at
    // 10.0, a change at 12.0 is written at the end of the first frame at 15.0 or later.
    _lastWrite = world.time().realtimeSinceStartupAsDouble();
    world.AddSystem(FramePhase::EndOfFrame,
                    [self = _self, &world, interval]
                    {
                        Preferences* prefs = *self;
                        if (prefs == nullptr || !prefs->_changed)
                            return;
                        const double now = world.time().realtimeSinceStartupAsDouble();
                        if (now - prefs->_lastWrite < interval)
                            return;
                        prefs->_lastWrite = now;
                        prefs->Save();
                    });
    // Pause and quit save at once, whatever the interval, as no later frame may come.
    for (const FramePhase phase : {FramePhase::ApplicationPause, FramePhase::ApplicationQuit})
        world.AddSystem(phase,
                        [self = _self]
                        {
                            if (*self != nullptr)
                                (*self)->Save();
                        });
}

Preferences& Preferences::Shared()
{
    auto& shared = SharedSlot();
    if (!shared)
    {
        shared = std::make_unique<Preferences>(Folders::Data() / "preferences.json");
    }
    return *shared;
}

void Preferences::ResetShared()
{
    // Destroying the instance saves its pending changes. References from an earlier Shared() are
    // no longer valid, and the next call reads the file again.
    SharedSlot().reset();
}

void Preferences::Load()
{
    const auto bytes = Files::ReadAll(_file);
    if (!bytes)
    {
        // A missing file is a normal first start and stays silent; one that exists but could not
        // be read is logged.
        std::error_code ec;
        if (std::filesystem::exists(_file, ec))
        {
            Debug::LogError("stored preferences " + _file.string() +
                            " cannot be read and were read as empty");
        }
        return;
    }
    // Filled aside and moved in at the end, so a document that fails halfway leaves _values as it
    // was.
    std::map<std::string, Value, std::less<>> values;
    std::string dropped;
    try
    {
        const auto document = nlohmann::json::parse(*bytes);
        for (const auto& [key, entry] : document.at("values").items())
        {
            // This inner try drops one bad entry and goes on; the outer one gives up the whole
            // document, such as one without "values".
            try
            {
                values.emplace(key, ReadEntry(entry));
            }
            catch (const std::exception& error)
            {
                dropped += (dropped.empty() ? "" : ", ") + key + " (" + error.what() + ")";
            }
        }
    }
    catch (const std::exception& error)
    {
        Debug::LogError("stored preferences " + _file.string() +
                        " are unreadable and were read as empty: " + error.what());
        return;
    }
    if (!dropped.empty())
    {
        Debug::LogError("stored preferences " + _file.string() +
                        " had unreadable entries, dropped: " + dropped);
    }
    _values = std::move(values);
}

void Preferences::Write() const
{
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : _values)
    {
        if (const int* i = std::get_if<int>(&value))
        {
            // nlohmann turns a braced list of pairs that start with a string into an object, so 5
            // becomes {"i": 5}.
            values[key] = {{IntTag, *i}};
        }
        else if (const float* f = std::get_if<float>(&value))
        {
            values[key] = {{FloatTag, WriteFloat(*f)}};
        }
        else
        {
            values[key] = {{StringTag, std::get<std::string>(value)}};
        }
    }
    const nlohmann::json document = {{"version", FormatVersion}, {"values", std::move(values)}};
    std::string error;
    // Non-UTF-8 bytes in a string are replaced rather than failing the whole write.
    if (!Files::WriteAtomic(_file, document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace),
                            &error))
    {
        Debug::LogError("stored preferences were not saved: " + error);
    }
}

template <typename T>
const T* Preferences::Find(std::string_view key) const
{
    const auto it = _values.find(key);
    // get_if gives null for another kind, so a stored float 2.0 asked for through GetInt yields
    // the default, with no conversion.
    return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

int Preferences::GetInt(std::string_view key, int defaultValue) const
{
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const
{
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const
{
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

namespace
{
// The same kind and the same value; NaN is the same as NaN, as the file keeps it.
bool SameValue(const std::variant<int, float, std::string>& a, const std::variant<int, float, std::string>& b)
{
    if (a.index() != b.index())
        return false;
    if (const float* f = std::get_if<float>(&a))
    {
        // 0.0 equals -0.0 under ==, so the signs are compared too. A plain == would also find NaN
        // different from itself and report a change each time.
        const float g = std::get<float>(b);
        return std::isnan(*f) ? std::isnan(g) : *f == g && std::signbit(*f) == std::signbit(g);
    }
    return a == b;
}
}  // namespace

void Preferences::Set(std::string_view key, Value value)
{
    const auto it = _values.find(key);
    if (it != _values.end())
    {
        // Storing the same value leaves _changed alone, so a setter called each frame causes no
        // write. Replacing int 1 by float 1.0 does count, as the kinds differ.
        if (SameValue(it->second, value))
            return;
        it->second = std::move(value);
    }
    else
    {
        _values.emplace(std::string(key), std::move(value));
    }
    _changed = true;
}

void Preferences::SetInt(std::string_view key, int value)
{
    Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value)
{
    Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value)
{
    Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) const
{
    return _values.find(key) != _values.end();
}

void Preferences::DeleteKey(std::string_view key)
{
    const auto it = _values.find(key);
    if (it != _values.end())
    {
        _values.erase(it);
        _changed = true;
    }
}

void Preferences::DeleteAll()
{
    _values.clear();
    // Set even when the map was already empty, so the next Save writes the file.
    _changed = true;
}

}  // namespace Engine
