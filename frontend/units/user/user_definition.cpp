/*
 * Turns the text of a model's definition file into a UserModelDefinition and tests stage totals
 * against it. ReadDefinition calls ParseSection once per section; each call opens the file afresh
 * and scans from the top for its header, so the sections may stand in the file in any order. A
 * section's lines become dialog items, with defaults and marks in parallel vectors that share the
 * item's position. ReadDefinition then settles the number of recycles, which needs two sections.
 * The two Check functions later compare entered stage values with the totals those marks ask for.
 */
#include "units/user/user_definition.h"

#include "shell/file_door.h"
#include "units/user/user_model_lines.h"

#include <cmath>
#include <fstream>
#include <string>

namespace velda::frontend::user_model {
namespace {

// Every line of a section becomes a dialog item: a section longer than any
// dialog can show is refused, so that a long or endless file is not stored
// as a dialog nobody can use.
constexpr int MaxSectionItems = 1000;

// The headers are in capitals because ParseSection looks for them in an upper-cased line. That
// line keeps its blanks, so "[INITIAL CONDITIONS]" matches only with exactly one space between the
// words.
const char* HeaderOf(Section section)
{
    switch (section) {
    case Section::Operation: return "[OPERATION]";
    case Section::InitialConditions: return "[INITIAL CONDITIONS]";
    case Section::KineticsCalibration: return "[KINETICS CALIBRATION]";
    case Section::UnitSpecification: return "[UNIT SPECIFICATION]";
    case Section::Distribution: return "[DISTRIBUTION]";
    case Section::Recycles: return "[RECYCLES]";
    case Section::SwitchingParameters: return "[SWITCHING PARAMETERS]";
    case Section::Stoichiometry: return "[STOICHIOMETRY]";
    case Section::DerivedParameters: return "[DERIVED PARAMETERS]";
    }
    return "";
}

DialogItem FixedInteger(std::string prompt)
{
    DialogItem item;
    item.Prompt = std::move(prompt);
    item.ControlType = "EDITBOX_INTEGER";
    item.Chars = 20;
    return item;
}

// An item of a value section: prompt, limits, three decimals.
DialogItem RealItem(const std::string& line, bool limits)
{
    // The line must already be normalised, or the keys are not found. KeyedValue answers "0" for
    // an absent key, so a line without NAME= gets the prompt "0", and one without MIN= and MAX=
    // gets the limits 0 and 0, which ParseSection later takes as no range to validate.
    DialogItem item;
    item.Chars = 10;
    item.Prompt = KeyedValue(line, "NAME=");
    item.ControlType = "EDITBOX_REAL";
    item.DecimalPlaces = 3;
    if (limits) {
        item.LowerLimit = RealOf(line, "MIN=");
        item.UpperLimit = RealOf(line, "MAX=");
    }
    return item;
}

DialogItems RecycleItems(bool usUnits)
{
    DialogItems items{FixedInteger("From stage"), FixedInteger("To stage"), DialogItem{}};
    items[2].Prompt = usUnits ? "Flow (MGD)" : "Flow (m³/h)";
    items[2].ControlType = "EDITBOX_REAL";
    items[2].Chars = 20;
    items[2].DecimalPlaces = 3;
    return items;
}

// Stores a value at a position counted from 1, growing the vector when needed. Places skipped by
// the growth hold 0 or false, which keeps the vector in step with the items that Place stores
// under the same position.
template <typename T>
void Put(std::vector<T>& values, int position, T value)
{
    if (static_cast<int>(values.size()) < position)
        values.resize(static_cast<std::size_t>(position));
    values[static_cast<std::size_t>(position - 1)] = value;
}

// The counterpart of Put for dialog items: Order receives the position counted from 1, while the
// item lies at position - 1. The item is taken by value so that it can be numbered and then moved
// into place.
void Place(DialogItems& items, int position, DialogItem item)
{
    item.Order = static_cast<std::int16_t>(position);
    if (static_cast<int>(items.size()) < position)
        items.resize(static_cast<std::size_t>(position));
    items[static_cast<std::size_t>(position - 1)] = std::move(item);
}

// The sum of single-precision stage values against its required total, with
// the tolerance of the values' own precision.
bool TotalMatches(const std::vector<float>& values, double required)
{
    // Summing in double keeps the addition from adding error of its own to the float values. The
    // tolerance is relative above 1 and fixed below it: a required 100 allows a deviation of 0.01,
    // a required 1 or 0.5 allows 0.0001. Thus 33.333 in three stages passes for 100, and 33.3 in
    // three stages does not.
    double total = 0;
    for (float v : values)
        total += v;
    return std::fabs(total - required) <= 1e-4 * std::max(1.0, std::fabs(required));
}

}  // namespace

// Replaces one section's part of the definition and leaves the other sections' items alone. The
// file is opened before anything is cleared, so a file that cannot be opened leaves the definition
// as it was; a bad value further down raises the error with the section partly filled.
void ParseSection(const std::filesystem::path& file, Section section, UserModelDefinition& d, bool usUnits)
{
    RegularFileStream in(file, "a user model definition file");
    if (!in)
        throw UserModelFileError("The definition file " + file.string() + " " + in.why());

    DialogItems* items = nullptr;
    int* count = nullptr;
    // Chooses the section's destination and drops its old values, so that a second parse does not
    // keep entries of a longer earlier one. Every selector needs a case here, because items is
    // dereferenced right after the switch. Recycles has no count, hence the null test below.
    switch (section) {
    case Section::Operation:
        items = &d.operationItems, count = &d.operationCount;
        d.operationDefaults.clear(), d.operationStaged.clear(), d.operationSum.clear();
        break;
    case Section::InitialConditions:
        items = &d.stateItems, count = &d.stateCount;
        d.stateDefaults.clear();
        break;
    case Section::KineticsCalibration:
        items = &d.kineticsItems, count = &d.kineticsCount;
        d.kineticValues.clear();
        break;
    case Section::Distribution:
        items = &d.distributionItems, count = &d.distributionCount;
        d.distributionDefaults.clear(), d.distributionSum.clear();
        break;
    case Section::SwitchingParameters:
        items = &d.switchingItems, count = &d.switchingCount;
        d.switchingValues.clear();
        break;
    case Section::Stoichiometry:
        items = &d.stoichiometryItems, count = &d.stoichiometryCount;
        d.stoichiometryValues.clear();
        break;
    case Section::DerivedParameters: items = &d.derivedItems, count = &d.derivedCount; break;
    case Section::UnitSpecification: items = &d.unitSpecItems, count = &d.unitSpecCount; break;
    case Section::Recycles: items = &d.recycleItems; break;
    }
    items->clear();
    if (count)
        *count = 0;
    // The two fixed items and their starting values are set before the header is looked for, so a
    // file without this section still yields one stage, no recycles and a count of 2.
    // ReadDefinition relies on unitSpecValues having these two places.
    if (section == Section::UnitSpecification) {
        d.unitSpecItems = {FixedInteger("Number of stages"), FixedInteger("Number of recycles")};
        d.unitSpecItems[0].Order = 1, d.unitSpecItems[1].Order = 2;
        d.unitSpecCount = 2;
        d.numberOfStages = 1;
        d.numberOfRecycles = 0;
        d.unitSpecValues = {1.0f, 0.0f};
    }
    if (section == Section::Recycles) {
        d.recyclesAllowed = false;
        d.defaultRecycles = 0;
    }

    const std::string header = HeaderOf(section);
    std::string raw;
    bool found = false;
    while (std::getline(in, raw)) {
        // The header may stand anywhere in the line and in any case; the first line that holds it
        // starts the section.
        if (UpperCased(raw).find(header) != std::string::npos) {
            found = true;
            break;
        }
    }
    // An absent section is no error. This return also bypasses the closing loop, so the items set
    // here keep the enabled and validate settings they were created with.
    if (!found) {
        if (section == Section::Recycles)
            d.recycleItems = RecycleItems(usUnits);
        else if (section != Section::UnitSpecification)
            items->assign(1, DialogItem{});  // one empty item, the count stays 0
        return;
    }

    // Unit specification lines are numbered after the two fixed items, so its first line becomes
    // item 3. The limit on items counts those two as well.
    int i = section == Section::UnitSpecification ? 2 : 0;
    while (std::getline(in, raw)) {
        // The next line with a "[" ends the section. The test uses the raw line, before its
        // comment is cut and its blanks are dropped.
        if (raw.find('[') != std::string::npos)
            break;
        const std::string line = NormaliseLine(CutComment(raw));
        if (line.empty())
            continue;
        // The number advances only for lines with content; blank lines and pure comments were
        // passed over above and leave no gap in the positions.
        if (++i > MaxSectionItems)
            throw UserModelFileError("The section " + header + " of the definition file " + file.string() +
                                     " holds more than " + std::to_string(MaxSectionItems) +
                                     " items: a user model's dialog shows no more.");
        switch (section) {
        case Section::Operation: {
            Place(*items, i, RealItem(line, true));
            Put(d.operationDefaults, i, RealOf(line, "DEFAULT="));
            // SUM= is read only for a staged item. An item that is not staged, or that gives no
            // SUM=, stores 0, which CheckStagedSums takes as no required total.
            const bool staged = line.find("STAGED") != std::string::npos;
            Put(d.operationStaged, i, staged);
            Put(d.operationSum, i, staged ? RealOf(line, "SUM=") : 0.0f);
            *count = i;
            break;
        }
        case Section::InitialConditions:
            Place(*items, i, RealItem(line, true));
            Put(d.stateDefaults, i, RealOf(line, "DEFAULT="));
            *count = i;
            break;
        case Section::KineticsCalibration:
            Place(*items, i, RealItem(line, true));
            Put(d.kineticValues, i, RealOf(line, "DEFAULT="));
            *count = i;
            break;
        case Section::SwitchingParameters:
            Place(*items, i, RealItem(line, true));
            Put(d.switchingValues, i, RealOf(line, "DEFAULT="));
            *count = i;
            break;
        case Section::Stoichiometry:
            Place(*items, i, RealItem(line, true));
            Put(d.stoichiometryValues, i, RealOf(line, "DEFAULT="));
            *count = i;
            break;
        case Section::UnitSpecification:
            // This test has to come first, since "DEFAULT=" is also found inside "STAGEDEFAULT=".
            // The line takes a position but does not raise the count. With STAGEDEFAULT=4 as the
            // first line and a parameter as the second, place 3 holds value 0, the parameter is
            // item 4 and the count is 4. With STAGEDEFAULT=4 alone the count stays 2 and the
            // resize at the end removes place 3.
            if (line.find("STAGEDEFAULT=") != std::string::npos) {
                d.numberOfStages = IntegerOf(line, "STAGEDEFAULT=");
                d.unitSpecValues[0] = d.numberOfStages;
                // the line holds a place without a prompt: its value 0 reaches the engine
                // when further items follow
                Place(*items, i, DialogItem{});
                Put(d.unitSpecValues, i, 0.0f);
            } else {
                Place(*items, i, RealItem(line, true));
                Put(d.unitSpecValues, i, RealOf(line, "DEFAULT="));
                *count = i;
            }
            break;
        case Section::Distribution:
            Place(*items, i, RealItem(line, true));
            Put(d.distributionDefaults, i, RealOf(line, "DEFAULT="));
            // SUM= serves only as a mark here: any value other than 0 sets it, and
            // CheckDistributionSums then requires a total of 1, whatever number was written.
            Put(d.distributionSum, i, RealOf(line, "SUM=") != 0.0f);
            *count = i;
            break;
        case Section::Recycles:
            // These lines add no items; they only set the switch and the default number. Each line
            // overwrites the one before, so the last line of the section decides. ENABLED without
            // DEFAULT= allows recycles and starts with 0 of them.
            if (line.find("ENABLED") != std::string::npos) {
                d.recyclesAllowed = true;
                d.defaultRecycles = IntegerOf(line, "DEFAULT=");
            } else {
                d.recyclesAllowed = false;
                d.defaultRecycles = 0;
            }
            break;
        case Section::DerivedParameters:
            Place(*items, i, RealItem(line, false));
            *count = i;
            break;
        }
    }
    if (section == Section::Recycles) {
        d.recycleItems = RecycleItems(usUnits);
    } else if (section == Section::UnitSpecification) {
        // a STAGEDEFAULT line placed last leaves no gap
        d.unitSpecItems.resize(static_cast<std::size_t>(d.unitSpecCount));
        d.unitSpecValues.resize(static_cast<std::size_t>(d.unitSpecCount));
        d.unitSpecValues[0] = d.numberOfStages;
    }
    // Limits are enforced only when they form a real range: MIN=0 with MAX=10 turns validation on,
    // while 0 and 0, as left by absent keys, turns it off. Hidden items keep their settings.
    for (auto& item : *items) {
        if (item.ItemHidden)
            continue;
        item.ItemEnabled = true;
        item.Validate = item.UpperLimit > item.LowerLimit ? 1 : 0;
    }
}

UserModelDefinition ReadDefinition(const std::filesystem::path& file, bool usUnits)
{
    UserModelDefinition d;
    for (Section s : {Section::Distribution, Section::Recycles, Section::Operation, Section::InitialConditions,
                      Section::KineticsCalibration, Section::UnitSpecification, Section::Stoichiometry,
                      Section::SwitchingParameters, Section::DerivedParameters})
        ParseSection(file, s, d, usUnits);
    // This must follow the loop: parsing the unit specification resets the number of recycles and
    // its value to 0, and the default comes from the recycles section. With ENABLED and DEFAULT=2
    // both the number and unitSpecValues[1] become 2.
    d.numberOfRecycles = d.recyclesAllowed ? d.defaultRecycles : std::int16_t{0};
    d.unitSpecValues[1] = d.numberOfRecycles;
    return d;
}

// Stops at the first item that misses its total. Items for which no row of values is passed are
// not tested, but a row that is present and empty totals 0 and so fails against a nonzero sum.
MessageNumber CheckStagedSums(const UserModelDefinition& d, const std::vector<std::vector<float>>& values)
{
    for (int i = 0; i < d.operationCount && i < static_cast<int>(values.size()); ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (d.operationStaged[k] && d.operationSum[k] != 0.0f && !TotalMatches(values[k], d.operationSum[k]))
            return StagedSumFault;
    }
    return 0;
}

// Works as CheckStagedSums does, but the required total is 1 for every marked item: stages of 0.5,
// 0.3 and 0.2 pass, 0.5 and 0.3 alone do not.
MessageNumber CheckDistributionSums(const UserModelDefinition& d, const std::vector<std::vector<float>>& values)
{
    for (int i = 0; i < d.distributionCount && i < static_cast<int>(values.size()); ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (d.distributionSum[k] && !TotalMatches(values[k], 1.0))
            return DistributionSumFault;
    }
    return 0;
}

}  // namespace velda::frontend::user_model
