#pragma once
// The two state slots that a unit keeps of every carried state quantity: slot 0
// is the start of the run (edited as initial conditions, stored with
// StartEndRun 0), slot 1 the current state during a run and its end afterwards
// (stored with StartEndRun 1). A warm start reads the source run's slot-1 rows
// into the new run's slot 0.

#include <array>
#include <cstddef>
#include <stdexcept>

namespace velda::frontend {

inline constexpr int StartSlot = 0;
inline constexpr int EndSlot = 1;
inline constexpr int SlotCount = 2;

template <class State>
using StateSlots = std::array<State, SlotCount>;

// Slots of a staged (or layered) unit: stages 1 to MaxStages, each with two slots.
template <class State, int MaxStages>
class StagedStates {
public:
    static constexpr int Stages = MaxStages;

    State& At(int stage, int slot) { return states_.at(Index(stage, slot)); }
    const State& At(int stage, int slot) const { return states_.at(Index(stage, slot)); }

private:
    static std::size_t Index(int stage, int slot)
    {
        if (stage < 1 || stage > MaxStages || slot < StartSlot || slot > EndSlot)
            throw std::out_of_range("stage or state slot out of range");
        return static_cast<std::size_t>((stage - 1) * SlotCount + slot);
    }
    std::array<State, static_cast<std::size_t>(MaxStages* SlotCount)> states_{};
};

}  // namespace velda::frontend
