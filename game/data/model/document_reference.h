#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/exceptions.h"
#include "game/data/model/data_value.h"

namespace Ostrik::Data
{

class Document;

// A reference to a document of type T by its id, resolved through the registry on first use and then
// kept. It owns neither the document nor the resolver; both live as long as the registry.
template <class T>
class DocumentReference
{
public:
    using Resolver = std::function<const Document*(std::string_view schemaName, const DataValue& id)>;

    DocumentReference() = default;
    explicit DocumentReference(DataValue id) : _id(std::move(id)) {}

    // The patch form: null without a map or without a non-null "Id".
    static std::shared_ptr<DocumentReference> Create(const DataMap* map)
    {
        if (map == nullptr)
            return nullptr;
        const DataValue* id = map->Find("Id");
        if (id == nullptr || id->IsNull())
            return nullptr;
        return std::make_shared<DocumentReference>(*id);
    }

    const DataValue& Id() const noexcept { return _id; }
    void SetId(DataValue id) { _id = std::move(id); }

    void Resolve(Resolver resolver)
    {
        if (!resolver)
            throw Engine::ArgumentNullException("resolver");
        _value = nullptr;
        _valueResolver = std::move(resolver);
    }

    const T* Value() const
    {
        if (_value != nullptr)
            return _value;
        if (!_valueResolver)
        {
            throw Engine::InvalidOperationException("Broken " + std::string(T::SchemaName) +
                                                    " reference with id " + _id.ToString() +
                                                    ". Consider calling Resolve() before using Value.");
        }
        const Document* found = _valueResolver(T::SchemaName, _id);
        const T* typed = dynamic_cast<const T*>(found);
        if (found != nullptr && typed == nullptr)
            throw Engine::InvalidCastException("Unable to cast the resolved document to " +
                                               std::string(T::SchemaName) + ".");
        _value = typed;  // a null result is asked for again next time
        return _value;
    }
    operator const T*() const { return Value(); }

    template <class U>
    bool Equals(const DocumentReference<U>& other) const
    {
        if constexpr (!std::is_same_v<T, U>)
            return false;
        else
            return this == &other || _id == other._id;
    }
    std::int32_t GetHashCode() const { return _id.GetHashCode(); }
    std::string ToString() const
    {
        return "id: " + _id.ToString() + ", schema: " + std::string(T::SchemaName);
    }

private:
    DataValue _id;
    mutable const T* _value = nullptr;
    Resolver _valueResolver;
};

}  // namespace Ostrik::Data
