#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/model/data_value.h"
#include "game/data/model/field_values.h"
#include "game/data/model/read_only_list.h"

namespace Ostrik::Data
{

class Document;
class GameDataVisitor;
template <class T>
class DocumentReference;

// Finds a document by schema name (or schema id) and id; the registry supplies it.
using DocumentResolver = std::function<const Document*(std::string_view schemaName, const DataValue& id)>;

// What documents need of the registry that binds them. The registry derives from it.
struct DocumentContext
{
    DocumentResolver FindDocument;
};

// The base of every document type. Documents are complete and immutable once constructed; only the
// registry's Init and SetLanguage bind their references and select the language of their texts.
class Document
{
public:
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    virtual ~Document() = default;

    // The document in whose field this one is embedded; null at the top of a collection.
    const Document* Parent() const noexcept { return _parent; }

    virtual bool Equals(const Document& value) const = 0;
    virtual std::int32_t GetHashCode() const noexcept = 0;
    virtual std::string ToString() const = 0;
    virtual void Apply(GameDataVisitor& visitor) = 0;
    virtual void Init(const DocumentContext& gameData, std::string_view languageId,
                      std::string_view fallbackLanguageId) = 0;
    void SetLanguage(std::string_view languageId) { SetLanguage(languageId, languageId); }
    virtual void SetLanguage(std::string_view languageId, std::string_view fallbackLanguageId) = 0;
    // Null and documents of other types sort first.
    virtual int CompareTo(const Document* obj) const = 0;

    friend bool operator==(const Document& a, const Document& b) { return &a == &b || a.Equals(b); }

protected:
    Document() = default;

    // A document's hash, computed on first use: most documents are never hashed, and a load would
    // otherwise hash every text it reads.
    class LazyHash
    {
    public:
        template <class Compute>
        std::int32_t Get(Compute compute) const noexcept
        {
            std::int64_t known = _value.load(std::memory_order_relaxed);
            if (known == Unknown)
            {
                known = compute();
                _value.store(known, std::memory_order_relaxed);
            }
            return static_cast<std::int32_t>(known);
        }

    private:
        static constexpr std::int64_t Unknown = std::numeric_limits<std::int64_t>::min();
        mutable std::atomic<std::int64_t> _value{Unknown};
    };

    static void SetParent(Document* document, Document* parent) noexcept
    {
        if (document != nullptr)
            document->_parent = parent;
    }
    template <class T>
    static void SetParent(const std::shared_ptr<T>& document, Document* parent) noexcept
    {
        SetParent(static_cast<Document*>(document.get()), parent);
    }
    template <class T>
    static void SetParent(const ReadOnlyList<std::shared_ptr<T>>& documents, Document* parent) noexcept
    {
        for (const auto& document : documents)
            SetParent(document, parent);
    }

    template <class T>
    static bool AreEquals(const T& value1, const T& value2)
    {
        return FieldEquals(value1, value2);
    }
    template <class T>
    static std::int32_t GetHashCodeFor(const T& value)
    {
        return FieldHash(value);
    }

    // Empty lists become the one shared empty view of their element type.
    template <class T>
    static ReadOnlyList<T> EmptyIfNull(ReadOnlyList<T> list)
    {
        return list.Count() == 0 ? ReadOnlyList<T>::Empty() : list;
    }

    // The referenced documents, built once into the caller's cache.
    template <class T>
    static const ReadOnlyList<const T*>& DereferenceCollection(
        const ReadOnlyList<std::shared_ptr<DocumentReference<T>>>& collection,
        std::optional<ReadOnlyList<const T*>>& dereferencedCollection);

    template <class T>
    static const T* ValueOf(const std::shared_ptr<DocumentReference<T>>& reference)
    {
        return reference ? reference->Value() : nullptr;
    }
    template <class T>
    static const NullableString& ValueOf(const std::shared_ptr<T>& localized)
    {
        static const NullableString none;
        return localized ? localized->Value() : none;
    }

    static void AppendLabel(std::string& text, std::string_view label)
    {
        text.append(label);
        text.append(": ");
    }
    static void FinishText(std::string& text)
    {
        if (text.size() > 2)
            text.resize(text.size() - 2);
    }

private:
    Document* _parent = nullptr;
};

}  // namespace Ostrik::Data

#include "game/data/model/document_reference.h"

namespace Ostrik::Data
{

template <class T>
const ReadOnlyList<const T*>& Document::DereferenceCollection(
    const ReadOnlyList<std::shared_ptr<DocumentReference<T>>>& collection,
    std::optional<ReadOnlyList<const T*>>& dereferencedCollection)
{
    if (dereferencedCollection)
        return *dereferencedCollection;
    if (collection.Count() == 0)
        return *(dereferencedCollection = ReadOnlyList<const T*>::Empty());
    std::vector<const T*> documents;
    documents.reserve(static_cast<std::size_t>(collection.Count()));
    for (const auto& reference : collection)
        documents.push_back(reference->Value());  // an unresolved reference throws and leaves the cache unset
    return *(dereferencedCollection = ReadOnlyList<const T*>::Create(std::move(documents)));
}

}  // namespace Ostrik::Data
