// The run definition dialog of the starts: name, period, steps, temperature and
// the BOD factors, with the period and steps checked before they are taken.

#include "run/run_lifecycle.h"

#include "dialogs/dialog_dates.h"
#include "dialogs/dialog_engine.h"
#include "shell/shell_context.h"

namespace velda::frontend {

namespace {

std::string Caption(const DialogItems& items, std::size_t k, const char* otherwise)
{
    return k < items.size() && !items[k].Prompt.empty() ? items[k].Prompt : otherwise;
}

// What is wrong with the period and steps entered, naming the field; empty when they hold.
std::string RunPeriodProblem(const DialogItems& items, DateTimeSerial start, DateTimeSerial end, double inputStep,
                             double outputStep)
{
    const std::string startField = Caption(items, 1, "Start"), endField = Caption(items, 2, "End");
    if (!(end > start))
        return "'" + endField + "' must be after '" + startField + "'.";
    const std::string inputField = Caption(items, 3, "Input time step");
    if (!(inputStep > 0))
        return "'" + inputField + "' must be above 0 h.";
    if (!(outputStep > 0))
        return "'" + Caption(items, 4, "Output time step") + "' must be above 0 h.";
    if (inputStep > (end - start) * 24.0)
        return "'" + inputField + "' is longer than the run.";
    return {};
}

}  // namespace

bool SIMULATE::ShowRunDialog(const std::string& title, bool lockStart)
{
    if (unattended_)
        return true;  // nobody to ask: the values stand as proposed
    if (shell_.dialogs == nullptr)
        return false;
    DialogItems items;
    if (!shell_.dialogs->ReadDialogItems(dialog_owner::RunDefinition, 0, items) || items.size() < 8)
        return false;
    const bool cod = shell_.state.codModelsInUse;
    items[6].Prompt =
        cod ? "COD removed per unit non-biomass VS removed" : "BOD removed per unit non-biomass VS removed";
    items[7].Prompt = cod ? "COD removed per unit biomass removed" : "BOD removed per unit biomass removed";
    const bool us = shell_.settings().americanUnits;
    if (us)
        items[5].Prompt = "Average sewage temperature (°F)";
    for (DialogItem& item : items)
        item.ItemEnabled = true;
    items[1].ItemEnabled = !lockStart;
    const std::string& format = shell_.state.dateFormat;
    const auto toShown = [us](float c) { return us ? c * 9.0 / 5.0 + 32.0 : static_cast<double>(c); };
    DialogValues values = {DialogValue(run_.Name),
                           DialogValue(FormatDateSerial(run_.StartTime, format)),
                           DialogValue(FormatDateSerial(run_.EndTime, format)),
                           DialogValue(run_.InputTimestep),
                           DialogValue(run_.OutputTimestep),
                           DialogValue(toShown(run_.AmbientTemperature)),
                           DialogValue(run_.BODOfVolatileSolids),
                           DialogValue(run_.BODOfBiomass)};
    DateTimeSerial start = run_.StartTime, end = run_.EndTime;
    for (;;) {
        if (shell_.dialogs->ShowGeneratedDialog(title, items, values, 8, 1, 30260, false, false) == 0)
            return false;
        start = ParseDateText(values[1].text(), format).value_or(run_.StartTime);
        end = ParseDateText(values[2].text(), format).value_or(run_.EndTime);
        const std::string problem = RunPeriodProblem(items, start, end, values[3].number(), values[4].number());
        if (problem.empty())
            break;
        // The dialog again, with what was entered, until the period holds or it is cancelled.
        shell_.errors.ShowWarning("RUN DEFINITION", problem);
    }
    run_.Name = values[0].text();
    run_.StartTime = start;
    run_.EndTime = end;
    run_.InputTimestep = values[3].number();
    run_.OutputTimestep = values[4].number();
    const double t = values[5].number();
    run_.AmbientTemperature = static_cast<float>(us ? (t - 32.0) * 5.0 / 9.0 : t);
    run_.BODOfVolatileSolids = static_cast<float>(values[6].number());
    run_.BODOfBiomass = static_cast<float>(values[7].number());
    run_.RecomputeTimesteps();
    return true;
}

}  // namespace velda::frontend
