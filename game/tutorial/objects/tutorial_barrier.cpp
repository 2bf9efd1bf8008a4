/*
 * Drives the gate through one animator bool, which is also its only record of being open; without
 * an animator it stays closed and both calls do nothing.
 */
#include "game/tutorial/objects/tutorial_barrier.h"

#include "engine/anim/animator.h"

namespace Ostrik::Tutorial
{

void TutorialBarrier::Open()
{
    if (_animator != nullptr)
        _animator->SetBool(IsOpenParameter, true);
}

void TutorialBarrier::Close()
{
    if (_animator != nullptr)
        _animator->SetBool(IsOpenParameter, false);
}

bool TutorialBarrier::IsOpen() const
{
    return _animator != nullptr && _animator->GetBool(IsOpenParameter);
}

}  // namespace Ostrik::Tutorial
