#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace Engine
{

class World;

// A persistent key-value store of integers, floats and strings, kept as one file. Changes are kept
// in memory and written together by Save through Files::WriteAtomic, so a crash never leaves a torn
// file: bound to a world, at the end of a frame that changed something (at most once per interval of
// real time, as each durable write costs two disk flushes), when the application is paused and when it
// quits; otherwise when the store goes away. A file that cannot be read as
// preferences is reported once in the log and read as empty; the next save replaces it. An entry
// that cannot be read costs only itself, reported in the same way.
// A key holds one kind of value: reading it as another kind gives the default, setting it as
// another kind replaces it. Setting the value a key already holds changes nothing.
class Preferences
{
public:
    explicit Preferences(std::filesystem::path file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The process-wide store, "preferences.json" in Folders::Data(), opened on first use.
    static Preferences& Shared();
    // Drops the shared store so that the next Shared() opens it again (a new data folder, tests).
    static void ResetShared();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when anything changed since it was last written; a failed write is logged
    // and leaves the values in memory, for this run.
    void Save();
    // Saves at the end of a frame of `world` once `interval` seconds of its real time have passed
    // since the last write or, before the first, since this call (start-up sets many values in a
    // row), and at once at its pause and at its quit, while both live.
    void SaveEachFrame(World& world, double interval = 1.0);

    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void Write() const;
    void Set(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    bool _changed = false;
    // The bound world's real time of the last write through it, or of the binding.
    double _lastWrite = 0.0;
    // What the worlds' savers hold: this store while it lives, null after.
    std::shared_ptr<Preferences*> _self;
};

}  // namespace Engine
