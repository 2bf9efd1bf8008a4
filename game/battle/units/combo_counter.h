#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/rx/disposable.h"

namespace Ostrik
{

class Participant;
class DeathInfo;

// Counts a player's kills of other players that follow each other within three seconds and reports
// the running count after each one.
class ComboCounter : public Engine::Component
{
public:
    static constexpr float _delay = 3.0f;

    Engine::Event<Participant&, int> OnComboKilled;

    void Init(Participant& player);

    int KillsCount() const noexcept { return _killsCount; }

    void OnDestroy() override;

private:
    void OnKill(const DeathInfo& info);

    int _killsCount = 0;
    Engine::RoutineHandle _comboEnd;
    Participant* _player = nullptr;
    Engine::Disposable _killSubscription;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik
