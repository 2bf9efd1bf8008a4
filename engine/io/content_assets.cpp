/*
 * Reads a JSON list of sprites and audio clips and puts them in the AssetCatalog. Register works
 * in two passes: it first checks every entry and builds its object, keeping the catalog call as a
 * closure, and runs those closures only when the whole file has passed. Reader turns problems into
 * exceptions that name the file and the place in it.
 */
#include "engine/io/content_assets.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/exceptions.h"
#include "engine/io/asset_catalog.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/render/sprite.h"

#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace Engine
{

namespace
{

struct Reader
{
    std::string file;

    // Never returns, so callers can use a value right after their check without another branch.
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const
    {
        throw InvalidOperationException(file + ": " + where + ": " + problem);
    }

    const Json& Member(const Json& object, const char* name, const std::string& where) const
    {
        // A value that is not an object is reported like one that lacks the member.
        const Json* value = object.IsObject() ? object.Find(name) : nullptr;
        if (value == nullptr)
            Fail(where, std::string("needs \"") + name + "\"");
        return *value;
    }

    float Positive(const Json& value, const std::string& where) const
    {
        // Written as a negated comparison so that NaN is refused too. Values above 1,000,000 also
        // fail, with the same message.
        if (!value.IsNumber() || !(value.AsDouble() > 0.0) || value.AsDouble() > 1.0e6)
            Fail(where, "needs a number above 0");
        return static_cast<float>(value.AsDouble());
    }
};

}  // namespace

std::vector<std::string> ContentAssets::Register(const std::filesystem::path& file)
{
    const Reader reader{file.string()};
    const auto text = Files::ReadAll(file);
    if (!text)
        reader.Fail("file", "cannot be read");
    Json root;
    try
    {
        root = Json::Parse(*text);
    }
    catch (const JsonException& error)
    {
        reader.Fail("file", error.what());
    }

    std::vector<std::pair<std::string, std::function<void()>>> entries;
    // Shared by both lists: a sprite and a clip may not use the same address, because the second
    // would replace the first in the catalog.
    std::set<std::string> seen;
    const auto each = [&](const char* list, const auto& read)
    {
        // Both lists must be present, though either may be empty.
        const Json& items = reader.Member(root, list, "root");
        if (!items.IsArray())
            reader.Fail(list, "needs a list");
        for (std::size_t i = 0; i < items.Items().size(); ++i)
        {
            // Locates the entry in error messages: the third sprite is "Sprites[2]", and its bad
            // width is reported at "Sprites[2].Size[0]".
            const std::string where = std::string(list) + "[" + std::to_string(i) + "]";
            const Json& entry = items.Items()[i];
            const Json& address = reader.Member(entry, "Address", where);
            if (!address.IsString() || address.Text().empty())
                reader.Fail(where + ".Address", "needs a text");
            if (!seen.insert(address.Text()).second)
                reader.Fail(where + ".Address", "'" + address.Text() + "' is listed twice");
            entries.emplace_back(address.Text(), read(entry, address.Text(), where));
        }
    };
    each("Sprites",
         [&](const Json& entry, const std::string& address, const std::string& where) -> std::function<void()>
         {
             auto sprite = std::make_shared<Sprite>();
             sprite->address = address;
             // Find can be called directly because reading "Address" has already proved that the
             // entry is an object. Without "Size" the sprite keeps its default pixelSize.
             if (const Json* size = entry.Find("Size"))
             {
                 if (!size->IsArray() || size->Items().size() != 2)
                     reader.Fail(where + ".Size", "needs [width, height]");
                 sprite->pixelSize = {reader.Positive(size->Items()[0], where + ".Size[0]"),
                                      reader.Positive(size->Items()[1], where + ".Size[1]")};
             }
             // The closure holds the finished sprite, so later loads of the address share this one
             // object.
             return [address, sprite] { AssetCatalog::Add<Sprite>(address, sprite); };
         });
    each("AudioClips",
         [&](const Json& entry, const std::string& address, const std::string& where) -> std::function<void()>
         {
             auto clip = std::make_shared<AudioClip>(
                 address, reader.Positive(reader.Member(entry, "Length", where), where + ".Length"));
             return [address, clip] { AssetCatalog::Add<AudioClip>(address, clip); };
         });

    std::vector<std::string> addresses;
    addresses.reserve(entries.size());
    // The content checks are over at this point; a new check belongs above, or a bad file could
    // leave part of its entries registered. Addresses come back in file order, sprites before
    // clips.
    for (const auto& [address, add] : entries)
    {
        add();
        addresses.push_back(address);
    }
    return addresses;
}

}  // namespace Engine
