// The rules that are the partner-model settling tank's own: its defaults, the
// calibration shared with a master unit, the pre-run check, the operation grid
// with the controller's columns, the availability of the plug-in, the deletes,
// the results lines and the stage values by code.

#include "units/secondary/vesksed.h"

#include "units/framework/field_findings.h"
#include "shell/program_state.h"
#include "units/framework/unit_registry.h"
#include "units/framework/flow_element.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <ostream>

namespace velda::frontend {

namespace {

constexpr MessageNumber AreaNotPositive = 12538;
constexpr MessageNumber VolumeNotPositive = 12539;
constexpr MessageNumber StreamNotSet = 12540;

using R = VESKSEDRecord;
using Row = VeskOperationRow;

const FieldRules<R>& PartnerFieldRules()
{
    static const FieldRules<R> rules{
        "VESKSED tank",
        [](const R& u) { return !u.IsDeleted(); },
        {{AreaNotPositive, "Surface area", [](const R& u) { return u.Area <= 0; }, {&R::Area, UsUnit::Area, "m2"}},
         {VolumeNotPositive, "Volume", [](const R& u) { return u.Volume <= 0; }, {&R::Volume, UsUnit::Volume, "m³"}},
         {StreamNotSet,
          "",
          [](const R& u) {
              for (LinkId link : u.LinkIDs)
                  if (link == NoLink)
                      return true;
              return false;
          },
          {}}}};
    return rules;
}

void CopyCalibration(const R& from, R& to)
{
    to.sewage = from.sewage;
    to.process = from.process;
}

}  // namespace

bool VESKSED::Defaults(VESKSEDRecord& unit) const
{
    unit.operation.ResetTo(Row{});
    const float ambient = Services().ambientTemperature();
    for (int stage = 1; stage <= R::MaxStages; ++stage)
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            VeskStageState& s = unit.stages.At(stage, slot);
            s = VeskStageState{};
            s.Temperature = ambient;
        }
    unit.ExtraState[StartSlot] = 0;
    unit.CalibSwgDefault = FlagTrue;
    unit.Report = ProcessResultsOption();
    unit.sewage = VeskSewageCalibration{};
    // AE and BAS stay as they are (0 for a new unit).
    const float ae = unit.process.AE;
    const float bas = unit.process.BAS;
    unit.CalibUnitDefault = FlagTrue;
    unit.process = VeskProcessCalibration{};
    unit.process.AE = ae;
    unit.process.BAS = bas;
    return true;
}

MessageNumber VESKSED::Check() const { return PartnerFieldRules().Verdict(Units()); }

std::string VESKSED::CheckFindingPlace(MessageNumber number) const
{
    return PartnerFieldRules().PlaceOf(Units(), number, UsUnits());
}

void VESKSED::PullMasterCalibration(VESKSEDRecord& unit) { PullFromMaster(unit, CopyCalibration); }

void VESKSED::PushMasterCalibration(const VESKSEDRecord& unit) { PushToMaster(unit, CopyCalibration); }

int VESKSED::EditOperationGrid(VESKSEDRecord& unit)
{
    ScheduleGrid<Row> grid;
    grid.items = Items(PartnerSettlerType, 10);
    grid.values = {&Row::SludgePercTs, &Row::Turbidity, &Row::Conductivity, &Row::Dose, &Row::DoseRate, &Row::Setpoint};
    if (grid.items.size() < grid.values.size() + 1)
        return 0;
    grid.items.resize(grid.values.size() + 1);
    // The dose column in use follows the controller mode; the others are locked.
    const std::int16_t control = unit.process.Control;
    grid.items[4].ItemEnabled = control == 1;
    grid.items[5].ItemEnabled = control == 0;
    grid.items[6].ItemEnabled = control > 1;
    grid.capacity = R::OperationRows;
    grid.help = 4110;
    grid.blanks = {5, 0, 0, 0, 0, 0};
    return EditSchedule(unit.operation, grid, Services(), [this](MessageNumber n) { return ShowMessage(n); });
}

