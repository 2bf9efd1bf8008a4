#include "game/data/readers/document_patches.h"

namespace Ostrik::Data::DocumentPatches
{

const DataValue* GetValue(const DataMap* values, const char* key)
{
    if (key == nullptr)
        throw Engine::ArgumentNullException("key");
    return values != nullptr ? values->Find(key) : nullptr;
}

const DataMap* GetDocument(const DataMap* values, const char* key)
{
    const DataValue* value = GetValue(values, key);
    return value != nullptr && value->GetKind() == DataValue::Kind::Map ? &value->AsMap() : nullptr;
}

std::shared_ptr<const DataMap> GetDocumentCollection(const DataMap* values, const char* key)
{
    const DataValue* value = GetValue(values, key);
    if (value == nullptr)
        return nullptr;
    if (value->GetKind() == DataValue::Kind::Map)
        return std::shared_ptr<const DataMap>(std::make_shared<DataValue>(*value), &value->AsMap());
    if (value->GetKind() != DataValue::Kind::List)
        return nullptr;
    auto byId = std::make_shared<DataMap>();
    for (const DataValue& item : value->AsList())
    {
        if (item.GetKind() != DataValue::Kind::Map)
            continue;
        const DataValue* id = item.AsMap().Find("Id");
        std::string text = id != nullptr ? id->ToString() : std::string();
        if (!text.empty())
            byId->Set(std::move(text), item);
    }
    return byId;
}

std::shared_ptr<const DataMap> GetCollectionPatch(const DataMap* collections, const char* schemaName,
                                                  const char* schemaId)
{
    if (collections == nullptr)
        return nullptr;
    if (auto byName = GetDocumentCollection(collections, schemaName))
        return byName;
    return GetDocumentCollection(collections, schemaId);
}

void ThrowNotApplied(std::string_view schemaName)
{
    throw Engine::NotSupportedException("Applying a patch to " + std::string(schemaName) +
                                        " documents is not supported by this build.");
}

}  // namespace Ostrik::Data::DocumentPatches
