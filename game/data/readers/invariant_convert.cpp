/*
 * Builds the message of a refused cast from the names of both types and throws it.
 */
#include "game/data/readers/invariant_convert.h"

namespace Ostrik::Data::Invariant
{

void ThrowInvalidCast(TypeCode from, TypeCode to)
{
    throw Engine::InvalidCastException("Invalid cast from '" + std::string(TypeName(from)) + "' to '" +
                                       std::string(TypeName(to)) + "'.");
}

}  // namespace Ostrik::Data::Invariant