bool VESKSED::PluginAvailable() const
{
    try {
        if (plugin_ == nullptr || !plugin_->Usable())
            return false;
        return TableExists(Services().worksDatabase(), "VESKSEDTank");
    } catch (const std::exception&) {
        return false;
    }
}

void VESKSED::DeleteWorksData(WorksId works)
{
    if (TableExists(Services().worksDatabase(), "VESKSEDTank"))
        DeclaredUnitModule<VESKSEDRecord, VeskStageState>::DeleteWorksData(works);
}

void VESKSED::DeleteRunData(WorksId works, RunId run)
{
    if (TableExists(Services().worksDatabase(), "VESKSEDTank"))
        DeclaredUnitModule<VESKSEDRecord, VeskStageState>::DeleteRunData(works, run);
}

MessageNumber VESKSED::WriteResultsLine(int slot)
{
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    bool hoursRead = false;
    double hours = 0;
    for (VESKSEDRecord& unit : Units()) {
        if (unit.ResultsFileNumber <= 0 || unit.IsDeleted() || unit.Model != 1)
            continue;
        if (!hoursRead) {
            hours = Services().elapsedHours();
            hoursRead = true;
        }
        std::ostream* out = Services().resultsFile(unit.ResultsFileNumber);
        if (out == nullptr) {
            ShowMessage(error_numbers::BadFileNameOrNumber);
            return error_numbers::BadFileNameOrNumber;
        }
        const int stages = std::clamp<int>(unit.NumberOfStages, 0, R::MaxStages);
        for (int stage = 1; stage <= stages; ++stage) {
            const VeskStageState& s = unit.stages.At(stage, block);
            ResultsLine line(NumberForm::ListOutput);
            line.Double(hours).Integer(stage);
            for (float value : s.Values)
                line.Single(value);
            line.Single(static_cast<float>(ToDisplay(UsUnit::Temperature, s.Temperature, UsUnits())));
            *out << line.Text();
        }
        out->flush();
        if (!*out)
            return error_numbers::DiskFull;  // the run names the file and why
    }
    return 0;
}

std::shared_ptr<PartnerPlugin> ProgramPartnerPlugin()
{
    static const std::shared_ptr<PartnerPlugin> plugin = [] {
        std::error_code ec;
        const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
        return std::make_shared<PartnerPlugin>(ec ? std::vector<std::filesystem::path>{}
                                                  : PluginSearchFolders(executable));
    }();
    return plugin;
}

bool PartnerSettlerOffered(const UnitModuleRegistry& registry)
{
    const auto* module = dynamic_cast<const VESKSED*>(registry.Find("VESKSED"));
    return module != nullptr && module->PluginAvailable();
}

double PartnerStageValue(const VESKSEDRecord& unit, std::int16_t stage, int code)
{
    if (unit.Model != 1 || stage < 1 || stage > R::MaxStages)
        return 0;
    const VeskStageState& s = unit.stages.At(stage, EndSlot);
    auto v = [&s](std::initializer_list<int> numbers) {
        double sum = 0;
        for (int n : numbers)
            sum += static_cast<double>(s.Values[static_cast<std::size_t>(n - 1)]);
        return sum;
    };
    switch (code) {
    case 1: return v({1, 2});
    case 2: return v({1, 2, 4, 45});
    case 3: return v({6, 7, 47, 48});
    case 4: return v({8});
    case 5: return v({9});
    case 6: return v({12});
    case 7: return v({1, 2, 3});
    case 8: return v({1, 2, 3, 4, 5, 45, 46});
    // Kjeldahl nitrogen: ammonia, organic and biomass nitrogen; nitrate (value 9) is no part of it.
    case 9: return v({8, 10, 39, 40, 49, 70});
    default: return 0;
    }
}

}  // namespace velda::frontend
