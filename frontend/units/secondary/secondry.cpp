// The final settling tank module: its model list, defaults, new and copied
// units, linked calibration and results files.

#include "units/secondary/secondry.h"

#include "shell/program_state.h"
#include "shell/velda_error.h"
#include "units/named_values.h"
#include "units/results_lines.h"
#include "units/secondary/secondry_tables.h"
#include "works/works_results_files.h"

namespace velda::frontend {

namespace {

struct ModelEntry {
    std::int16_t model;
    const char* label;
};

constexpr ModelEntry Models[] = {
    {2, "SSED1"},  {3, "SSED2"},  {6, "SSED5"},  {10, "Generic"}, {11, "Version 3"}, {12, "COST 682"},
    {13, "ASAL1"}, {14, "ASAL2"}, {15, "ASAL3"}, {16, "ASAL5"},   {17, "ASM1"},      {18, "ASM2d"},
    {19, "ASM2w"}, {20, "ASM3"},  {30, "AOX"},   {31, "Industrial (metal adsorption)"},
};

// Which layer values a model's state holds, for the numbered outputs.
}  // namespace

std::string SecondaryModelName(std::int16_t model)
{
    for (const ModelEntry& entry : Models)
        if (entry.model == model)
            return entry.label;
    return {};
}

std::int16_t SecondaryModelOfLabel(const std::string& label)
{
    for (const ModelEntry& entry : Models)
        if (SameTextIgnoringCase(entry.label, label))
            return entry.model;
    return 2;
}

bool IsSecondaryModel(std::int16_t model) { return !SecondaryModelName(model).empty(); }

SECONDRY::SECONDRY(UnitServices services, SecondaryHooks hooks)
    : TableUnitModule<SECONDRYRecord>(services, SecondaryTables(services.state)), hooks_(std::move(hooks))
{
}

bool SECONDRY::OffersOwn(UnitRole role) const
{
    switch (role) {
    case UnitRole::MarkDeleted:
    case UnitRole::ModelName:
    case UnitRole::NewUnit:
    case UnitRole::RegisterProcesses:
    case UnitRole::PackOperation:
    case UnitRole::UnpackResults:
    case UnitRole::CheckConnections:
    case UnitRole::GetParameter:
    case UnitRole::GetNamedValue:
    case UnitRole::SetParameter:
    case UnitRole::SetParameterText:
    case UnitRole::SetNamedValue:
    case UnitRole::EditStaticData:
    case UnitRole::EditCalibSwg:
    case UnitRole::EditCalibUnit:
    case UnitRole::EditReporting:
    case UnitRole::ShowConnections:
    case UnitRole::OpenResultsFiles:
    case UnitRole::WriteResultsLine:
        return true;
    default:
        return false;
    }
}

bool SECONDRY::SetDefaults(SECONDRYRecord& unit)
{
    SecondaryTankOperationRow first;
    first.RASRatio = 1.0f;
    unit.operation.ResetTo(first);
    for (int layer = 1; layer <= SECONDRYRecord::MaxLayers; ++layer) {
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            SettlerLayerState& l = unit.layers.At(layer, slot);
            for (float* value : {&l.SolBOD, &l.SolNH3, &l.SolNO3, &l.SolPO4, &l.SolO2, &l.XBOD, &l.XPO4, &l.MLSS,
                                 &l.NonSettlSolids, &l.VHets, &l.NVHets, &l.VAuto, &l.NVAuto})
                *value = 0;
        }
    }
    unit.CalibSwgDefault = FlagTrue;
    unit.CalibUnitDefault = FlagTrue;
    unit.Report = ProcessResultsOption();
    unit.calibration = SettlingCalibration{};
    unit.WastageCntrlPG = 0.01f;
    unit.WastageCntrlIT = 24;
    return true;
}

MessageNumber SECONDRY::ReadUnits(WorksId works)
{
    const MessageNumber result = TableUnitModule<SECONDRYRecord>::ReadUnits(works);
    if (result == 0 && UnitCount() > 0 && !dialogsLoaded_)
        dialogsLoaded_ = LoadDialogs();
    return result;
}

bool SECONDRY::NewUnit(WorksId, UnitId& id, std::string& name, UnitId source)
{
    if (!dialogsLoaded_)
        dialogsLoaded_ = LoadDialogs();
    const UnitId free = Units().FreeUnitID();
    SECONDRYRecord unit;
    bool made = false;
    if (free != 0) {
        if (source >= 1) {
            if (const SECONDRYRecord* copied = Units().Find(source)) {
                unit = *copied;
                unit.ID = free;
                unit.Name = "Secondary " + std::to_string(free);
                made = true;
            }
        } else {
            // The values that the New dialog proposes.
            unit.ID = free;
            unit.Deleted = FlagFalse;
            unit.Name = "Secondary sedimentation tank " + std::to_string(free);
            unit.Model = 2;
            unit.NumberOfStages = 8;
            unit.RecycleRateOrRatio = 0;
            unit.WastageMethod = 1;
            // A works with oxidation ditches but no activated-sludge tanks proposes ditch 1.
            const bool ditchOnly = hooks_.unitCount(500) == 0 && hooks_.unitCount(600) != 0;
            unit.AerationTankID = 1;
            unit.ASorOX = ditchOnly ? 1 : 0;
            unit.AerationStage = 1;
            const ProgramState* state = Services().state;
            if (source == 0 && state != nullptr && state->editNewProcess && !staticItems_.empty()) {
                DialogItems items = staticItems_;
                if (items.size() >= 3)
                    items[2].UpperLimit = SECONDRYRecord::MaxLayers;
                DialogValues values = StaticDataValues(unit);
                if (hooks_.showDialog("New secondary sedimentation tank", items, values, 7, 1, 700,
                                      hooks_.runFinished()) == 0)
                    return false;  // cancelled: no unit and no message
                TakeStaticData(unit, values);
            }
            made = SetDefaults(unit);
        }
    }
    if (!made) {
        ShowMessage(Tables().messages.createUnit);
        return false;
    }
    Units().Append(unit);
    hooks_.setCurrentProcess(unit.Model, unit.NumberOfStages);
    id = unit.ID;
    name = unit.Name;
    return true;
}

