// SBR's slices for the engine, its pre-run check and what it reads back: the
// layers emptied above the liquid and the height of the sludge blanket.

#include "shell/numeric.h"
#include "units/batch/batch.h"

#include <cmath>

namespace velda::frontend {

namespace {

// What the phases of a cycle add up to (h).
double CycleLength(const SbrProcessCalibration& p)
{
    return static_cast<double>(p.Idle) + p.AnoxicFill + p.AerobicFill + p.React + p.Settle + p.Decant + p.WasteTime;
}

}  // namespace

MessageNumber SBR::UnitProblem(const SBRRecord& unit) const
{
    if (!(unit.MaxVolume > 0) || !(unit.MinVolume < unit.MaxVolume))
        return 11065;
    if (!(unit.Area > 0))
        return 11068;
    for (LinkId link : unit.LinkIDs)
        if (link == NoLink)
            return 11069;
    // What the tank model cannot run is refused here, with the module's own message.
    if (unit.NumberOfStages < 1 || unit.NumberOfStages > SBRRecord::MaxLayers || unit.Waste < 1 ||
        unit.Waste > unit.NumberOfStages)
        return 11067;
    if (!(CycleLength(unit.process) > 0))
        return 11066;
    if (unit.process.DOControl < 0 || unit.process.DOControl > 6)
        return 11073;
    return 0;
}

float* SBR::CellExtra(SBRRecord& unit, int cell, int slot, int k) const
{
    // The controller's integral is the tank's, carried with layer 1; the engine keeps the other layers' own.
    return cell == 1 && k == 1 ? &unit.volume[static_cast<std::size_t>(slot)].DOError : nullptr;
}

std::vector<double> SBR::Parameters(SBRRecord& unit) const
{
    const BatchSewageCalibration& s = unit.sewage;
    std::vector<double> p = {static_cast<double>(unit.NumberOfStages),
                             unit.Area,
                             unit.MaxVolume,
                             unit.MinVolume,
                             static_cast<double>(unit.process.Growth - 1),
                             unit.process.UpflowRatio,
                             s.V0,
                             s.Vmax,
                             s.b1,
                             s.b2,
                             s.NonSett,
                             s.Hindered};
    for (int i = 0; i < BatchKineticCount(unit.Model); ++i)
        p.push_back(s.Kinetics[static_cast<std::size_t>(i)]);
    return p;
}

std::vector<double> SBR::Operation(const SBRRecord& unit, const EnginePass& pass) const
{
    static const SbrOperationRow reset = [] {
        OperationSchedule<SbrOperationRow> schedule;
        schedule.ResetTo(SbrOperationRow{});
        return schedule.rows.front();
    }();
    const SbrOperationRow& row = InForce(unit.operation, pass, reset);
    const SbrProcessCalibration& c = unit.process;
    std::vector<double> u(28, 0.0);
    auto at = [&u](int position) -> double& { return u[static_cast<std::size_t>(position - 1)]; };
    int position = 1;
    for (float time : {c.PhaseTime, c.Idle, c.AnoxicFill, c.AerobicFill, c.React, c.Settle, c.Decant, c.WasteTime})
        at(position++) = SingleToDouble(time);
    at(9) = c.DOControl;
    switch (c.DOControl) {
    case 1: at(10) = row.MaxKLA; break;
    case 2:
        at(10) = row.MaxKLA;
        at(11) = row.MinKLA;
        at(14) = row.DOOn;
        at(15) = row.DOOff;
        break;
    case 3:
        at(10) = row.MaxKLA;
        at(11) = row.MinKLA;
        at(12) = c.Gain;
        at(14) = row.DOSetpoint;
        break;
    case 4:
        at(10) = row.MaxKLA;
        at(11) = row.MinKLA;
        at(12) = c.Gain;
        at(13) = c.IntegralTime;
        at(14) = row.DOSetpoint;
        break;
    case 5:
        at(10) = row.MaxKLA;
        at(11) = row.MinKLA;
        at(12) = row.NO3On;
        at(13) = row.NO3Off;
        break;
    case 6:
        at(10) = row.MaxKLA;
        at(11) = row.KLA1;
        at(12) = row.KLA2;
        at(13) = row.MinKLA;
        at(14) = row.DOOn1;
        at(15) = row.DOOn2;
        at(16) = row.DOOn3;
        break;
    default: break;
    }
    at(17) = row.AnoxicKLa;
    at(18) = row.AerobicKLa;
    at(19) = row.DecantFlow1;
    at(20) = row.WasteFlow1;
    at(21) = row.DecantFlow2;
    at(22) = row.WasteFlow2;
    at(23) = unit.Waste;
    at(24) = c.CalculateSaturationDO == 1 ? -1.0 : static_cast<double>(c.SaturationDO);
    at(25) = row.CMetal;
    at(26) = row.QMetal;
    at(27) = row.StartMetal;
    at(28) = row.StopMetal;
    return u;
}

MessageNumber SBR::AfterUnpack(SBRRecord& unit, std::span<const double> outputs)
{
    unit.KLa = static_cast<float>(outputs[0]);
    unit.OxygenDissolved = static_cast<float>(outputs[1]);
    unit.RespirationRate = static_cast<float>(outputs[2]);
    const int n = unit.NumberOfStages;
    const float volume = unit.volume[EndSlot].Volume;
    // The layers above the top wetted one hold no liquid.
    const int top = BatchSurfaceLayer(n, volume, unit.MaxVolume);
    for (int layer = 1; layer < top; ++layer)
        unit.layers.At(layer, EndSlot).Comp.fill(0);
    // The blanket's top is the first layer up from the bottom with less than 30 % of the bottom's solids.
    const std::size_t x = static_cast<std::size_t>(BatchSolidsComponent(unit.Model) - 1);
    const float bottom = unit.layers.At(n, EndSlot).Comp[x];
    int clear = 0;
    for (int j = n; j >= top && j >= 1; --j)
        if (unit.layers.At(j, EndSlot).Comp[x] < 0.3f * bottom) {
            clear = j;
            break;
        }
    unit.SludgeBlanketHeight = clear != 0 && clear != top
                                   ? static_cast<float>(static_cast<double>(n - clear) / n * unit.MaxVolume / unit.Area)
                                   : volume / unit.Area;
    return 0;
}

std::vector<std::pair<float, UsUnit>> SBR::CellResults(const SBRRecord& unit, int) const
{
    return {{unit.KLa, UsUnit::None},
            {unit.OxygenDissolved, UsUnit::Mass},
            {unit.RespirationRate, UsUnit::None},
            {unit.SludgeBlanketHeight, UsUnit::Length}};
}

std::vector<std::string> SBR::ExtraHeadings(bool us) const { return BatchCommonHeadings(us); }

}  // namespace velda::frontend
