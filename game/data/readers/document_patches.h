#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/exceptions.h"
#include "game/data/model/data_value.h"

// Finding the patch maps that belong to a collection, a document or a member, and the two points
// where a found patch is applied. The readers only route patches; applying them is the patch step's
// work, which fills PatchMembers and PatchCollection below. Until it does, a patch that would change
// something is refused instead of being silently dropped.
namespace Ostrik::Data::DocumentPatches
{

// The value under `key`, or null when `values` is null or lacks it. An argument-null error ("key")
// for a missing key.
const DataValue* GetValue(const DataMap* values, const char* key);
// The map under `key`, or null.
const DataMap* GetDocument(const DataMap* values, const char* key);
// The collection patch under `key`: a map as it stands, a list turned into a map keyed by each
// item's "Id" (later items win, items without an id dropped), anything else null.
std::shared_ptr<const DataMap> GetDocumentCollection(const DataMap* values, const char* key);
// A root collection's patch: under the schema name, or failing that under the schema id.
std::shared_ptr<const DataMap> GetCollectionPatch(const DataMap* collections, const char* schemaName,
                                                  const char* schemaId);

[[noreturn]] void ThrowNotApplied(std::string_view schemaName);

// Applies a document patch of more than one entry to the members just read, given in schema order
// (the document's own sub-documents and collections have taken their patches while being read).
template <class T, class... Fields>
void PatchMembers(const DataMap& documentPatch, Fields&... fields)
{
    static_cast<void>(documentPatch);
    (static_cast<void>(fields), ...);
    ThrowNotApplied(T::SchemaName);
}

// Deletes, adds and (outside root collections) reorders the documents of one collection.
template <class T>
void PatchCollection(std::vector<std::shared_ptr<T>>& collection, const DataMap& collectionPatch, bool isRootCollection)
{
    static_cast<void>(collection);
    static_cast<void>(collectionPatch);
    static_cast<void>(isRootCollection);
    ThrowNotApplied(T::SchemaName);
}

}  // namespace Ostrik::Data::DocumentPatches