void SECONDRY::CopyCalibrationFromMaster(SECONDRYRecord& unit)
{
    const UnitId master = hooks_.masterOf(unit.ID);
    if (master <= 0)
        return;
    if (const SECONDRYRecord* from = Units().Find(master))
        unit.calibration = from->calibration;
}

void SECONDRY::CopyCalibrationToMaster(const SECONDRYRecord& unit)
{
    const UnitId master = hooks_.masterOf(unit.ID);
    if (master <= 0)
        return;
    if (SECONDRYRecord* to = Units().Find(master))
        to->calibration = unit.calibration;
}

std::string SECONDRY::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    const auto worksCode = ThreeDigitCode(works);
    const auto runCode = RunCode(run);
    const auto unitCode = ThreeDigitCode(unit);
    if (!worksCode || !runCode || !unitCode)
        return {};
    return *worksCode + *runCode + *unitCode + "." + ResultFileCode(SecondaryTankType);
}

void SECONDRY::OpenResultsFiles()
{
    const ProgramState* state = Services().state;
    for (SECONDRYRecord& unit : Units()) {
        unit.ResultsFileNumber = 0;
        if (unit.IsDeleted() || unit.Report == 0 || state == nullptr)
            continue;
        const std::string name = ResultFileName(state->currentWorksId, state->currentRunId, unit.ID);
        if (!name.empty())
            unit.ResultsFileNumber = hooks_.openResultsFile(name);
    }
}

MessageNumber SECONDRY::WriteResultsLine(int slot)
{
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    const double hours = hooks_.elapsedHours();
    for (const SECONDRYRecord& unit : Units()) {
        if (unit.ResultsFileNumber <= 0)
            continue;
        std::ostream* out = hooks_.resultsFile(unit.ResultsFileNumber);
        if (out == nullptr) {
            ShowMessage(error_numbers::BadFileNameOrNumber);
            return error_numbers::BadFileNameOrNumber;
        }
        for (int layer = 1; layer <= unit.NumberOfStages && layer <= SECONDRYRecord::MaxLayers; ++layer)
            *out << ResultsLineText(unit, layer, block, hours);
        out->flush();
        if (!*out) {
            ShowMessage(error_numbers::DiskFull);
            return error_numbers::DiskFull;
        }
    }
    return 0;
}

std::string SECONDRY::ResultsLineText(const SECONDRYRecord& unit, int layer, int slot, double elapsedHours) const
{
    const SettlerLayerState& l = unit.layers.At(layer, slot);
    ResultsLine line;
    line.Double(elapsedHours).Integer(layer);
    auto singles = [&line](std::initializer_list<float> values) {
        for (float value : values)
            line.Single(value);
    };
    auto comps = [&line, &l](int last) {
        for (int n = 1; n <= last; ++n)
            line.Single(l.Comp[static_cast<std::size_t>(n - 1)]);
    };
    const std::int16_t m = unit.Model;
    switch (m) {
    case 2: case 3: case 6: case 13: case 14: case 15: case 16:
        singles({l.SolBOD, l.SolNH3, l.SolNO3, l.SolPO4, l.SolO2, l.XBOD, l.XPO4, l.MLSS, l.NonSettlSolids, l.VHets,
                 l.NVHets, l.VAuto, l.NVAuto});
        if (m == 15)
            line.Single(l.Temperature);
        break;
    case 10: case 11: case 12: case 30: case 31:
        singles({l.SolVFA, l.SolBOD, l.SolCOD, l.XBOD, l.XCOD, l.VolSol, l.NonVolSol, l.SolNH3, l.SolNO3, l.SolOrgN,
                 l.PartOrgN, l.SolPO4, l.SolO2, l.PolyP1, l.PolyP2, l.PHB1, l.PHB2, l.VAuto, l.NVAuto, l.VHets,
                 l.NVHets, l.XVIP, l.XNVP});
        comps(m == 11 ? 21 : m == 30 ? 34 : m == 31 ? 41 : 0);
        line.Single(l.Temperature);
        break;
    case 17: comps(14); line.Single(l.Temperature); break;
    case 18: case 19: comps(18); line.Single(l.Temperature); break;
    case 20: comps(15); line.Single(l.Temperature); break;
    default: break;
    }
    return line.Text();
}

}  // namespace velda::frontend
