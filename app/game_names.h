#pragma once

namespace Ostrik
{
class IGameLoopBaseState;
enum class ErrorMessageType : int;
}  // namespace Ostrik

namespace Ostrik::App
{

// The state's type name, "none" for no state.
const char* StateName(const IGameLoopBaseState* state);
const char* ErrorTypeName(ErrorMessageType type);

}  // namespace Ostrik::App
