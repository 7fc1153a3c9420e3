// The thermophilic aerobic digester's exchange with the engine: its slices in
// passes 1 and 3, its results line and window, and its parameters by number.

#include "units/digestion/tad_digester.h"

#include "shell/unit_conversions.h"
#include "shell/program_state.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/unit_results_view.h"
#include "works/unit_result_file.h"

#include <cmath>

namespace velda::frontend {

namespace {
using R = TADRecord;
using S = TadStateSet;
namespace msg = tad_message;
namespace e = tad_element;
const bool kSi = false;
}  // namespace

std::string TadStatusText(int status)
{
    // The engine's numbering: 0 neither feeding nor drawing, 1 drawing down, 2 filling.
    switch (status) {
    case 0: return "No feed/discharge";
    case 1: return "Currently discharging";
    case 2: return "Currently feeding";
    default: return "Not relevant";
    }
}

std::string TAD::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(msg::Type, works, run, unit);
}

bool TAD::OffersOwn(UnitRole role) const
{
    if (role == UnitRole::GetNamedValue || role == UnitRole::SetNamedValue)
        return false;
    return role == UnitRole::GetParameter || role == UnitRole::SetParameter || role == UnitRole::SetParameterText ||
           DeclaredUnitModule::OffersOwn(role);
}

MessageNumber TAD::Check() const
{
    MessageNumber result = 0;
    for (const R& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (u.SurfaceArea <= 0)
            result = msg::ZeroArea;
        else if (u.Volume <= 0)
            result = msg::ZeroVolume;
        else if (u.LinkIDs[tad_link::Inlet] == NoLink || u.LinkIDs[tad_link::Outlet] == NoLink)
            result = msg::MissingStream;
    }
    return result;
}

MessageNumber TAD::RegisterProcesses(EnginePass& pass)
{
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        PullFromMaster(u, [](const R& from, R& to) {
            to.sewage = from.sewage;
            to.process = from.process;
        });
        if (u.Model != 1)
            return msg::UnknownModel;
        const S& s = u.state[static_cast<std::size_t>(pass.stateSet == EndSlot ? EndSlot : StartSlot)];
        std::vector<double> states(s.v.begin(), s.v.begin() + 20);
        std::vector<double> outputs(s.v.begin() + 21, s.v.end());
        outputs.push_back(s.At(e::HoldingTankFlowOut));
        const TadSewage& w = u.sewage;
        const std::vector<double> parameters = {w.GrowthPreExpFactor,
                                                w.GrowthArrheniusTemp,
                                                w.EnzymeDecayPreExpFactor,
                                                w.EnzymeDecayArrheniusTemp,
                                                w.DeathRatePreExpFactor,
                                                w.DeathRateArrheniusTemp,
                                                w.HalfRateConstant,
                                                w.BiomassYield,
                                                w.CO2ToO2Ratio,
                                                w.TADFraction,
                                                u.SurfaceArea,
                                                w.HeatOfReaction,
                                                u.Volume};
        const std::array<LinkId, 1> inlet = {u.LinkIDs[tad_link::Inlet]};
        const std::array<LinkId, 1> outlet = {u.LinkIDs[tad_link::Outlet]};
        if (MessageNumber status =
                RegisterUnit(pass, u.ID, msg::Type, inlet, outlet, msg::Type + 1, parameters, states, outputs))
            return status;
    }
    return 0;
}

MessageNumber TAD::UnpackResults(EnginePass& pass)
{
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (u.Model != 1)
            return msg::UnknownModel;
        S& s = u.state[EndSlot];
        const std::span<const double> states = pass.ResultsOf(u.ID, msg::Type).states.Take(20);
        for (int n = 1; n <= 20; ++n)
            s.At(n) = static_cast<float>(states[static_cast<std::size_t>(n - 1)]);
        const std::span<const double> outputs = pass.ResultsOf(u.ID, msg::Type).outputs.Take(22);
        for (int n = 22; n <= 42; ++n)
            s.At(n) = static_cast<float>(outputs[static_cast<std::size_t>(n - 22)]);
        s.At(e::HoldingTankFlowOut) = static_cast<float>(outputs[21]);
        s.At(e::FeedDischargeStatus) = std::floor(s.At(e::FeedDischargeStatus));
    }
    return 0;
}

