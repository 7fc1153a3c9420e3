// IDEA's slices for the engine, its pre-run check and what it reads back: the
// level volumes computed before registration, the day's cycles and the eight
// phases' aeration packed each interval, and the water level, the sludge
// blanket and the emptied layers after it.

#include "shell/numeric.h"
#include "units/batch/batch.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend {

namespace {

int StageOfZone(const IDEARecord& unit, int zone)
{
    const int mixed = unit.NumberOfMStages;
    const int layers = std::max<int>(1, unit.NumberOfVStages);
    return zone <= mixed ? zone : mixed + (zone - mixed - 1) / layers + 1;
}

// A cycle the engine runs: one of its fill, settle or decant times above 0.
bool CycleTimed(const IdeaCycleRow& c)
{
    for (float t : {c.FillPhase1, c.FillPhase2, c.Settle1, c.FillPhase3, c.FillPhase4, c.Settle2, c.FillPhase5,
                    c.FillPhase6, c.Settle3, c.FillPhase7, c.FillPhase8, c.Settle4, c.Decant})
        if (t > 0)
            return true;
    return false;
}

}  // namespace

int IDEA::Cells(const IDEARecord& unit) const
{
    return BatchZoneCount(unit.NumberOfStages, unit.NumberOfMStages, unit.NumberOfVStages);
}

int IDEA::OutputLength(const IDEARecord& unit) const { return 8 + 3 * Cells(unit); }

MessageNumber IDEA::UnitProblem(const IDEARecord& unit) const
{
    if (!(unit.TWL > 0) || !(unit.BWL < unit.TWL) || !(unit.SWL <= unit.TWL) || !(unit.SWL > unit.BWL) ||
        !(unit.WeirLength > 0))
        return 12515;
    if (!(unit.BaseLength > 0) || !(unit.BaseWidth > 0))
        return 12518;
    for (LinkId link : unit.LinkIDs)
        if (link == NoLink)
            return 12519;
    // The tank model has values packed for control methods up to 5 only.
    for (int stage = 1; stage <= unit.NumberOfStages && stage <= IDEARecord::MaxStages; ++stage)
        for (std::int16_t method : unit.distribution.at(static_cast<std::size_t>(stage - 1)).Controller)
            if (method < 0 || method > 5)
                return 12511;
    return 0;
}

float* IDEA::CellExtra(IDEARecord& unit, int cell, int slot, int k) const
{
    return &unit.zones.At(cell, slot).DOError.at(static_cast<std::size_t>(k - 1));
}

std::vector<double> IDEA::Parameters(IDEARecord& unit) const
{
    auto volumeAt = [&](float level) {
        return static_cast<float>(
            Services().tankVolume(unit.BaseLength, unit.BaseWidth, unit.SidewallShape, unit.SidewallSlope, level));
    };
    unit.VolumeAtTWL = volumeAt(unit.TWL);
    unit.VolumeAtBWL = volumeAt(unit.BWL);
    unit.VolumeAtSWL = volumeAt(unit.SWL);
    const BatchSewageCalibration& s = unit.sewage;
    std::vector<double> p = {static_cast<double>(unit.NumberOfStages),
                             static_cast<double>(unit.NumberOfMStages),
                             static_cast<double>(unit.NumberOfVStages),
                             static_cast<double>(unit.Waste),
                             static_cast<double>(unit.MLSS),
                             static_cast<double>(unit.MLSSLayer),
                             unit.BaseLength,
                             unit.BaseWidth,
                             unit.VolumeAtTWL,
                             unit.VolumeAtBWL,
                             unit.VolumeAtSWL,
                             unit.WeirLength,
                             unit.SidewallSlope,
                             static_cast<double>(unit.SidewallShape),
                             unit.TWL,
                             unit.BWL,
                             s.V0,
                             s.Vmax,
                             s.b1,
                             s.b2,
                             s.NonSett,
                             s.Hindered};
    for (int i = 0; i < BatchKineticCount(unit.Model); ++i)
        p.push_back(s.Kinetics[static_cast<std::size_t>(i)]);
    for (int stage = 1; stage <= unit.NumberOfStages; ++stage)
        p.push_back(unit.distribution.at(static_cast<std::size_t>(stage - 1)).VolumeFraction);
    return p;
}

