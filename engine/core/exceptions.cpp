/*
 * Builds the texts of the argument errors, keeping the bare message apart from the full one.
 */
#include "engine/core/exceptions.h"

namespace Engine
{
namespace
{
// "Value cannot be null." with "clip" gives "Value cannot be null. (Parameter 'clip')"; an empty
// name adds nothing.
std::string WithParam(const std::string& message, const std::string& paramName)
{
    return paramName.empty() ? message : message + " (Parameter '" + paramName + "')";
}
}  // namespace

ArgumentException::ArgumentException(const std::string& message) : Exception(message) {}

ArgumentException::ArgumentException(const std::string& message, const std::string& paramName)
    : Exception(message, WithParam(message, paramName)), _paramName(paramName)
{
}

ArgumentNullException::ArgumentNullException(const std::string& paramName)
    : ArgumentException("Value cannot be null.", paramName)
{
}

// The name comes first here but second in ArgumentException. Both are strings, so swapped
// arguments would still compile.
ArgumentNullException::ArgumentNullException(const std::string& paramName, const std::string& message)
    : ArgumentException(message, paramName)
{
}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(const std::string& paramName)
    : ArgumentException("Specified argument was out of the range of valid values.", paramName)
{
}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(const std::string& paramName,
                                                         const std::string& message)
    : ArgumentException(message, paramName)
{
}

}  // namespace Engine
