#pragma once

namespace Engine
{

// The payload of a notification that carries nothing.
struct Unit
{
    friend bool operator==(Unit, Unit) = default;
};

}  // namespace Engine
