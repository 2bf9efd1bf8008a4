#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Ostrik::Bench
{

// A game-data JSON text of about `targetBytes`: lists of documents under their schema names, with
// ids, member names, texts with escapes, numbers of every kind, flags, nulls, nested documents and
// comments. The same seed gives the same text.
std::string SyntheticDataSet(std::uint64_t seed, std::size_t targetBytes);

}  // namespace Ostrik::Bench
