#pragma once
// The helpers that the role files of AerationModule share: stage, recycle and
// layout lookups of a unit, and its engine slices as references into the record.

#include "units/activated_sludge/aeration_module.h"
#include "units/activated_sludge/aeration_engine.h"
#include "units/activated_sludge/aeration_results.h"
#include "units/activated_sludge/aeration_tables.h"
#include "units/framework/engine_arrays.h"
#include "units/activated_sludge/initial_components.h"

#include "works/industry.h"
#include "shell/unit_conversions.h"
#include "shell/program_state.h"
#include "units/framework/named_values.h"
#include "works/works_results_files.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cmath>

namespace velda::frontend {

namespace aeration_detail {

// (stages + 1) / 2 taken as a real and rounded half to even, as the stage fields store it.
inline std::int16_t MiddleStage(int stages)
{
    return static_cast<std::int16_t>(std::nearbyint((static_cast<double>(stages) + 1.0) / 2.0));
}

inline bool SameText(std::string_view a, std::string_view b, bool ignoringCase)
{
    return ignoringCase ? SameTextIgnoringCase(a, b) : a == b;
}

// The item's allowable values 1..count as texts.
inline int AllowableCount(const DialogItems& items, std::size_t item)
{
    return item >= 1 && item <= items.size() ? items[item - 1].NumberOfAllowableValues : 0;
}

// The layout of a unit's model, when the module's catalogue offers the model.
template <class Record>
std::optional<AerationLayout> LayoutOf(const AerationKind& kind, const Record& unit)
{
    const ModelEntry* entry = FindModel(kind.models, unit.Model);
    if (entry == nullptr)
        return std::nullopt;
    return AerationLayoutOf(unit.Model);
}

template <class Record>
int StagesOf(const Record& unit)
{
    return std::clamp<int>(unit.NumberOfStages, 1, MaxAerationStages);
}

template <class Record>
int RecyclesOf(const AerationKind& kind, const Record& unit)
{
    return kind.ditch ? 0 : std::clamp<int>(unit.NumberOfMLSSRecycles, 0, static_cast<int>(Record::RecycleSlots));
}

// The state slice of a slot in the engine's order, as references into the record.
template <class Record>
std::vector<float*> LaneStates(Record& unit, int slot, const AerationLayout& layout)
{
    using Extra = AerationLayout::OwnExtra;
    std::vector<float*> values;
    const std::size_t s = static_cast<std::size_t>(slot);
    if (layout.HasTemperature())
        values.push_back(&unit.Temperature[s]);
    for (int stage = 1; stage <= StagesOf(unit); ++stage) {
        auto& b = unit.StageState.At(stage, slot);
        if (layout.family == AerationFamily::Own) {
            for (float* v : {&b.BOD, &b.NH3, &b.NO3, &b.O2, &b.PO4, &b.XVIA, &b.XNVA, &b.XVIH, &b.XNVH, &b.MLSS})
                values.push_back(v);
            if (layout.ownExtra == Extra::XBOD)
                values.push_back(&b.XBOD);
            else if (layout.ownExtra == Extra::XPO4)
                values.push_back(&b.XPO4);
        } else {
            // A record with fewer components than the model never reaches here: the
            // catalogues offer each module only the models its records hold.
            for (int c : layout.components)
                values.push_back(&b.Comp.at(static_cast<std::size_t>(c - 1)));
        }
        values.push_back(&b.DOError);
    }
    values.push_back(&unit.IntegralWastageError[s]);
    return values;
}

// The output slice of a slot: KLa, oxygen transferred, then the further outputs, N each.
template <class Record>
std::vector<float*> LaneOutputs(Record& unit, int slot, const AerationLayout& layout)
{
    std::vector<float*> values;
    const int n = StagesOf(unit);
    for (int block = 0; block < layout.outputBlocks; ++block)
        for (int stage = 1; stage <= n; ++stage) {
            auto& b = unit.StageState.At(stage, slot);
            const std::size_t aux = static_cast<std::size_t>(block - 2);
            values.push_back(block == 0                        ? &b.KLa
                             : block == 1                      ? &b.OxygenDemand
                             : aux < b.AuxiliaryOutputs.size() ? &b.AuxiliaryOutputs[aux]
                                                               : &b.AuxiliaryOutputs[0]);
        }
    return values;
}

// The blower factor of a run as an automation server: half the number of the
// first tank's blowers that run (an empty status counts as running).
template <class Record>
double BlowerFactor(const AerationKind& kind, const Record* first, const ProgramState* state)
{
    if (!PlainTank(kind) || state == nullptr || !state->automationServer || first == nullptr)
        return 1.0;
    int running = 0;
    for (const std::string& status : first->BlowerStatus)
        if (status.empty() || SameTextIgnoringCase(status, "RUNNING"))
            ++running;
    return running / 2.0;
}

// The stage grid's values in the grid's order: the own model's seven, or the full grid's
// twenty-one. The full grid's items 4 (the control law) and 19 (the controlled stage)
// are no reals of the stage and stand as nullptr.
inline std::vector<float StageData::*> StageGridReals(bool own)
{
    using S = StageData;
    if (own)
        return {&S::FractionalVolumeOfStage,
                &S::FractionOfFeedToStage,
                &S::FractionOfRASToStage,
                &S::MinimumKLaOfStage,
                &S::MaximumKLaOfStage,
                &S::DOSetPoint,
                nullptr};
    return {&S::FractionalVolumeOfStage,
            &S::FractionOfFeedToStage,
            &S::FractionOfRASToStage,
            nullptr,
            &S::MinimumKLaOfStage,
            &S::KLA1,
            &S::KLA2,
            &S::MaximumKLaOfStage,
            &S::DOSetPoint,
            &S::NO3on,
            &S::NO3off,
            &S::DOon,
            &S::DOoff,
            &S::DO1,
            &S::DO2,
            &S::DO3,
            &S::TimeOn,
            &S::CycleTime,
            nullptr,
            &S::Gain,
            &S::IntegralTime};
}

}  // namespace aeration_detail

}  // namespace velda::frontend
