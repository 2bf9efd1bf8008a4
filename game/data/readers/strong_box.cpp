/*
 * Throws the argument error for a value put into a box of another type, naming both types.
 */
#include "game/data/readers/strong_box.h"

namespace Ostrik::Data
{

void ThrowStoreMismatch(TypeCode stored, TypeCode container)
{
    throw Engine::ArgumentException("Unable to store value of type '" + std::string(TypeName(stored)) +
                                    "' in container of type '" + std::string(TypeName(container)) + "'");
}

}  // namespace Ostrik::Data