std::vector<double> IDEA::Operation(const IDEARecord& unit, const EnginePass& pass) const
{
    static const IdeaOperationRow reset = [] {
        OperationSchedule<IdeaOperationRow> schedule;
        schedule.ResetTo(IdeaOperationRow{});
        return schedule.rows.front();
    }();
    const IdeaOperationRow& row = InForce(unit.operation, pass, reset);
    const int n = unit.NumberOfStages;
    std::vector<double> u;
    u.reserve(static_cast<std::size_t>(318 + 56 * n));
    const IdeaCycleRow& wet = unit.cycles[0];
    u.push_back(row.WasteFlow);
    u.push_back(wet.CalculateSaturationDO == 1 ? -1.0 : static_cast<double>(wet.SaturationDO));
    u.push_back(row.InternalFlow);
    u.push_back(row.SettlingInternalFlow);
    u.push_back(row.DecantInternalFlow);
    u.push_back(row.MLSSFlow);
    int used = 0;
    for (int cycle = 1; cycle < IDEARecord::Cycles; ++cycle)
        used += CycleTimed(unit.cycles[static_cast<std::size_t>(cycle)]) ? 1 : 0;
    u.push_back(used);
    for (int cycle = 0; cycle < IDEARecord::Cycles; ++cycle) {
        const IdeaCycleRow& c = unit.cycles[static_cast<std::size_t>(cycle)];
        if (cycle > 0 && !CycleTimed(c))
            continue;
        for (float value : {c.FillPhase1, c.FillPhase2, c.Settle1, c.FillPhase3, c.FillPhase4, c.Settle2, c.FillPhase5,
                            c.FillPhase6, c.Settle3, c.FillPhase7, c.FillPhase8, c.Settle4, c.Decant, c.DecantWait,
                            c.WasteStart, c.WasteStop, c.UpflowRatio})
            u.push_back(SingleToDouble(value));
        u.push_back(c.Growth);
    }
    // Room is kept for all seventeen cycles; the aeration follows the last written.
    for (int phase = 0; phase < IdeaPhases; ++phase) {
        const auto h = static_cast<std::size_t>(phase);
        auto group = [&](auto value) {
            for (int stage = 1; stage <= n; ++stage)
                u.push_back(value(unit.distribution.at(static_cast<std::size_t>(stage - 1))));
        };
        group([h](const IdeaDistributionRow& d) { return static_cast<double>(d.Controller[h]); });
        group([h](const IdeaDistributionRow& d) { return static_cast<double>(d.MaxKLa[h]); });
        group([h](const IdeaDistributionRow& d) { return static_cast<double>(d.MinKLa[h]); });
        group([h](const IdeaDistributionRow& d) {
            switch (d.Controller[h]) {
            case 1:
            case 3:
            case 4: return static_cast<double>(d.DOSetPoint[h]);
            case 2: return static_cast<double>(d.DOon[h]);
            case 5: return static_cast<double>(d.NO3on[h]);
            default: return 0.0;
            }
        });
        group([h](const IdeaDistributionRow& d) {
            switch (d.Controller[h]) {
            case 1:
            case 2:
            case 3:
            case 4: return static_cast<double>(d.DOoff[h]);
            case 5: return static_cast<double>(d.NO3off[h]);
            default: return 0.0;
            }
        });
        group([h](const IdeaDistributionRow& d) { return static_cast<double>(d.Gain[h]); });
        group([h](const IdeaDistributionRow& d) { return static_cast<double>(d.IntegralTime[h]); });
    }
    for (double value :
         {static_cast<double>(row.CMetal), static_cast<double>(row.QMetal), static_cast<double>(row.StartMetal),
          static_cast<double>(row.StopMetal), static_cast<double>(row.Stage)})
        u.push_back(value);
    u.resize(static_cast<std::size_t>(318 + 56 * n), 0.0);
    return u;
}

