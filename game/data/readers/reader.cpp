/*
 * Default-constructed readers share one string table, a function-local static that C++ initialises
 * once even when several threads ask together.
 */
#include "game/data/readers/reader.h"

#include "game/data/readers/string_lookup_table.h"

namespace Ostrik::Data
{

const StringLookupTable& Reader::SharedStringsLookupTable()
{
    static const StringLookupTable table = StringLookupTable::FromStrings(SharedStrings());
    return table;
}

Reader::Reader() : _stringLookupTable(&SharedStringsLookupTable()) {}

}  // namespace Ostrik::Data
