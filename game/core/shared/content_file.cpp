/*
 * Reads JSON content files into typed values and reports what is wrong as a ContentException with
 * file, member path and problem. Open checks and reads the file and passes its text to Parse,
 * which makes the reader. The reader's converters each check one JSON value; ContentValues ties
 * the reader to one object and its path, and decides whether an absent member gets a fallback or
 * is an error. ContentFiles lists the files of a folder by suffix.
 */
#include "game/core/shared/content_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/template.h"
#include "engine/io/asset_catalog.h"
#include "engine/io/files.h"

namespace Ostrik
{

namespace
{
// The folder's own entry is the fault, not a member.
constexpr const char* WholeFile = "(file)";

// A link, a folder or a device under a content name is refused rather than followed or skipped.
void RequireRegularFile(const std::filesystem::path& path)
{
    // The status is that of a link itself, not of its target, so a link gets past the first check
    // and is refused by the second. The error code keeps a filesystem exception from escaping in
    // place of a ContentException.
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (error || !std::filesystem::exists(status))
        throw ContentException(path.string(), WholeFile, "cannot be read");
    if (!std::filesystem::is_regular_file(status))
        throw ContentException(path.string(), WholeFile, "is not a regular file");
}
}  // namespace

ContentReader ContentReader::Open(const std::filesystem::path& path, std::filesystem::path folder,
                                  int maxDepth)
{
    RequireRegularFile(path);
    // The check above does not guarantee the read, so a failure here is reported in the same way.
    const std::optional<std::string> text = Engine::Files::ReadAll(path);
    if (!text)
        throw ContentException(path.string(), WholeFile, "cannot be read");
    return Parse(*text, path.string(), std::move(folder), maxDepth);
}

ContentReader ContentReader::Parse(std::string_view text, std::string file, std::filesystem::path folder,
                                   int maxDepth)
{
    Engine::Json root;
    try
    {
        root = Engine::Json::Parse(text, maxDepth);
    }
    catch (const Engine::JsonException& error)
    {
        // The parser knows nothing of the file, so its error is wrapped to name it.
        throw ContentException(file, WholeFile, std::string("is not valid JSON: ") + error.what());
    }
    if (!root.IsObject())
        throw ContentException(file, WholeFile, "must hold one JSON object");
    return ContentReader(std::move(file), std::move(root), std::move(folder));
}

// The checks of the converters end here. It always throws, which is why the code after a failed
// check can go on as if the value were right.
void ContentReader::Fail(const std::string& where, const std::string& problem) const
{
    throw ContentException(_file, where.empty() ? std::string("(root)") : where, problem);
}

// Null means that the member is absent; a value that is no object is an error even for an optional
// member. A member written as JSON null is returned like any other value, and the caller decides
// what it means.
const Engine::Json* ContentReader::Optional(const Engine::Json& object, std::string_view name,
                                            const std::string& where) const
{
    if (!object.IsObject())
        Fail(where, "must be an object");
    return object.Find(name);
}

const Engine::Json& ContentReader::Member(const Engine::Json& object, std::string_view name,
                                          const std::string& where) const
{
    const Engine::Json* member = Optional(object, name, where);
    if (member == nullptr)
        Fail(Path(where, name), "is missing");
    return *member;
}

const Engine::Json& ContentReader::Array(const Engine::Json& value, const std::string& where) const
{
    if (!value.IsArray())
        Fail(where, "must be an array");
    return value;
}

float ContentReader::Number(const Engine::Json& value, const std::string& where) const
{
    if (!value.IsNumber())
        Fail(where, "must be a number");
    const double number = value.AsDouble();
    // Tested as a double, before narrowing: 1e39 is finite there but above the largest float,
    // about 3.4e38, and converting it would be undefined.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        Fail(where, "must be a finite number");
    return static_cast<float>(number);
}

int ContentReader::Integer(const Engine::Json& value, const std::string& where) const
{
    // A value of another type and a number without a 64-bit integer form end in the same message.
    const std::optional<std::int64_t> whole = value.IsNumber() ? value.AsInt64() : std::nullopt;
    if (!whole)
        Fail(where, "must be a whole number");
    const std::int64_t number = *whole;
    // With a 32-bit int, 3000000000 is a whole number but stops here rather than wrapping to a
    // negative one.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        Fail(where, "is out of range");
    return static_cast<int>(number);
}

bool ContentReader::Flag(const Engine::Json& value, const std::string& where) const
{
    if (!value.IsBool())
        Fail(where, "must be true or false");
    return value.AsBool();
}

std::string ContentReader::Text(const Engine::Json& value, const std::string& where) const
{
    if (!value.IsString())
        Fail(where, "must be a text");
    return value.Text();
}

Engine::Vector3 ContentReader::Vector(const Engine::Json& value, const std::string& where) const
{
    // The size is settled before the items are indexed. Each component then carries its own index
    // in the path, so an error points at the one that is wrong.
    if (!value.IsArray() || value.Size() != 3)
        Fail(where, "must be [x, y, z]");
    return {Number(value.Items()[0], Index(where, 0)), Number(value.Items()[1], Index(where, 1)),
            Number(value.Items()[2], Index(where, 2))};
}

Engine::Vector2 ContentReader::Point(const Engine::Json& value, const std::string& where) const
{
    if (!value.IsArray() || value.Size() != 2)
        Fail(where, "must be [x, y]");
    return {Number(value.Items()[0], Index(where, 0)), Number(value.Items()[1], Index(where, 1))};
}

Engine::Color ContentReader::Colour(const Engine::Json& value, const std::string& where) const
{
    if (!value.IsArray() || (value.Size() != 3 && value.Size() != 4))
        Fail(where, "must be [r, g, b, a]");
    const auto& c = value.Items();
    // Alpha may be left out: [1, 0, 0] gives an opaque red with alpha 1.
    const float a = c.size() > 3 ? Number(c[3], Index(where, 3)) : 1.0f;
    return {Number(c[0], Index(where, 0)), Number(c[1], Index(where, 1)), Number(c[2], Index(where, 2)), a};
}

// --- ContentValues ---

const Engine::Json* ContentValues::Find(std::string_view member) const
{
    // JSON null counts as absent here, so content can write null to ask for the fallback.
    const Engine::Json* value = _file->Optional(*_json, member, _where);
    return value == nullptr || value->IsNull() ? nullptr : value;
}

ContentValues ContentValues::Object(std::string_view member) const
{
    // Goes through Member rather than Find, so an absent member is an error at once. A member that
    // is no object is noticed only when something is read from it.
    return ContentValues(*_file, _file->Member(*_json, member, _where), PathOf(member));
}

std::vector<std::string> ContentValues::Names(std::string_view member) const
{
    std::vector<std::string> names;
    Items(member,
          [&](const Engine::Json& item, const std::string& at) { names.push_back(_file->Text(item, at)); });
    return names;
}

// The fallback stands in only for an absent or null member. One of the wrong type is an error, so
// a mistyped value is not quietly replaced; Int, Bool, String, Pair and ColorOf work alike.
float ContentValues::Float(std::string_view member, float fallback) const
{
    const Engine::Json* value = Find(member);
    return value == nullptr ? fallback : _file->Number(*value, PathOf(member));
}

int ContentValues::Int(std::string_view member, int fallback) const
{
    const Engine::Json* value = Find(member);
    return value == nullptr ? fallback : _file->Integer(*value, PathOf(member));
}

bool ContentValues::Bool(std::string_view member, bool fallback) const
{
    const Engine::Json* value = Find(member);
    return value == nullptr ? fallback : _file->Flag(*value, PathOf(member));
}

std::string ContentValues::String(std::string_view member, std::string fallback) const
{
    const Engine::Json* value = Find(member);
    return value == nullptr ? fallback : _file->Text(*value, PathOf(member));
}

std::string ContentValues::RequiredText(std::string_view member) const
{
    // No fallback: an absent member "is missing", and a null one fails as not being a text. An
    // empty text passes.
    return _file->Text(_file->Member(*_json, member, _where), PathOf(member));
}

Engine::Vector2 ContentValues::Pair(std::string_view member, Engine::Vector2 fallback) const
{
    const Engine::Json* value = Find(member);
    return value == nullptr ? fallback : _file->Point(*value, PathOf(member));
}

Engine::Color ContentValues::ColorOf(std::string_view member, Engine::Color fallback) const
{
    const Engine::Json* value = Find(member);
    return value == nullptr ? fallback : _file->Colour(*value, PathOf(member));
}

std::filesystem::path ContentValues::FilePath(std::string_view member) const
{
    const std::string name = String(member);
    // Without the test an empty name would yield the folder itself instead of no path.
    return name.empty() ? std::filesystem::path() : _file->Folder() / name;
}

std::shared_ptr<const Engine::Template> ContentValues::TemplateNamed(const std::string& value,
                                                                     const std::string& where) const
{
    // The leading "@" is optional: "@ui/Button" and "ui/Button" reach the same entry. Only one is
    // taken off, and only at the start.
    const std::string address = value.rfind('@', 0) == 0 ? value.substr(1) : value;
    const Engine::AssetCatalog::Entry* entry = Engine::AssetCatalog::Find(address);
    // The catalog holds assets of different types under addresses; the type test is what makes the
    // static cast below valid.
    if (entry == nullptr || entry->type != typeid(Engine::Template))
        _file->Fail(where, "names no template: '" + address + "'");
    return std::static_pointer_cast<const Engine::Template>(entry->loader());
}

std::shared_ptr<const Engine::Template> ContentValues::Template(std::string_view member) const
{
    const std::string value = String(member);
    // An absent or empty member means no template and gives null; a name that is given must be
    // found.
    return value.empty() ? nullptr : TemplateNamed(value, PathOf(member));
}

std::vector<std::shared_ptr<const Engine::Template>> ContentValues::Templates(std::string_view member) const
{
    std::vector<std::shared_ptr<const Engine::Template>> result;
    // Unlike the single member, each item here has to name a template, so the result holds one
    // entry per item in the order of the list.
    Items(member, [&](const Engine::Json& item, const std::string& at)
          { result.push_back(TemplateNamed(_file->Text(item, at), at)); });
    return result;
}

std::vector<std::filesystem::path> ContentFiles(const std::filesystem::path& folder, std::string_view suffix)
{
    std::error_code error;
    // With the error code a folder that is absent or cannot be opened is reported below as a
    // content error.
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        throw ContentException(folder.string(), WholeFile, "cannot be listed: " + error.message());
    std::vector<std::filesystem::path> files;
    for (const auto& entry : entries)
    {
        // is_regular_file follows links, so links need the second test. Both run ahead of the
        // suffix check: a subfolder stops the listing whatever its name.
        if (!entry.is_regular_file(error) || entry.is_symlink(error))
            throw ContentException(entry.path().string(), WholeFile, "is not a regular file");
        const std::string name = entry.path().filename().string();
        // The length comes first, since the subtraction would wrap for a name shorter than the
        // suffix. It must be strictly longer: for ".json", "a.json" is taken and a file named just
        // ".json" is not.
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            files.push_back(entry.path());
    }
    // The order in which a directory is iterated is unspecified; sorting gives callers the same
    // order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace Ostrik
