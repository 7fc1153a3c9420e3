// The final settling tank by number and by name: the values that calibration,
// the parameter setters and the coupling read and set, the derived SSVI and
// sludge blanket, and the pump and scraper statuses.

#include "units/secondary/secondry.h"

#include "shell/user_interface.h"
#include "units/named_values.h"
#include "units/secondary/settling_curves.h"

#include <charconv>

namespace velda::frontend {

namespace {

// The groups decide what a positive number means in GetParameter. A has no total BOD and numbers
// its solids 2; B and C have total BOD at 2 and solids at 3; C alone goes on to 7, 8 and 9.
enum class OutputGroup { A, B, C };

OutputGroup GroupOf(std::int16_t model)
{
    if (model == 2 || model == 6 || model == 13 || model == 16)
        return OutputGroup::A;
    if (model == 3 || model == 14 || model == 15)
        return OutputGroup::B;
    // A model not named above falls into C, so a new model with an MLSS field has to be added to A
    // or B.
    return OutputGroup::C;
}

// Gives the shortest text that reads back as the same float, in the same form for any locale. The
// separate float version matters: 0.1f prints as 0.1, but widened to double it would print as
// 0.10000000149011612.
std::string ShortestText(float value)
{
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string ShortestText(double value)
{
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The number at the start of a text, whatever the locale; 0 when it holds none.
float LeadingNumber(const std::string& text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars accepts neither leading blanks nor a plus sign, so both are passed over first. "
    // +3.5 m" gives 3.5, "3,5" gives 3, and a word such as "RESET" gives 0, as does a number too
    // large for a float.
    while (begin != end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    if (begin != end && *begin == '+')
        ++begin;
    float value = 0;
    if (std::from_chars(begin, end, value).ec != std::errc())
        return 0;
    return value;
}

}  // namespace

// For choices 1 and 5 the velocity is the leading value and the SSVI is worked out from it, so the
// stored SSVI is not used. For the others the stored SSVI is returned.
double SECONDRY::CurrentSSVI(const SECONDRYRecord& unit) const
{
    const SettlingCalibration& c = unit.calibration;
    if (c.SSVIChoice == 1 || c.SSVIChoice == 5)
        return SSVIOfVelocity(c.VesilindVelocity);
    return c.SSVI;
}

// Collects the total solids of the layers from 1 upwards, as the last results left them, and
// leaves the search for the blanket to BlanketHeightOf. The models with an MLSS field use it; the
// others add volatile and non-volatile solids.
double SECONDRY::BlanketHeight(const SECONDRYRecord& unit) const
{
    std::vector<double> solids;
    const bool mlss = unit.Model == 2 || unit.Model == 3 || unit.Model == 6 || (unit.Model >= 13 && unit.Model <= 16);
    for (int layer = 1; layer <= unit.NumberOfStages && layer <= SECONDRYRecord::MaxLayers; ++layer) {
        const SettlerLayerState& l = unit.layers.At(layer, EndSlot);
        solids.push_back(mlss ? l.MLSS : static_cast<double>(l.VolSol) + l.NonVolSol);
    }
    return BlanketHeightOf(solids, unit.Depth);
}

// Negative numbers stand for values of the whole tank and ignore the stage; positive ones are read
// from the layer given by stage. The answer is a string on every path, which GetNamedValue relies
// on, and an unknown unit, stage or number gives an empty one.
ParameterValue SECONDRY::GetParameter(UnitId id, std::int16_t stage, std::int16_t number)
{
    SECONDRYRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return std::string();
    if (number < 0) {
        const SecondaryTankOperationRow& row = unit->operation.RowInForce(hooks_.elapsedHours());
        // The status is worked out from the link's present flow and also stored in the record
        // through the reference, so a reading replaces what was there. A FAULT is kept whatever
        // the flow.
        auto pumpStatus = [this](std::string& status, LinkId link) {
            if (!SameTextIgnoringCase(status, "FAULT"))
                status = hooks_.linkFlow(link) > 0 ? "RUNNING" : "STOPPED";
            return status;
        };
        switch (number) {
        case -1: return ShortestText(CurrentSSVI(*unit));
        case -2: return ShortestText(BlanketHeight(*unit));
        // The depth is measured from the surface: a tank 4 deep with a blanket 1.5 high answers
        // 2.5.
        case -3: return ShortestText(static_cast<double>(unit->Depth) - BlanketHeight(*unit));
        // FAULT-2 is reported as a plain FAULT; the difference matters only to RESET in
        // SetParameterText.
        case -4: return SameTextIgnoringCase(unit->ScraperStatus, "FAULT-2") ? std::string("FAULT") : unit->ScraperStatus;
        case -5: return pumpStatus(unit->RASPumpStatus, unit->LinkIDs[secondary_link::Recycle]);
        case -6: return pumpStatus(unit->SASPumpStatus, unit->LinkIDs[secondary_link::Waste]);
        case -7: return ShortestText(row.RASFlow);
        case -8: return ShortestText(row.WastageFlow);
        case -9: return ShortestText(row.WastagePumpRunTime);
        case -10: return ShortestText(row.WastageInterval);
        case -11: return ShortestText(row.MLSSSetpoint);
        default: return std::string();
        }
    }
    // The test is against MaxLayers and keeps the access below within the layers a record holds;
    // it does not depend on the tank's own number of layers.
    if (stage < 1 || stage > SECONDRYRecord::MaxLayers)
        return std::string();
    const SettlerLayerState& l = unit->layers.At(stage, EndSlot);
    const OutputGroup group = GroupOf(unit->Model);
    // 101 asks for the suspended solids whatever the model, and becomes the number they have in
    // the model's group.
    if (number == 101)
        number = group == OutputGroup::A ? 2 : 3;
    float value = 0;
    if (group == OutputGroup::A) {
        switch (number) {
        case 1: value = l.SolBOD; break;
        case 2: value = l.MLSS; break;
        case 3: value = l.SolNH3; break;
        case 4: value = l.SolNO3; break;
        case 5: value = l.SolPO4; break;
        default: return std::string();
        }
    } else {
        switch (number) {
        case 1: value = l.SolBOD; break;
        case 2: value = l.SolBOD + l.XBOD; break;
        case 3: value = group == OutputGroup::B ? l.MLSS : l.VolSol + l.NonVolSol; break;
        case 4: value = l.SolNH3; break;
        case 5: value = l.SolNO3; break;
        case 6: value = l.SolPO4; break;
        default:
            // Group B ends at 6. The sums from 7 upwards need the COD and organic nitrogen fields,
            // which the slices of group B do not carry.
            if (group == OutputGroup::B)
                return std::string();
            switch (number) {
            case 7: value = l.SolBOD + l.SolCOD; break;
            case 8: value = l.SolBOD + l.SolCOD + l.XBOD + l.XCOD; break;
            case 9: value = l.SolNH3 + l.SolOrgN + l.PartOrgN; break;
            default: return std::string();
            }
        }
    }
    return ShortestText(value);
}

// Turns a name into a number and lets GetParameter answer. An unknown unit or name gives
// NotProvided, but a known name that the model has no value for, such as COD for group B, gives
// GetParameter's empty string.
std::string SECONDRY::GetNamedValue(UnitId id, std::int16_t stage, std::string_view name)
{
    const SECONDRYRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return std::string(NotProvided);
    const bool a = GroupOf(unit->Model) == OutputGroup::A;
    static const NamedValueTable fixed(
        NameCase::Ignored,
        {{{"DISSOLVED_BOD"}, 1},
         {{"SSVI"}, -1},
         {{"BLANKET-HEIGHT", "DEPTH"}, -2},
         {{"BLANKET-DEPTH"}, -3},
         {{"SCRAPER-STATUS"}, -4},
         {{"RAS-PUMP-STATUS"}, -5},
         {{"SAS-PUMP-STATUS"}, -6},
         {{"RAS_FLOW", "RAS FLOW", "RAS-FLOW"}, -7},
         {{"SAS_FLOW", "SAS FLOW", "SAS-FLOW", "WAS FLOW", "WAS_FLOW", "WAS-FLOW", "WASTE_FLOW", "WASTE-FLOW",
           "WASTE FLOW"},
          -8},
         {{"WASTE_RUN"}, -9},
         {{"WASTE_CYCLE"}, -10},
         {{"MLSS_SP"}, -11}});
    // The determinands sit one number lower for the models without particulate BOD.
    static const NamedValueTable byGroup(NameCase::Ignored, {{{"BOD"}, 2},
                                                              {{"SS"}, 3},
                                                              {{"AMMONIA"}, 4},
                                                              {{"NITRATE"}, 5},
                                                              {{"SOLUBLE_P"}, 6},
                                                              {{"DISSOLVED_COD"}, 7},
                                                              {{"COD"}, 8}});
    // The fixed names are tried first and their numbers are used unchanged; the shift below
    // applies only to names found in byGroup.
    std::optional<std::int16_t> number = fixed.NumberOf(name);
    if (!number) {
        number = byGroup.NumberOf(name);
        // For group A, SS moves from 3 to 2 and AMMONIA from 4 to 3. BOD has to be refused before
        // the shift, as it would become 1 and answer with the dissolved BOD.
        if (number && a) {
            if (*number == 2)
                return std::string(NotProvided);
            *number = static_cast<std::int16_t>(*number - 1);
        }
    }
    if (!number)
        return std::string(NotProvided);
    const ParameterValue value = GetParameter(id, stage, *number);
    return std::get<std::string>(value);
}

// The stage is ignored, and the flows and times go to the first schedule row, so the schedule must
// hold at least one row. Numbers outside 1 to 9 set no value.
void SECONDRY::SetParameter(UnitId id, std::int16_t, std::int16_t number, float value)
{
    SECONDRYRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return;
    unit->CalibSwgDefault = FlagFalse;
    SecondaryTankOperationRow& first = unit->operation.rows.front();
    // The numbers of the optimiser's list: "Area", "Depth", "Feed depth", "Return
    // sludge flow", "Return sludge ratio", "Wastage flow", "Wastage pump run time",
    // "Wastage cycle time", "MLSS setpoint"; each sets what its name says.
    switch (number) {
    case 1: unit->Area = value; break;
    case 2: unit->Depth = value; break;
    // The feed depth is capped at the depth held at this moment: 5 in a tank 4 deep becomes 4.
    // When both are to change, the depth has to be set first.
    case 3: unit->FeedDepth = value > unit->Depth ? unit->Depth : value; break;
    case 4: first.RASFlow = value; break;
    case 5: first.RASRatio = value; break;
    case 6: first.WastageFlow = value; break;
    case 7: first.WastagePumpRunTime = value; break;
    case 8: first.WastageInterval = value; break;
    case 9: first.MLSSSetpoint = value; break;
    default: break;
    }
}

// With read set, the value is written into text; otherwise text is parsed and stored. The numbers
// are this method's own and differ from those of SetParameter, where 1 is the area and not the
// return flow. The schedule must hold at least one row.
void SECONDRY::SetParameterText(UnitId id, std::int16_t, std::int16_t number, std::string& text, bool read)
{
    SECONDRYRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return;
    unit->CalibSwgDefault = FlagFalse;
    SettlingCalibration& c = unit->calibration;
    SecondaryTankOperationRow& first = unit->operation.rows.front();
    // A status that was never set is reported as running.
    auto running = [](const std::string& status) { return status.empty() ? std::string("RUNNING") : status; };

    if (read) {
        switch (number) {
        case 1: text = ShortestText(first.RASFlow); break;
        case 2: text = ShortestText(first.RASRatio); break;
        case 3: text = ShortestText(first.WastageFlow); break;
        case 4: text = ShortestText(first.WastagePumpRunTime); break;
        case 5: text = ShortestText(first.MLSSSetpoint); break;
        case 6: text = ShortestText(c.VesilindVelocity); break;
        case 7: text = ShortestText(c.MaximumVelocity); break;
        case 8: text = ShortestText(c.HinderedParam); break;
        case 9: text = ShortestText(c.DiscreteParam); break;
        case 10: text = ShortestText(c.FlocOnset); break;
        case 11: text = ShortestText(c.NSettlFraction); break;
        case 12: text = ShortestText(c.SSVI); break;
        case 13:
            text = SameTextIgnoringCase(unit->ScraperStatus, "FAULT-2") ? std::string("FAULT")
                                                                       : running(unit->ScraperStatus);
            break;
        case 14: text = running(unit->RASPumpStatus); break;
        case 15: text = running(unit->SASPumpStatus); break;
        case WastageIntervalNumber: text = ShortestText(first.WastageInterval); break;
        default: break;
        }
        return;
    }

    // Parsed for all numbers alike; the status cases 13 to 15 ignore it and use the text itself.
    const float value = LeadingNumber(text);
    const double elapsed = hooks_.elapsedHours();
    switch (number) {
    case 1: {
        // The row in force at the run's time: the row before the first later one.
        auto& rows = unit->operation.rows;
        // With rows at 0, 6 and 12 and an elapsed time of 7, the scan stops at the row for 12 and
        // the flow goes to the row for 6. A later row with hour 0 counts as unused and ends the
        // scan.
        std::size_t i = 1;
        while (i < rows.size() && rows[i].Hours != 0 && rows[i].Hours <= elapsed)
            ++i;
        rows[i - 1].RASFlow = value;
        break;
    }
    case 2: first.RASRatio = value; break;
    case 3: first.WastageFlow = value; break;
    case 4: first.WastagePumpRunTime = value; break;
    case 5: first.MLSSSetpoint = value; break;
    case 6: c.VesilindVelocity = value; break;
    case 7: c.MaximumVelocity = value; break;
    case 8: c.HinderedParam = value; break;
    case 9: c.DiscreteParam = value; break;
    case 10: c.FlocOnset = value; break;
    case 11: c.NSettlFraction = value; break;
    case 12: {
        c.SSVI = value;
        // For these choices the SSVI leads, so the four settling parameters are worked out again
        // from it. For 1 and 5 the velocity leads, as in CurrentSSVI, and the SSVI is merely
        // stored.
        if (c.SSVIChoice == 2 || c.SSVIChoice == 3 || c.SSVIChoice == 4 || c.SSVIChoice == 6) {
            SettlingParameters p{c.VesilindVelocity, c.MaximumVelocity, c.HinderedParam, c.DiscreteParam};
            SettlingFromSVI(c.SSVIChoice, c.SSVI, p, p);
            c.VesilindVelocity = p.velocity;
            c.MaximumVelocity = p.maximumVelocity;
            c.HinderedParam = p.hindered;
            c.DiscreteParam = p.discrete;
        }
        break;
    }
    case 13: {
        std::string& status = unit->ScraperStatus;
        // RESET does not clear a FAULT-2. A text not named here falls to the last branch and sets
        // RUNNING, even from FAULT-2.
        if (SameTextIgnoringCase(text, "RESET")) {
            if (!SameTextIgnoringCase(status, "FAULT-2"))
                status = "RUNNING";
        } else if (SameTextIgnoringCase(text, "STOP")) {
            status = "STOPPED";
        } else if (SameTextIgnoringCase(text, "FAULT")) {
            status = "FAULT";
        } else if (SameTextIgnoringCase(text, "FAULT-2")) {
            status = "FAULT-2";
        } else {
            status = "RUNNING";
        }
        break;
    }
    case 14:
    case 15: {
        std::string& status = number == 14 ? unit->RASPumpStatus : unit->SASPumpStatus;
        // Before the run has started, a pump status is left as it is. During the run a pump in
        // FAULT ignores new statuses until RESET; otherwise the text is stored as given.
        if (elapsed > 0) {
            if (SameTextIgnoringCase(text, "RESET"))
                status = "RUNNING";
            else if (!SameTextIgnoringCase(status, "FAULT"))
                status = text;
        }
        break;
    }
    // Clears both pumps at once, at any time and even from FAULT. PackOperation has no reduction
    // for CLEAR, so the flows are then passed in full.
    case 16:
        unit->RASPumpStatus = "CLEAR";
        unit->SASPumpStatus = "CLEAR";
        break;
    case WastageIntervalNumber: first.WastageInterval = value; break;
    default: break;
    }
    // Hands the change on to the master. Without this, RegisterProcesses would copy the master's
    // old calibration back over it for a linked unit. Reading returns earlier and does not get
    // here.
    CopyCalibrationToMaster(*unit);
}

void SECONDRY::SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float, std::string& text,
                             bool read)
{
    // "WASTE_CYCLE" and "MLSS_SP" set the quantities that the reader answers under these names.
    static const NamedValueTable names(
        NameCase::Ignored,
        {{{"RAS_FLOW", "RAS flow", "RAS-FLOW"}, 1},
         {{"RAS_RATIO"}, 2},
         {{"WASTE_FLOW", "SAS flow", "SAS_FLOW", "SAS-FLOW", "WAS flow", "WAS_FLOW", "WAS-FLOW"}, 3},
         {{"WASTE_RUN"}, 4},
         {{"MLSS_SP"}, 5},
         {{"WASTE_CYCLE"}, WastageIntervalNumber},
         {{"SCRAPER-MOTOR", "SCRAPER-STATUS"}, 13},
         {{"RAS-PUMP-STATUS", "RAS-STATUS"}, 14},
         {{"SAS-PUMP-STATUS", "SAS-STATUS"}, 15},
         {{"CLEAN-RAS"}, 16}});
    // These names are accepted as actions but change nothing in the tank. Reading one answers
    // DONE.
    const bool action = SameTextIgnoringCase(name, "DO-NOTHING") || SameTextIgnoringCase(name, "CLEAN-SCUM-TRAP") ||
                        SameTextIgnoringCase(name, "CLEAN-WEIR");
    if (action) {
        if (read)
            text = "DONE";
        if (SameTextIgnoringCase(name, "CLEAN-WEIR") && Services().ui != nullptr)
        {
            MessageBoxRequest box;
            box.text = "Called CLEAN-WEIR";
            Services().ui->messageBox(box);
        }
        return;
    }
    if (SameTextIgnoringCase(name, "FLOW")) {
        // The names of actions may arrive here as text. They have to be sorted out first, because
        // LeadingNumber would turn them into 0 and stop the wastage.
        for (const char* skipped : {"CLEAN-WEIR", "CLEAN-SCUM-TRAP", "DO-NOTHING", "REPAIR"})
            if (SameTextIgnoringCase(text, skipped))
                return;
        SetParameterText(id, stage, 3, text, read);
        return;
    }
    // An unknown name becomes 0, which no case handles, so it neither fills the text nor sets a
    // value.
    SetParameterText(id, stage, names.NumberOf(name).value_or(0), text, read);
}

}  // namespace velda::frontend
