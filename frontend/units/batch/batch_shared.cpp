// The models of the batch reactors, the defaults of a model's layer state and
// calibration block, and the zones of the staged tanks.

#include "units/batch/batch_shared.h"

#include "shell/program_state.h"
#include "units/activated_sludge/as_catalogue.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace velda::frontend {

namespace {

// Answers what depends on a batch model number: its label, its kinetic set and parameter count, a
// layer's start values and the calibration defaults. The table and the switches must list the same
// numbers, since an unlisted one raises no error and falls through to a neutral answer such as
// null, 0 or all-zero components. The zone functions work from stage and layer counts alone and
// number zones from 1, mixed stages first.
constexpr BatchModel Models[] = {
    {1, "Zem BOD"},  {2, "IAWQ #1"},  {3, "IAWQ #2"},  {4, "IAWQ #2A"},
    {5, "IAWQ #2B"}, {6, "IAWQ #2C"}, {7, "IAWQ #2D"}, {20, "IAWQ #3"},
};

KineticSet SetOf(std::int16_t model)
{
    switch (model) {
    case 1: return KineticSet::ASAL3;
    case 2: return KineticSet::IAWQ1;
    case 3:
    case 4:
    case 5:
    case 6: return KineticSet::IAWQ2;
    case 7: return KineticSet::IAWQ2D;
    case 20: return KineticSet::IAWQ3;
    default: return KineticSet::None;
    }
}

}  // namespace

std::span<const BatchModel> BatchModels() { return Models; }

const BatchModel* FindBatchModel(std::int16_t model)
{
    const auto found =
        std::find_if(std::begin(Models), std::end(Models), [model](const BatchModel& m) { return m.model == model; });
    return found == std::end(Models) ? nullptr : found;
}

std::int16_t BatchModelOfLabel(const std::string& label)
{
    for (const BatchModel& m : Models)
        if (label == m.label)
            return m.model;
    return 1;
}

void TakeBatchBasis(ProgramState* state, std::int16_t model)
{
    if (state != nullptr)
        state->codModelsInUse = model != 1;
}

// Bounds the kinetic columns a unit reads and writes, so no count may exceed the 80 values of the
// block. Model 20 uses the IAWQ2Parm columns up to 46; the later ones are bound empty.
int BatchKineticCount(std::int16_t model)
{
    switch (model) {
    case 1: return 30;
    case 2: return 26;
    case 3:
    case 4:
    case 5:
    case 6: return 78;
    case 7: return 80;
    case 20: return 46;
    default: return 0;
    }
}

void DefaultBatchLayer(std::int16_t model, BatchLayer& layer)
{
    layer.Comp.fill(0);
    // Components are numbered from 1 here, so set(6, 1) writes Comp[5].
    auto set = [&layer](int n, float value) { layer.Comp.at(static_cast<std::size_t>(n - 1)) = value; };
    if (model == 1) {
        set(6, 1);
        set(8, 100);
        set(10, 3000);
    } else if (model == 2) {
        set(5, 50);
        set(6, 0.5f);
    } else if (model >= 3 && model <= 7) {
        set(10, 50);
        set(11, 1);
        set(12, 0.1f);
        set(13, 0.1f);
        set(14, 0.5f);
        set(15, 3000);
    } else if (model == 20) {
        set(9, 50);
        set(10, 50);
        set(11, 1);
        set(13, 3000);
    }
}

void DefaultBatchSewage(std::int16_t model, BatchSewageCalibration& sewage)
{
    // Resetting the block would wipe the kinetic values too, so they are carried across it.
    const std::array<float, 80> kinetics = sewage.Kinetics;
    sewage = BatchSewageCalibration{};
    sewage.Kinetics = kinetics;
    // Another model number gets no kinetic set: the values stay as they were.
    if (const KineticSet set = SetOf(model); set != KineticSet::None)
        WriteKineticSet(set, 1, sewage.Kinetics);
}

// With 3 stages, 1 mixed and 8 layers this gives 1 + 2 * 8 = 17.
int BatchZoneCount(int stages, int mixed, int layers) { return mixed + (stages - mixed) * layers; }

// In that same tank stage 1 is zone 1 whatever the layer, stage 2 layer 1 is zone 2, and stage 3
// layer 8 is 1 + 8 + 8 = 17, the last zone.
int BatchZoneOf(int stage, int layer, int mixed, int layers)
{
    return stage <= mixed ? stage : mixed + layers * (stage - mixed - 1) + layer;
}

int BatchSurfaceLayer(int layers, double volume, double maxVolume)
{
    // With 8 layers, a full tank gives 1, a half-full one 5, and an empty one 9, which is cut to
    // 8. maxVolume must be above 0.
    const double top = std::floor(layers - layers * volume / maxVolume + 1);
    return top < 2 ? 1 : top > layers ? layers : static_cast<int>(top);
}

const std::vector<std::string>& batch_detail::OwnKineticNames()
{
    // A name's position is its index in Kinetics, so reordering would attach stored columns to
    // other values; Tref must stay fifth for the sewage dialog.
    static const std::vector<std::string> names = {
        "muH", "ThetaH",   "MuA",         "ThetaA",  "Tref",     "KS",    "KOS",  "KOA",   "KA",       "KNO3",
        "YH",  "YA",       "YNO3",        "O2ToBOD", "bH",       "bHMin", "bA",   "bAMin", "KdH",      "ThetaKdH",
        "KdA", "ThetaKdA", "Maintenance", "KH1",     "ThetaKH1", "KH2",   "EnzH", "EnzA",  "NO3ToBOD", "CellN"};
    return names;
}

}  // namespace velda::frontend