MessageNumber IDEA::AfterUnpack(IDEARecord& unit, std::span<const double> outputs)
{
    const int n = unit.NumberOfStages;
    const int zones = Cells(unit);
    for (int j = 1; j <= n && j <= IDEARecord::MaxStages; ++j) {
        unit.KLa[static_cast<std::size_t>(j - 1)] = static_cast<float>(outputs[static_cast<std::size_t>(8 + j - 1)]);
        unit.OxygenDissolved[static_cast<std::size_t>(j - 1)] =
            static_cast<float>(outputs[static_cast<std::size_t>(8 + n + j - 1)]);
    }
    for (int z = 1; z <= zones && z <= IDEARecord::MaxZones; ++z)
        unit.RespirationRate[static_cast<std::size_t>(z - 1)] =
            static_cast<float>(outputs[static_cast<std::size_t>(8 + 2 * n + z - 1)]);

    // A tank whose depth the engine cannot find gives no level and no blanket.
    const double depth = Services().tankDepth(unit.BaseLength, unit.BaseWidth, unit.SidewallShape, unit.SidewallSlope,
                                              unit.volume[EndSlot].Volume);
    if (depth < 0)
        return 12512;
    unit.WaterLevel = static_cast<float>(depth);
    const int mixed = unit.NumberOfMStages;
    const int layers = unit.NumberOfVStages;
    unit.SludgeBlanketHeight = unit.WaterLevel;
    if (mixed >= n || layers < 1)
        return 0;

    const std::size_t x = static_cast<std::size_t>(BatchSolidsComponent(unit.Model) - 1);
    const float threshold = unit.sewage.SludgeCutOff / 100.0f * unit.zones.At(zones, EndSlot).Comp[x];
    int d = 1;
    for (int i = layers - 1; i >= 1; --i)
        if (unit.zones.At(zones - layers + i, EndSlot).Comp[x] < threshold) {
            d = i + 1;
            break;
        }
    if (d != 1)
        unit.SludgeBlanketHeight = unit.TWL * static_cast<float>(layers - d + 1) / static_cast<float>(layers);
    unit.SludgeBlanketHeight = std::min(unit.SludgeBlanketHeight, unit.WaterLevel);

    // The layers above the water hold nothing.
    // A level the engine handed back that is not a number, or beyond the tank, wets every layer
    // rather than overflow the count.
    const float wetted = static_cast<float>(layers) * unit.WaterLevel / unit.TWL;
    const float held =
        std::isfinite(wetted) ? std::clamp(wetted, 0.0f, static_cast<float>(layers)) : static_cast<float>(layers);
    const int dry = layers - static_cast<int>(std::ceil(held));
    for (int stage = mixed + 1; stage <= n; ++stage)
        for (int layer = 1; layer <= dry; ++layer)
            unit.zones.At(BatchZoneOf(stage, layer, mixed, layers), EndSlot).Comp.fill(0);
    return 0;
}

std::vector<std::pair<float, UsUnit>> IDEA::CellResults(const IDEARecord& unit, int cell) const
{
    const auto stage = static_cast<std::size_t>(std::clamp(StageOfZone(unit, cell), 1, IDEARecord::MaxStages) - 1);
    const auto zone = static_cast<std::size_t>(std::clamp(cell, 1, IDEARecord::MaxZones) - 1);
    return {{unit.KLa[stage], UsUnit::None},
            {unit.OxygenDissolved[stage], UsUnit::Mass},
            {unit.RespirationRate[zone], UsUnit::None},
            {unit.SludgeBlanketHeight, UsUnit::Length},
            {unit.WaterLevel, UsUnit::Length}};
}

std::vector<std::string> IDEA::ExtraHeadings(bool us) const
{
    std::vector<std::string> headings = BatchCommonHeadings(us);
    headings.emplace_back(us ? "Water level (ft)" : "Water level (m)");
    return headings;
}

}  // namespace velda::frontend
