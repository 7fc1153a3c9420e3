// CASS's slices for the engine, its pre-run check and what it reads back: the
// stage results, the layers emptied above the liquid and the sludge blanket.

#include "units/batch/batch.h"

#include <cmath>

namespace velda::frontend {

namespace {

// The stage (from 1) of a zone: the mixed stages' own, then V zones a stage.
int StageOfZone(const CASSRecord& unit, int zone)
{
    const int mixed = unit.NumberOfMStages;
    const int layers = std::max<int>(1, unit.NumberOfVStages);
    return zone <= mixed ? zone : mixed + (zone - mixed - 1) / layers + 1;
}

const CassDistributionRow& StageRow(const CASSRecord& unit, int stage)
{
    return unit.distribution.at(static_cast<std::size_t>(stage - 1));
}

}  // namespace

int CASS::Cells(const CASSRecord& unit) const
{
    return BatchZoneCount(unit.NumberOfStages, unit.NumberOfMStages, unit.NumberOfVStages);
}

MessageNumber CASS::UnitProblem(const CASSRecord& unit) const
{
    const int stages = unit.NumberOfStages;
    if (unit.Waste > stages || unit.Waste < 1)
        return 12021;
    if (unit.NumberOfMStages > stages)
        return 12022;
    if (!(unit.MaxVolume > 0) || !(unit.MinVolume < unit.MaxVolume))
        return 12025;
    if (!(unit.Area > 0))
        return 12028;
    for (LinkId link : unit.LinkIDs)
        if (link == NoLink)
            return 12029;
    // What the tank model cannot run is refused here, with the module's own message.
    const CassProcessCalibration& c = unit.process;
    if (!(c.CycleTime > 0) && !(std::min(c.SettleStart, c.DecantStart) > 0))
        return 12026;
    for (int stage = 1; stage <= stages && stage <= CASSRecord::MaxStages; ++stage) {
        const CassDistributionRow& row = StageRow(unit, stage);
        if (row.Controller < 0 || row.Controller > 6)
            return 12027;
        if (!(row.VolumeFraction > 0))
            return 12023;
    }
    return 0;
}

float* CASS::CellExtra(CASSRecord& unit, int cell, int slot, int) const
{
    return &unit.zones.At(cell, slot).DOError[0];
}

std::vector<double> CASS::Parameters(CASSRecord& unit) const
{
    const BatchSewageCalibration& s = unit.sewage;
    std::vector<double> p = {static_cast<double>(unit.NumberOfStages),
                             static_cast<double>(unit.NumberOfMStages),
                             static_cast<double>(unit.NumberOfVStages),
                             unit.Area,
                             unit.MaxVolume,
                             unit.MinVolume,
                             0.0,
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
    for (int stage = 1; stage <= unit.NumberOfStages; ++stage)
        p.push_back(StageRow(unit, stage).VolumeFraction);
    return p;
}

std::vector<double> CASS::Operation(const CASSRecord& unit, const EnginePass& pass) const
{
    static const CassOperationRow reset = [] {
        OperationSchedule<CassOperationRow> schedule;
        schedule.ResetTo(CassOperationRow{});
        return schedule.rows.front();
    }();
    const CassOperationRow& row = InForce(unit.operation, pass, reset);
    const CassProcessCalibration& c = unit.process;
    const int n = unit.NumberOfStages;
    std::vector<double> u(static_cast<std::size_t>(28 + 9 * n), 0.0);
    auto at = [&u](int position) -> double& { return u.at(static_cast<std::size_t>(position - 1)); };
    int position = 1;
    for (float time :
         {c.CycleTime, c.InflowStart, c.InflowStop, c.AnoxicFillStart, c.AnoxicFillStop, c.AerobicFillStart,
          c.AerobicFillStop, c.SettleStart, c.SettleStop, c.DecantStart, c.DecantStop, c.WasteStart, c.WasteStop})
        at(position++) = time;
    at(15) = unit.Waste;
    at(17) = row.DecantFlow;
    at(18) = row.WasteFlow;
    at(19) = c.CalculateSaturationDO == 1 ? -1.0 : static_cast<double>(c.SaturationDO);
    at(20) = c.PhaseTime;
    auto block = [&at, n](int b, int stage) -> double& { return at(21 + b * n + stage - 1); };
    for (int stage = 1; stage <= n; ++stage) {
        const CassDistributionRow& d = StageRow(unit, stage);
        block(0, stage) = d.Controller;
        if (d.Controller >= 1 && d.Controller <= 5) {
            block(1, stage) = d.MaxKLa;
            block(2, stage) = d.MinKLa;
            block(3, stage) = d.Gain;
            block(4, stage) = d.IntegralTime;
            block(5, stage) = d.Controller == 2 ? d.DOon : d.Controller == 5 ? d.NO3on : d.DOSetPoint;
            block(6, stage) = d.Controller == 5 ? d.NO3off : d.DOoff;
            block(7, stage) = d.DOOn3;
        } else if (d.Controller == 6) {
            // The stepped controller reads block 2 as its lowest KLa (oxygen above
            // DOOn3), block 3 up to DOOn2 and block 4 up to DOOn3: KLA1 drives the
            // highest oxygen band and MinKLa the third, as stored works have run.
            block(1, stage) = d.MaxKLa;
            block(2, stage) = d.KLA1;
            block(3, stage) = d.KLA2;
            block(4, stage) = d.MinKLa;
            block(5, stage) = d.DOOn1;
            block(6, stage) = d.DOOn2;
            block(7, stage) = d.DOOn3;
        }
        block(8, stage) = d.AerobicKLa;
    }
    position = 21 + 9 * n;
    for (double value :
         {static_cast<double>(row.InternalFlow), static_cast<double>(row.SettlingInternalFlow),
          static_cast<double>(row.DecantInternalFlow), static_cast<double>(row.CMetal), static_cast<double>(row.QMetal),
          static_cast<double>(row.StartMetal), static_cast<double>(row.StopMetal), static_cast<double>(row.Stage)})
        at(position++) = value;
    return u;
}

MessageNumber CASS::AfterUnpack(CASSRecord& unit, std::span<const double> outputs)
{
    const int n = unit.NumberOfStages;
    for (int j = 1; j <= n && j <= CASSRecord::MaxStages; ++j) {
        const auto stage = static_cast<std::size_t>(j - 1);
        unit.KLa[stage] = static_cast<float>(outputs[static_cast<std::size_t>(3 + j - 1)]);
        unit.OxygenDissolved[stage] = static_cast<float>(outputs[static_cast<std::size_t>(3 + n + j - 1)]);
        unit.RespirationRate[stage] = static_cast<float>(outputs[static_cast<std::size_t>(3 + 2 * n + j - 1)]);
    }
    const int mixed = unit.NumberOfMStages;
    const int layers = unit.NumberOfVStages;
    const float volume = unit.volume[EndSlot].Volume;
    unit.SludgeBlanketHeight = volume / unit.Area;
    if (mixed >= n || layers < 1)
        return 0;
    // Layers above the top wetted one hold no liquid, in every layered stage.
    const int top = BatchSurfaceLayer(layers, volume, unit.MaxVolume);
    for (int stage = mixed + 1; stage <= n; ++stage)
        for (int layer = 1; layer < top; ++layer)
            unit.zones.At(BatchZoneOf(stage, layer, mixed, layers), EndSlot).Comp.fill(0);
    // The blanket of the last stage: its top is the layer below the first one up
    // from the bottom with less than 30 % of the bottom zone's solids.
    const std::size_t x = static_cast<std::size_t>(BatchSolidsComponent(unit.Model) - 1);
    auto solids = [&](int layer) { return unit.zones.At(BatchZoneOf(n, layer, mixed, layers), EndSlot).Comp[x]; };
    const float bottom = solids(layers);
    for (int j = layers - 1; j >= top && j >= 1; --j)
        if (solids(j) < 0.3f * bottom) {
            const int m = j + 1;
            unit.SludgeBlanketHeight =
                static_cast<float>(static_cast<double>(layers - m) / layers * unit.MaxVolume / unit.Area);
            break;
        }
    return 0;
}

std::vector<std::pair<float, UsUnit>> CASS::CellResults(const CASSRecord& unit, int cell) const
{
    const auto stage = static_cast<std::size_t>(std::clamp(StageOfZone(unit, cell), 1, CASSRecord::MaxStages) - 1);
    return {{unit.KLa[stage], UsUnit::None},
            {unit.OxygenDissolved[stage], UsUnit::Mass},
            {unit.RespirationRate[stage], UsUnit::None},
            {unit.SludgeBlanketHeight, UsUnit::Length}};
}

std::vector<std::string> CASS::ExtraHeadings(bool us) const { return BatchCommonHeadings(us); }

}  // namespace velda::frontend
