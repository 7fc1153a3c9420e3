#pragma once
// What the direct and indirect sludge dryers share: a dryer is 1 to 20 stages
// in series, each holding the sludge temperature, the 44 standard stream
// components of the sludge and the temperature of its gas or heating medium.
// The engine takes the stages' sludge values stage by stage and then the gas
// or medium temperatures of all stages; it reports the water evaporated.

#include "shell/unit_conversions.h"
#include "units/framework/declared_unit_module.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velda::frontend {

struct DrierStageState {
    std::array<float, 45> Comp{};  // Comp1 the sludge temperature (degrees C), Comp2 to Comp45 the stream components
    float Temp = 0;                // the gas (direct) or heating-oil (indirect) temperature, degrees C
    float WaterEvaporated = 0;     // the unit's, kg/h, copied for the results line; never stored
};

inline constexpr int DrierMaxStages = 20;
inline constexpr int DrierNewStages = 12;
// More than 20 stages (or none) entered for a dryer.
inline constexpr MessageNumber DrierStagesOutOfRange = 12373;

// A grid row as entered: Hours and the row's values; an empty cell holds nothing.
using DrierGridRow = std::vector<std::optional<float>>;

struct DrierGridOutcome {
    std::vector<std::vector<float>> rows;  // Hours and the values of each kept row
    bool invalidSequence = false;          // a time not after the one before: that row was dropped (32200)
};

// The accepted grid: the first row at 0 hours, later rows without a time or at
// 0 hours or before dropped silently, rows whose times do not increase dropped
// (and told of), an empty value cell of a kept row 0.
DrierGridOutcome AcceptDrierGrid(const std::vector<DrierGridRow>& grid, std::size_t values);

// What the name dialog says of a stage count outside 1 to 20 (the text of 12373); empty when it fits.
std::string DrierStagesProblem(const DialogValues& values);

namespace drier {

using S = DrierStageState;

// The state slice: Comp1 to Comp45 of each stage, then Temp of each stage.
template <class R>
void DeclareStates(ModelDeclaration<R, S>& model)
{
    model.layerStates = Values(&S::Comp, 1, 45);
    model.afterLayers = {Value(&S::Temp)};
}

// The initial grid and the results line: Comp1 and Temp are temperatures, the rest as stored.
template <class R>
void DeclareGrid(ModelDeclaration<R, S>& model, std::int16_t owner)
{
    model.initialGrid = {owner, 20, 0};
    for (const auto& value : Values(&S::Comp, 1, 45))
        model.initialColumns.emplace_back(value, model.initialColumns.empty() ? UsUnit::Temperature : UsUnit::None);
    model.initialColumns.emplace_back(Value(&S::Temp), UsUnit::Temperature);
    model.resultsLine = model.initialColumns;
    model.resultsLine.front().second = UsUnit::None;  // the results line gives the sludge temperature as stored
    model.resultsLine.emplace_back(Value(&S::WaterEvaporated), UsUnit::Mass);
    for (std::int16_t i = 1; i <= 46; ++i)
        model.resultsColumns.push_back({"", {owner, 20, i}});
    model.resultsColumns.push_back({"Water evaporated (kg/h)", {}});
}

// Stage values by number from the current state: 1 the sludge temperature, 2 the total solids.
template <class R>
std::vector<Output<R>> Outputs(std::function<int(const R&)> stages)
{
    auto current = [stages](R& u, std::int16_t stage) -> const S* {
        return stage >= 1 && stage <= stages(u) ? &u.stages.At(stage, EndSlot) : nullptr;
    };
    return {{1,
             {},
             [current](R& u, std::int16_t stage) {
                 const S* s = current(u, stage);
                 return ShortestText(s != nullptr ? s->Comp[0] : 0.0f);
             }},
            {2, {}, [current](R& u, std::int16_t stage) {
                 const S* s = current(u, stage);
                 return ShortestText(s != nullptr ? static_cast<float>(double(s->Comp[6]) + s->Comp[7]) : 0.0f);
             }}};
}

// A value the dialogs show converted by a pair of the program's conversions.
using Conversion = float (Conversions::*)(float) const;
inline float Convert(Conversion conversion, float value, bool usUnits)
{
    const bool flag = usUnits;
    return (Conversions(flag).*conversion)(value);
}
template <class R>
DialogEntry<R> ConvertedEntry(std::function<float&(R&)> access, Conversion toUs, Conversion toSi,
                              std::function<bool()> usUnits)
{
    return {
        [access, toUs, usUnits](R& u, const DialogItems&) { return DialogValue(Convert(toUs, access(u), usUnits())); },
        [access, toSi, usUnits](R& u, const DialogValue& v, const DialogItems&) {
            access(u) = Convert(toSi, static_cast<float>(v.number()), usUnits());
        }};
}
// A value set by number, given in the display units.
template <class R>
Field<R> ConvertedField(std::string name, std::function<float&(R&)> access, Conversion toSi,
                        std::function<bool()> usUnits)
{
    return Held<R>(std::move(name), access).Setter([access, toSi, usUnits](R& u, double v) {
        access(u) = Convert(toSi, static_cast<float>(v), usUnits());
    });
}

// The first operation row of a unit, made when the schedule has none.
template <class Row>
Row& FirstRow(OperationSchedule<Row>& schedule)
{
    if (schedule.rows.empty())
        schedule.ResetTo(Row{});
    return schedule.rows.front();
}

// A record holds 11 operation rows. A stored schedule is numbered from 0 with one row
// per TimeIndex, so a row numbered 11 or more means the run holds more than the unit
// can keep: the read fails with the module's message (the reader keeps the schedule
// the unit was reset to) rather than dropping the later rows unseen.
inline constexpr std::int16_t SludgeScheduleRows = 11;
template <class R, class Row>
std::function<void(R&, Row&, const RowReader&)> RefuseRowsBeyondRecord()
{
    return [](R&, Row& row, const RowReader&) {
        if (row.TimeIndex >= SludgeScheduleRows)
            throw std::length_error("more than " + std::to_string(SludgeScheduleRows) + " operation rows");
    };
}

}  // namespace drier

}  // namespace velda::frontend
