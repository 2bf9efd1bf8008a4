#pragma once

#include <cstdint>
#include <limits>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine
{

class Collider;

// Masks the queries take when the caller names none.
namespace PhysicsLayers
{
inline constexpr int AllLayers = -1;
// Every layer but "Ignore Raycast" (layer 2).
inline constexpr int DefaultRaycastLayers = ~(1 << 2);
}  // namespace PhysicsLayers

enum class ColliderShapeType : int
{
    Box = 0,
    Sphere = 1,
    Capsule = 2,
};

// A collider's shape in its owner's local frame; the owner's scale applies on top.
struct ColliderShape
{
    ColliderShapeType type = ColliderShapeType::Box;
    Vector3 center{};
    Vector3 size{1.0f, 1.0f, 1.0f};  // box: edge lengths
    float radius = 0.5f;             // sphere and capsule
    float height = 2.0f;             // capsule: end to end, caps included
    int direction = 1;               // capsule axis: 0 x, 1 y, 2 z

    static ColliderShape Box(Vector3 center, Vector3 size);
    static ColliderShape Sphere(Vector3 center, float radius);
    static ColliderShape Capsule(Vector3 center, float radius, float height, int direction = 1);
};

struct Pose
{
    Vector3 position{};
    Quaternion rotation{};
    Vector3 scale{1.0f, 1.0f, 1.0f};
};

// Names one collider of a world. Index and generation: a handle to a destroyed collider never
// matches the one that later reuses its slot. The default handle is null.
struct ColliderHandle
{
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ColliderHandle, ColliderHandle) = default;
};

struct RaycastHit
{
    Collider* collider = nullptr;  // the component, when the collider belongs to one
    ColliderHandle handle{};
    Vector3 point{};
    Vector3 normal{};
    float distance = 0.0f;
};

enum class BodyType : int
{
    Static = 0,  // no body: moves only when its owner is moved
    Kinematic = 1,
    Dynamic = 2,
};

enum class ForceMode : int
{
    Force = 0,
    Impulse = 1,
    VelocityChange = 2,
    Acceleration = 5,
};

enum class RigidbodyConstraints : int
{
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag)
{
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

struct TriggerEvent
{
    enum class Kind : int
    {
        Enter = 0,
        Exit = 1,
    };
    Kind kind = Kind::Enter;
    ColliderHandle trigger{};
    ColliderHandle other{};
};

inline constexpr float PhysicsInfinity = std::numeric_limits<float>::infinity();

}  // namespace Engine