std::vector<std::string> TAD::ResultTitles(std::int16_t feedMethod) const
{
    const bool us = UsUnits();
    auto pick = [us](const char* si, const char* usText) { return std::string(us ? usText : si); };
    std::vector<std::string> titles = {pick("Volume (m³)", "Volume (gal)"),
                                       "BOD (mg/l)",
                                       "Volatile solids (mg/l)",
                                       "Non-volatile solids (mg/l)",
                                       "Biomass (mg/l)",
                                       "Ammonia (mg/l)",
                                       "Nitrate (mg/l)",
                                       "Phosphate (mg/l)",
                                       "Oxygen (mg/l)",
                                       pick("Temperature (°C)", "Temperature (°F)")};
    if (feedMethod == 2) {
        titles.push_back(pick("Holding tank volume (m³)", "Holding tank volume (gal)"));
        for (const char* t :
             {"BOD", "volatile solids", "non-volatile solids", "biomass", "ammonia", "nitrate", "phosphate", "oxygen"})
            titles.push_back(std::string("Holding tank ") + t + " (mg/l)");
        titles.push_back(pick("Holding tank temperature (°C)", "Holding tank temperature (°F)"));
        titles.push_back(pick("Holding tank flow out (m³/h)", "Holding tank flow out (MGD)"));
    }
    const std::vector<std::string> gas = {"Inlet gas humidity",
                                          "Outlet gas humidity",
                                          pick("Water evaporated (kg/h)", "Water evaporated (lb/h)"),
                                          pick("Oxygen dissolved (kg/h)", "Oxygen dissolved (lb/h)"),
                                          pick("Dry gas flow, inlet (kg/h)", "Dry gas flow, inlet (lb/h)"),
                                          pick("Mechanical heat (kW)", "Mechanical heat (hp)"),
                                          pick("Pump power delivered (kW)", "Pump power delivered (hp)"),
                                          pick("Storage volume required (m³)", "Storage volume required (gal)"),
                                          "Feed/discharge status",
                                          "Time since 55 °C reached (h)",
                                          "Mass fraction O2 in",
                                          "Mass fraction N2 in",
                                          "Mass fraction CO2 in",
                                          "Mass fraction H2O in",
                                          "Mass fraction O2 out",
                                          "Mass fraction N2 out",
                                          "Mass fraction CO2 out",
                                          "Mass fraction H2O out",
                                          pick("Wet gas flow in (kg/h)", "Wet gas flow in (lb/h)"),
                                          pick("Wet gas flow out (kg/h)", "Wet gas flow out (lb/h)"),
                                          "Time since last feed (h)"};
    titles.insert(titles.end(), gas.begin(), gas.end());
    return titles;
}

std::vector<std::string> TAD::ResultItems(const R& unit) const
{
    const bool us = UsUnits();
    const S& s = unit.state[EndSlot];
    std::vector<std::string> items;
    auto add = [&items, &us](float value, UsUnit u) {
        items.push_back(SingleText(static_cast<float>(ToDisplayUnits(u, value, us)), NumberForm::General));
    };
    add(s.At(1), UsUnit::Volume);
    for (int n = 2; n <= 9; ++n)
        add(s.At(n), UsUnit::None);
    add(s.At(10), UsUnit::Temperature);
    if (unit.process.FeedMethod == 2) {
        add(s.At(11), UsUnit::Volume);
        for (int n = 12; n <= 19; ++n)
            add(s.At(n), UsUnit::None);
        add(s.At(20), UsUnit::Temperature);
        add(s.At(21), UsUnit::Flow);
    }
    const std::array<UsUnit, 21> gas = {
        UsUnit::None,   UsUnit::None, UsUnit::Mass, UsUnit::Mass, UsUnit::Mass, UsUnit::Power, UsUnit::Power,
        UsUnit::Volume, UsUnit::None, UsUnit::None, UsUnit::None, UsUnit::None, UsUnit::None,  UsUnit::None,
        UsUnit::None,   UsUnit::None, UsUnit::None, UsUnit::None, UsUnit::Mass, UsUnit::Mass,  UsUnit::None};
    for (int n = 22; n <= 42; ++n) {
        if (n == e::FeedDischargeStatus)
            items.push_back("\"" + TadStatusText(static_cast<int>(s.At(n))) + "\"");
        else
            add(s.At(n), gas[static_cast<std::size_t>(n - 22)]);
    }
    return items;
}

MessageNumber TAD::WriteResultsLine(int)
{
    return WriteUnitLines(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); },
        [&](R& u, ResultsLine& line) {
            for (const std::string& item : ResultItems(u))
                line.Item(item);
        });
}

