// The run definition dialog of the starts: name, period, steps, temperature and
// the BOD factors, with the period and steps checked before they are taken.

#include "run/run_lifecycle.h"

#include "dialogs/dialog_dates.h"
#include "dialogs/dialog_engine.h"
#include "shell/message_catalogue.h"
#include "shell/shell_context.h"
#include "units/framework/unit_modules.h"

#include <algorithm>

namespace velda::frontend {

namespace {

// Gives the prompt the user sees on item k, so that a refusal names the field as the dialog does.
// The index is tested before the item is touched; a short list or a blank prompt gives the
// fallback text.
std::string Caption(const DialogItems& items, std::size_t k, const char* otherwise)
{
    return k < items.size() && !items[k].Prompt.empty() ? items[k].Prompt : otherwise;
}

// What is wrong with the period and steps entered, naming the field; empty when they hold.
std::string RunPeriodProblem(const DialogItems& items, DateTimeSerial start, DateTimeSerial end, double inputStep,
                             double outputStep)
{
    const std::string startField = Caption(items, 1, "Start"), endField = Caption(items, 2, "End");
    // Written as a negation so that an end equal to the start is refused along with an earlier
    // one, and so is a value that compares false with everything. The steps below are tested the
    // same way.
    if (!(end > start))
        return "'" + endField + "' must be after '" + startField + "'.";
    const std::string inputField = Caption(items, 3, "Input time step");
    if (!(inputStep > 0))
        return "'" + inputField + "' must be above 0 h.";
    if (!(outputStep > 0))
        return "'" + Caption(items, 4, "Output time step") + "' must be above 0 h.";
    // Date serials count days and the steps are in hours, hence the 24. A run of two days gives 48
    // h: an input step of 48 passes, one of 49 is refused. The output step is not measured against
    // the length.
    if (inputStep > (end - start) * 24.0)
        return "'" + inputField + "' is longer than the run.";
    return {};
}

}  // namespace

bool SIMULATE::ShowRunDialog(const std::string& title, bool lockStart)
{
    // Returns before the start's lock is touched, so an unattended start leaves startLocked_ as
    // the last dialog set it.
    if (unattended_)
        return true;           // nobody to ask: the values stand as proposed
    startLocked_ = lockStart;  // a repeat run's start stays locked until the next cold or warm dialog
    // Accepting the proposed values unedited counts as going ahead; only a cancel makes the
    // callers put the previous run back.
    return RunItemsDialog(title, false) != dialog_result::Cancelled;
}

std::int16_t SIMULATE::RunItemsDialog(const std::string& title, bool readOnly)
{
    if (shell_.dialogs == nullptr)
        return dialog_result::Cancelled;
    DialogItems items;
    // Items 5 to 7 are written by index below and eight values are shown, so a shorter list is
    // treated as a cancel.
    if (!shell_.dialogs->ReadDialogItems(dialog_owner::RunDefinition, 0, items) || items.size() < 8)
        return dialog_result::Cancelled;
    // The prompts follow the works' determinand basis, whatever unit was made or read last.
    shell_.state.codModelsInUse = WorksCodBasis(modules_.registry());
    const bool cod = shell_.state.codModelsInUse;
    // The warm start's dialog alone names the two factors in Swedish, as its users know them.
    if (title == kWarmStartTitle && UpperCase(shell_.settings().language) == "SWEDISH") {
        items[6].Prompt = cod ? "COD-ekvivalent för glödgningsförlust" : "BOD-ekvivalent för glödgningsförlust";
        items[7].Prompt = cod ? "COD-ekvivalent för biomassa" : "BOD-ekvivalent för biomassa";
    } else {
        items[6].Prompt =
            cod ? "COD removed per unit non-biomass VS removed" : "BOD removed per unit non-biomass VS removed";
        items[7].Prompt = cod ? "COD removed per unit biomass removed" : "BOD removed per unit biomass removed";
    }
    const bool us = shell_.settings().americanUnits;
    if (us)
        items[5].Prompt = "Average sewage temperature (°F)";
    for (DialogItem& item : items)
        item.ItemEnabled = true;
    // The lock outlives the start that set it: editing the definition of a repeat run later still
    // finds its start disabled.
    items[1].ItemEnabled = !startLocked_;
    const std::string& format = shell_.state.dateFormat;
    // The run holds Celsius whatever is shown: 15 is displayed as 59 when American units are on,
    // and 59 is turned back into 15 when the values are taken.
    const auto toShown = [us](float c) { return us ? c * 9.0 / 5.0 + 32.0 : static_cast<double>(c); };
    // The position of each value is that of its item, and the same positions are read back after
    // the dialog.
    DialogValues values = {DialogValue(run_.Name),
                           DialogValue(FormatDateSerial(run_.StartTime, format)),
                           DialogValue(FormatDateSerial(run_.EndTime, format)),
                           DialogValue(run_.InputTimestep),
                           DialogValue(run_.OutputTimestep),
                           DialogValue(toShown(run_.AmbientTemperature)),
                           DialogValue(run_.BODOfVolatileSolids),
                           DialogValue(run_.BODOfBiomass)};
    DateTimeSerial start = run_.StartTime, end = run_.EndTime;
    std::int16_t answer = dialog_result::Cancelled;
    for (;;) {
        answer = shell_.dialogs->ShowGeneratedDialog(title, items, values, 8, 1, 30260, false, readOnly);
        // Only changed values need checking. Any other answer leaves here with run_ untouched.
        if (answer != dialog_result::Changed)
            return answer;
        // A date text that does not parse falls back to the run's present date, and the period is
        // then checked with that one.
        start = ParseDateText(values[1].text(), format).value_or(run_.StartTime);
        end = ParseDateText(values[2].text(), format).value_or(run_.EndTime);
        const std::string problem = RunPeriodProblem(items, start, end, values[3].number(), values[4].number());
        if (problem.empty())
            break;
        // The dialog again, with what was entered, until the period holds or it is cancelled.
        shell_.errors.ShowWarning("RUN DEFINITION", problem);
    }
    // Nothing is written to run_ until the whole period has passed, so a cancel after a refused
    // entry leaves no half-taken definition.
    run_.Name = values[0].text();
    run_.StartTime = start;
    run_.EndTime = end;
    run_.InputTimestep = values[3].number();
    run_.OutputTimestep = values[4].number();
    const double t = values[5].number();
    run_.AmbientTemperature = static_cast<float>(us ? (t - 32.0) * 5.0 / 9.0 : t);
    run_.BODOfVolatileSolids = static_cast<float>(values[6].number());
    run_.BODOfBiomass = static_cast<float>(values[7].number());
    // Must follow the new period and steps, as in the starts, which also call it once their run is
    // filled.
    run_.RecomputeTimesteps();
    return answer;
}

bool SIMULATE::EditRunDefinition()
{
    if (run_.ID == 0 || unattended_)
        return false;
    // A finished run's definition can be looked at but not edited. Unlike a start, an edit needs a
    // Changed answer, so closing the dialog unedited does not mark the run as changed.
    if (RunItemsDialog("Run definition", run_.IsFinished()) != dialog_result::Changed)
        return false;
    // The units read the two BOD factors from their clock, not from run_, so the copy there has to
    // be renewed after an edit.
    TakeSolidsRatios();
    ShowRunStatus();
    runChanged_ = true;
    return true;
}

namespace {

// The 0-based position of the first (or last) list value of an item equal to the chosen one; -1 when none is.
int ListPosition(const DialogItem& item, const DialogValue& chosen, bool last)
{
    int found = -1;
    const int count = std::min<int>(item.NumberOfAllowableValues, DialogItem::MaxAllowableValues);
    // The list counts from 1 and the run's codes from 0: a match at entry 8 gives 7. With the same
    // text at entries 2 and 4, the first match gives 1 and the last gives 3.
    for (int k = 1; k <= count; ++k)
        if (item.AllowableValues[k].text() == chosen.text()) {
            found = k - 1;
            if (!last)
                break;
        }
    return found;
}

DialogValue ListValue(const DialogItem& item, int code)
{
    // The reverse of ListPosition: code 7 shows entry 8. A stored code outside the list gives an
    // empty value instead of reading past the entries.
    const int k = code + 1;
    if (k < 1 || k > std::min<int>(item.NumberOfAllowableValues, DialogItem::MaxAllowableValues))
        return DialogValue();
    return item.AllowableValues[k];
}

}  // namespace

bool SIMULATE::EditSolverSettings()
{
    if (run_.ID == 0 || unattended_ || shell_.dialogs == nullptr)
        return false;
    DialogItems items;
    if (!shell_.dialogs->ReadDialogItems(dialog_owner::SolverSettings, 0, items) || items.size() < 8)
        return false;
    DialogValues values = {ListValue(items[0], run_.IntegrationMethod),
                           DialogValue(run_.RelativeTolerance),
                           DialogValue(run_.AbsoluteTolerance),
                           DialogValue(run_.MaxStepLength),
                           DialogValue(run_.MinStepLength),
                           ListValue(items[5], run_.RecycleCalculation),
                           DialogValue(run_.ConvergenceTolerance),
                           DialogValue(run_.NumberOfIterations)};
    if (shell_.dialogs->ShowGeneratedDialog("Run definition", items, values, 8, 1, 30270, false, run_.IsFinished()) !=
        dialog_result::Changed)
        return false;
    // The choice comes back as text and is looked up again. When no entry matches, the stored
    // method stays rather than becoming -1.
    if (const int method = ListPosition(items[0], values[0], false); method >= 0)
        run_.IntegrationMethod = static_cast<std::int16_t>(method);
    run_.RelativeTolerance = static_cast<float>(values[1].number());
    run_.AbsoluteTolerance = static_cast<float>(values[2].number());
    run_.MaxStepLength = static_cast<float>(values[3].number());
    run_.MinStepLength = static_cast<float>(values[4].number());
    // Here the last of several equal entries wins, where the method takes the first.
    if (const int recycle = ListPosition(items[5], values[5], true); recycle >= 0)
        run_.RecycleCalculation = static_cast<std::int16_t>(recycle);
    run_.ConvergenceTolerance = static_cast<float>(values[6].number());
    // The field is a whole number, so a fraction typed here is dropped: 10.7 is stored as 10.
    run_.NumberOfIterations = static_cast<std::int16_t>(values[7].number());
    // No period or step length is edited here, so the timesteps need no recomputing.
    runChanged_ = true;
    return true;
}

void SIMULATE::ShowRunStatus()
{
    if (!shell_.state.runHidden)
        runStatusShown(run_);
}

}  // namespace velda::frontend
