/*
 * Defines the engine's exception family, rooted in std::runtime_error. The argument errors share a
 * base that also carries the parameter name; the other kinds sit side by side directly under
 * Exception. A handler for a base must therefore come after the handlers for its derived types.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace Engine
{

// Error kinds raised by the data layer and the engine. Each is its own type so callers
// can catch exactly what they expect; `what()` gives the full text, `Message()` the bare message.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const std::string& message) : std::runtime_error(message), _message(message) {}
    // The full text goes to what(), while Message() keeps the short one; the one-argument form
    // uses the same text for both.
    Exception(const std::string& message, const std::string& fullText)
        : std::runtime_error(fullText), _message(message)
    {
    }

    const std::string& Message() const noexcept { return _message; }

private:
    std::string _message;
};

class ArgumentException : public Exception
{
public:
    explicit ArgumentException(const std::string& message);
    ArgumentException(const std::string& message, const std::string& paramName);

    // Empty when the error was built from a message alone.
    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

class ArgumentNullException : public ArgumentException
{
public:
    explicit ArgumentNullException(const std::string& paramName);
    ArgumentNullException(const std::string& paramName, const std::string& message);
};

class ArgumentOutOfRangeException : public ArgumentException
{
public:
    explicit ArgumentOutOfRangeException(const std::string& paramName);
    ArgumentOutOfRangeException(const std::string& paramName, const std::string& message);
};

// Inherits both constructors, so a second string here is the full text for what(), not a parameter
// name.
class InvalidOperationException : public Exception
{
public:
    using Exception::Exception;
};

class NotSupportedException : public Exception
{
public:
    using Exception::Exception;
};

class InvalidCastException : public Exception
{
public:
    using Exception::Exception;
};

class FormatException : public Exception
{
public:
    using Exception::Exception;
};

class OverflowException : public Exception
{
public:
    using Exception::Exception;
};

class KeyNotFoundException : public Exception
{
public:
    using Exception::Exception;
};

}  // namespace Engine