MessageNumber TAD::ShowResults(UnitId id)
{
    const R* u = Units().Find(id);
    if (u == nullptr)
        return 0;
    UnitResultsView view =
        UnitResultsViewOf(Services(), msg::Type, u->Name, [&](WorksId w, RunId r) { return ResultFileName(w, r, id); });
    view.stages = 1;
    view.columnNames = ResultTitles(u->process.FeedMethod);
    for (const std::string& title : view.columnNames)
        view.formats.push_back(title == "Feed/discharge status" ? "$" : "0.0");
    return Services().showResults(view);
}

ParameterValue TAD::GetParameter(UnitId id, std::int16_t, std::int16_t number)
{
    const R* u = Units().Find(id);
    if (u == nullptr)
        return std::string();
    const S& s = u->state[EndSlot];
    const bool us = UsUnits();
    double value = 0;
    switch (number) {
    case 1: value = ToDisplayUnits(UsUnit::Volume, s.At(e::Volume), us); break;
    case 2: value = s.At(e::Bod); break;
    case 3: value = s.At(e::VSolids); break;
    case 4: value = s.At(e::VSolids) + s.At(e::NVSolids); break;
    case 5: value = s.At(e::NH3); break;
    case 6: value = ToDisplayUnits(UsUnit::Temperature, s.At(e::Temperature), us); break;
    default: break;
    }
    return ShortestText(static_cast<float>(value));
}

bool TAD::StoreParameter(R& u, std::int16_t number, float value)
{
    const Conversions c(Services().usUnits != nullptr ? *Services().usUnits : kSi);
    TadOperationRow* first = u.operation.rows.empty() ? nullptr : &u.operation.rows.front();
    switch (number) {
    case 1: u.process.PumpPower = c.HorsepowerToKilowatts(value); return true;
    case 2: u.process.UValue = c.HeatTransferCoefficientToSI(value); return true;
    case 3: u.process.OxygenTransferEff = value; return true;
    case 4:
        if (first != nullptr)
            first->AirFlowRate = c.CubicFeetPerSecondToCubicMetresPerHour(value);
        return true;
    case 5:
        if (first != nullptr)
            first->InletPumpingRate = c.MillionGallonsPerDayToCubicMetresPerHour(value);
        return true;
    case 6:
        if (first != nullptr)
            first->OutletPumpingRate = c.MillionGallonsPerDayToCubicMetresPerHour(value);
        return true;
    case 7:
        if (first != nullptr)
            first->FeedInterval = value;
        return true;
    default: return false;
    }
}

void TAD::SetParameter(UnitId id, std::int16_t, std::int16_t number, float value)
{
    R* u = Units().Find(id);
    if (u == nullptr)
        return;
    u->ProcessCalibrationIsDefault = FlagFalse;
    StoreParameter(*u, number, value);
    // A linked unit gives its blocks to the master, whose blocks the next registration packs.
    PushToMaster(*u, [](const R& from, R& to) {
        to.sewage = from.sewage;
        to.process = from.process;
    });
}

void TAD::SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text, bool read)
{
    if (read) {
        // The value the number sets, as it is shown.
        const R* u = Units().Find(id);
        if (u == nullptr)
            return;
        const Conversions c(Services().usUnits != nullptr ? *Services().usUnits : kSi);
        const TadOperationRow* first = u->operation.rows.empty() ? nullptr : &u->operation.rows.front();
        float value = 0;
        switch (number) {
        case 1: value = c.KilowattsToHorsepower(u->process.PumpPower); break;
        case 2: value = c.HeatTransferCoefficientToUS(u->process.UValue); break;
        case 3: value = u->process.OxygenTransferEff; break;
        case 4: value = first != nullptr ? c.CubicMetresPerHourToCubicFeetPerSecond(first->AirFlowRate) : 0; break;
        case 5:
            value = first != nullptr ? c.CubicMetresPerHourToMillionGallonsPerDay(first->InletPumpingRate) : 0;
            break;
        case 6:
            value = first != nullptr ? c.CubicMetresPerHourToMillionGallonsPerDay(first->OutletPumpingRate) : 0;
            break;
        case 7: value = first != nullptr ? first->FeedInterval : 0; break;
        default: return;
        }
        text = ShortestText(value);
        return;
    }
    // As the number setter: the master too, so that the value reaches the engine.
    SetParameter(id, stage, number, LeadingSingle(text));
}

}  // namespace velda::frontend
