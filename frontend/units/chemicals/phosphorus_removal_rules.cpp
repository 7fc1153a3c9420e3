// The chemical phosphorus-removal tank's own rules: the run defaults, the
// pre-run check, the coupling values and the results line without a stage.

#include "units/chemicals/phosphorus_removal.h"

#include "units/framework/field_findings.h"
#include "shell/velda_error.h"
#include "units/framework/results_line_writer.h"

#include <algorithm>

namespace velda::frontend {

namespace {

using R = PRemovalRecord;

const FieldRules<R>& PRemovalRules()
{
    static const FieldRules<R> rules{
        "Chemical phosphorus removal tank",
        [](const R& u) { return !u.IsDeleted(); },
        {{premoval_message::UnknownModel, "Model", [](const R& u) { return PRemovalStates(u.Model) == 0; },
          [](const R& u) { return " is " + std::to_string(u.Model) + ", neither IAWQ #2 (1) nor Equilibrium (2)."; }},
         {premoval_message::ZeroVolume,
          "Volume",
          [](const R& u) { return !(u.Volume > 0); },
          {&R::Volume, UsUnit::Volume, "m³"}},
         {premoval_message::LinkMissing,
          "",
          [](const R& u) {
              return std::any_of(u.LinkIDs.begin(), u.LinkIDs.end(), [](LinkId l) { return l == NoLink; });
          },
          {}}}};
    return rules;
}

bool Stopped(const std::string& status) { return SameTextIgnoringCase(status, "FAULT"); }

}  // namespace

// One dosing row of zeros at 0 h, both state sets cleared, the calibration defaults.
bool ChemicalPRemoval::Defaults(R& u) const
{
    u.operation.ResetTo(PRemovalRow{});
    u.state = {};
    u.CalibrationDefault = FlagTrue;
    u.calib = PRemovalCalibration{};
    u.Report = ProcessResultsOption();
    return true;
}

MessageNumber ChemicalPRemoval::Check() const { return PRemovalRules().Verdict(Units()); }

std::string ChemicalPRemoval::CheckFindingPlace(MessageNumber number) const
{
    return PRemovalRules().PlaceOf(Units(), number, UsUnits());
}

// The set-point as its value; the pump's status: START, STOP and AUTO while it
// has no fault, RESET and FAULT always; other texts change nothing.
bool ChemicalPRemoval::SetCoupling(R& u, std::string_view name, std::string& text, bool read)
{
    if (SameTextIgnoringCase(name, "DOSE-SETPOINT")) {
        if (read)
            text = ShortestText(u.DoseSetpoint);
        else
            u.DoseSetpoint = LeadingSingle(text);
        return true;
    }
    if (!SameTextIgnoringCase(name, "PUMP-STATUS"))
        return false;
    if (read) {
        text = u.PumpStatus.empty() ? std::string("AUTO") : u.PumpStatus;
        return true;
    }
    if (SameTextIgnoringCase(text, "RESET"))
        u.PumpStatus = "AUTO";
    else if (SameTextIgnoringCase(text, "FAULT"))
        u.PumpStatus = "FAULT";
    else if (!Stopped(u.PumpStatus)) {
        // The states the pump reports command it as START and STOP do.
        if (SameTextIgnoringCase(text, "START") || SameTextIgnoringCase(text, "RUNNING"))
            u.PumpStatus = "RUNNING";
        else if (SameTextIgnoringCase(text, "STOP") || SameTextIgnoringCase(text, "STOPPED"))
            u.PumpStatus = "STOPPED";
        else if (SameTextIgnoringCase(text, "AUTO"))
            u.PumpStatus = "AUTO";
    }
    return true;
}

std::string ChemicalPRemoval::GetNamedValue(UnitId id, std::int16_t, std::string_view name)
{
    R* unit = Units().Find(id);
    std::string text;
    if (unit == nullptr || !SetCoupling(*unit, name, text, true))
        return {};
    return text;
}

MessageNumber ChemicalPRemoval::WriteResultsLine(int)
{
    return WriteUnitLines(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); },
        [&](R& u, ResultsLine& line) {
            const PRemovalState& s = u.state[EndSlot];
            const int states = PRemovalStates(u.Model);
            for (int i = 0; i < states; ++i)
                line.Single(i == 0 ? static_cast<float>(ToDisplay(UsUnit::Temperature, s.Comp[0], UsUnits()))
                                   : s.Comp[static_cast<std::size_t>(i)]);
        });
}

}  // namespace velda::frontend
