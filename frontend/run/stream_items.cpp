/*
 * Builds the captions and item lists that the stream dialogs, graphs and reports show.
 * InitialiseStreamItems is the entry point: Swedish and Chinese are handed to their own builders,
 * while English first makes the name tables and then the lists that read them. The rainfall and
 * gas variants are mostly cut from the head of a finished list and given new captions, so the
 * order of entries in the base list matters. All results go into the caller's StreamItems, and the
 * settings are only read.
 */
#include "run/stream_items.h"

#include "dialogs/stream_items_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace velda::frontend {

namespace {

// The order fixes which gas value each row stands for: GasCaptions puts flow and temperature in
// front, so the nitrogen fraction becomes row 3 and hydrogen row 10.
constexpr std::array<const char*, 8> GasFractionNames = {
    "Nitrogen mass fn", "Oxygen mass fn", "Carbon dioxide mass fn", "Methane mass fn", "Sulphur dioxide mass fn",
    "Water mass fn",    "Ash mass fn",    "Hydrogen mass fn"};

const std::string MgPerLitre = " (mg/l)";

// The unit labels of one build; each builder makes its own from usUnits, so lists rebuilt singly
// follow the settings they are given.
struct Labels {
    std::string flow, rainfall, gasFlow, temperature;

    explicit Labels(bool us)
        : flow(us ? "Flow (MGD)" : "Flow (m³/h)"),
          rainfall(us ? "Rainfall (in/h)" : "Rainfall (mm/h)"),
          gasFlow(us ? "Gas flow (lb/h)" : "Gas flow (kg/h)"),
          temperature(us ? "Temperature (°F)" : "Temperature (°C)")
    {
    }
};

DialogItem CheckBox(const std::string& prompt)
{
    DialogItem item;
    item.ControlType = std::string(DialogControlType::Checkbox);
    item.Prompt = prompt;
    item.ItemEnabled = true;
    return item;
}

DialogItem ValueRow(const std::string& prompt, std::int16_t decimalPlaces)
{
    DialogItem item;
    item.ControlType = std::string(DialogControlType::EditboxReal);
    item.Prompt = prompt;
    item.Chars = 8;
    item.DecimalPlaces = decimalPlaces;
    item.Validate = 0;
    item.NumberOfAllowableValues = 0;
    item.ItemEnabled = true;
    return item;
}

// Items are numbered in list order.
void Append(DialogItems& list, DialogItem item)
{
    // The number is taken before the item is added, so the first gets 1 and Order stays one above
    // the index. A list must be filled through here, after a clear, for that to hold.
    item.Order = static_cast<std::int16_t>(list.size() + 1);
    list.push_back(std::move(item));
}

// The first entries of a list, whole, with new captions.
DialogItems Recaptioned(const DialogItems& source, const std::vector<std::string>& captions)
{
    // The shorter of the two lengths wins, so four captions on the nine-entry simple list give
    // four entries. Control type, format and Order come over from the source; only the prompt
    // changes.
    DialogItems copy(source.begin(),
                     source.begin() + static_cast<std::ptrdiff_t>(std::min(captions.size(), source.size())));
    for (std::size_t i = 0; i < copy.size(); ++i)
        copy[i].Prompt = captions[i];
    return copy;
}

std::vector<std::string> GasCaptions(const Labels& labels)
{
    // Ten captions in all, which makes ten rows of any list that has at least as many entries.
    std::vector<std::string> captions = {labels.gasFlow, labels.temperature};
    captions.insert(captions.end(), GasFractionNames.begin(), GasFractionNames.end());
    return captions;
}

// The unit of an ADM component in the selection lists.
std::string ADMSelectionUnit(int j)
{
    if (j == 10)
        return " (mol C/l)";
    if (j == 11)
        return " (mol N/l)";
    return MgPerLitre;
}

bool ContainsFlow(const std::string& prompt)
{
    std::string lower(prompt);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // the bytes of "°" or "³" can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("flow") != std::string::npos;
}

// Replaces the whole prompt of every row that mentions flow in any case, and leaves the other rows
// and the source as they are.
DialogItems WithFlowCaption(const DialogItems& source, const std::string& caption)
{
    DialogItems copy = source;
    for (DialogItem& item : copy)
        if (ContainsFlow(item.Prompt))
            item.Prompt = caption;
    return copy;
}

// Has to run before the English lists are built, since they look their captions up in these
// tables. Each table is cleared first, so a rebuild does not append to the old names.
void BuildNames(StreamItems& items, bool codBasis)
{
    items.DeterminandNames.clear();
    for (int k = 1; k <= DeterminandCount; ++k)
        items.DeterminandNames.push_back(EnglishDeterminandName(k, codBasis));
    items.TotalsNames.clear();
    for (int t = 1; t <= TotalsCount; ++t)
        items.TotalsNames.push_back(EnglishTotalsName(t, codBasis));
    items.ADMNames.clear();
    for (int j = 1; j <= AdmCount; ++j)
        items.ADMNames.push_back(EnglishADMName(j));
}

// Numbers start at 1. at() throws for a number past the end, and also for 0, which wraps to a huge
// index; an empty table therefore fails at once.
const std::string& Name(const std::vector<std::string>& names, int number)
{
    return names.at(static_cast<std::size_t>(number - 1));
}

// The language builders fill a separate StreamItemLists, whose parts are then moved over. Lists
// with no counterpart there are not touched, so ADM, rainfall and gas lists from an earlier
// English build survive.
int BuildInOtherLanguage(StreamItems& items, const StreamItemSettings& settings, bool swedish)
{
    StreamItemLists lists;
    if (swedish)
        BuildSwedishStreamItems(lists, settings.codBasis, settings.readDialogItems);
    else
        BuildChineseStreamItems(lists, settings.codBasis, settings.readDialogItems);
    items.DeterminandNames = std::move(lists.determinandNames);
    items.TotalsNames = std::move(lists.summaryNames);
    items.SimpleSelectionItems = std::move(lists.summarySelection);
    items.AdvancedSelectionItems = std::move(lists.determinandSelection);
    items.ResultsSelectionItems = std::move(lists.combinedSelection);
    items.InitialItems = std::move(lists.initialValues);
    items.ReportViewItems = std::move(lists.reportView);
    return -1;
}

}  // namespace

// Reads DeterminandNames and ADMNames, so both must be filled before it is called on its own. It
// rebuilds only the base list; the rainfall and gas variants cut from it keep their old captions
// until InitialiseStreamItems runs again.
void BuildAdvancedItems(StreamItems& items, const StreamItemSettings& settings)
{
    const Labels labels(settings.usUnits);
    DialogItems& list = items.AdvancedSelectionItems;
    list.clear();
    Append(list, CheckBox(labels.flow));
    Append(list, CheckBox(labels.temperature));
    Append(list, CheckBox("pH"));
    for (int k = 1; k <= DeterminandCount; ++k)
        Append(list, CheckBox(Name(items.DeterminandNames, k) + MgPerLitre));
    // compoundName is called only when compounds are in use, and may be left unset otherwise. The
    // 20 extra entries push the ADM components back: the first is entry 48 without them and 68
    // with them.
    if (settings.compoundsInUse)
        for (int j = 1; j <= CompoundCount; ++j)
            Append(list, CheckBox(settings.compoundName(j) + MgPerLitre));
    for (int j = 1; j <= AdmCount; ++j)
        Append(list, CheckBox(Name(items.ADMNames, j)));
}

// Needs all three name tables. The list has 3 + 8 + 44 + 26 = 81 entries, or 101 with the
// compounds.
void BuildReportItems(StreamItems& items, const StreamItemSettings& settings)
{
    const Labels labels(settings.usUnits);
    DialogItems& list = items.ResultsSelectionItems;
    list.clear();
    Append(list, CheckBox(labels.flow));
    Append(list, CheckBox(labels.temperature));
    Append(list, CheckBox("pH"));
    for (int t = 1; t <= TotalsCount; ++t)
        Append(list, CheckBox(Name(items.TotalsNames, t) + MgPerLitre));
    // A hidden box is still appended, so positions do not depend on what is shown: determinand k
    // has Order 11 + k, and the hidden k = 8 keeps 19.
    for (int k = 1; k <= DeterminandCount; ++k) {
        DialogItem box =
            CheckBox(Name(items.DeterminandNames, k) + (k == determinand::Alkalinity ? " (mmol/l)" : MgPerLitre));
        // Ammonia, nitrate and phosphate are shown among the totals already.
        box.ItemHidden = k == 8 || k == 9 || k == determinand::SolPO4;
        Append(list, box);
    }
    if (settings.compoundsInUse)
        for (int j = 1; j <= CompoundCount; ++j)
            Append(list, CheckBox(settings.compoundName(j) + MgPerLitre));
    for (int j = 1; j <= AdmCount; ++j)
        Append(list, CheckBox(Name(items.ADMNames, j) + ADMSelectionUnit(j)));
}

// The three general entries come first here too, so ADM component j has Order 3 + j.
void BuildADMItems(StreamItems& items, const StreamItemSettings& settings)
{
    const Labels labels(settings.usUnits);
    DialogItems& list = items.ADMSelectionItems;
    list.clear();
    Append(list, CheckBox(labels.flow));
    Append(list, CheckBox(labels.temperature));
    Append(list, CheckBox("pH"));
    for (int j = 1; j <= AdmCount; ++j)
        Append(list, CheckBox(Name(items.ADMNames, j) + ADMSelectionUnit(j)));
}

int InitialiseStreamItems(StreamItems& items, const StreamItemSettings& settings)
{
    // The comparison is exact, capitals included; any other text falls through to English.
    if (settings.language == "SWEDISH")
        return BuildInOtherLanguage(items, settings, true);
    if (settings.language == "CHINESE")
        return BuildInOtherLanguage(items, settings, false);

    const Labels labels(settings.usUnits);
    // The names come first, because every list below reads them.
    BuildNames(items, settings.codBasis);

    // One flow entry and eight totals make nine entries, with no temperature or pH among them. The
    // rainfall and gas variants still borrow these rows, since a check box carries nothing but its
    // caption that ties it to a value.
    DialogItems& simple = items.SimpleSelectionItems;
    simple.clear();
    Append(simple, CheckBox(labels.flow));
    for (int t = 1; t <= TotalsCount; ++t)
        Append(simple, CheckBox(Name(items.TotalsNames, t) + MgPerLitre));
    // The rainfall list keeps a Celsius caption whatever the units.
    items.SimpleRainfallItems = Recaptioned(simple, {labels.rainfall, "Temperature (°C)", "pH", "UCWI (-)"});
    // Three captions keep three entries: gas flow, nitrogen and oxygen.
    items.SimpleGasItems = Recaptioned(simple, {labels.gasFlow, GasFractionNames[0], GasFractionNames[1]});

    BuildAdvancedItems(items, settings);
    // The fourth entry was the check box of determinand 1 and becomes UCWI; everything after it is
    // dropped.
    items.AdvancedRainfallItems =
        Recaptioned(items.AdvancedSelectionItems, {labels.rainfall, labels.temperature, "pH", "UCWI (-)"});
    items.AdvancedGasItems = Recaptioned(items.AdvancedSelectionItems, GasCaptions(labels));

    BuildReportItems(items, settings);
    BuildADMItems(items, settings);
    // Both cuts end before the determinands, which start at entry 12, so none of the hidden boxes
    // gets into them.
    items.ResultsRainfallItems =
        Recaptioned(items.ResultsSelectionItems, {labels.rainfall, labels.temperature, "pH", "UCWI (-)"});
    items.ResultsGasItems = Recaptioned(items.ResultsSelectionItems, GasCaptions(labels));

    // Laid out like the advanced list, but with value rows: temperature and pH show two decimals,
    // the rest six.
    DialogItems& initial = items.InitialItems;
    initial.clear();
    Append(initial, ValueRow(labels.flow, 6));
    Append(initial, ValueRow(labels.temperature, 2));
    Append(initial, ValueRow("pH", 2));
    for (int k = 1; k <= DeterminandCount; ++k)
        Append(initial, ValueRow(Name(items.DeterminandNames, k) + MgPerLitre, 6));
    if (settings.compoundsInUse)
        for (int j = 1; j <= CompoundCount; ++j)
            Append(initial, ValueRow(settings.compoundName(j) + MgPerLitre, 6));
    for (int j = 1; j <= AdmCount; ++j)
        Append(initial, ValueRow(Name(items.ADMNames, j) + " (" + ADMInitialUnit(j) + ")", 6));

    // 3 + 44 = 47 rows: the compounds and ADM components that follow are left out. The list has at
    // least 73 rows by now, so the range stays inside it.
    constexpr std::size_t RainfallRows = 3 + DeterminandCount;
    items.InitialRainfallItems.assign(initial.begin(), initial.begin() + RainfallRows);
    items.InitialRainfallItems[0].Prompt = labels.rainfall;
    // Index 3 is the row of determinand 1, which carries UCWI for rainfall; determinands 2 to 44
    // keep their captions.
    items.InitialRainfallItems[3].Prompt = "UCWI (-)";
    items.InitialGasItems = Recaptioned(initial, GasCaptions(labels));
    // Taken from the finished rows, so the names and the gas rows agree in number and order.
    items.GasValueNames.clear();
    for (const DialogItem& row : items.InitialGasItems)
        items.GasValueNames.push_back(row.Prompt);

    // Cleared before the callback, so that rows of an earlier build do not remain when the read
    // fails.
    items.ReportViewItems.clear();
    const bool read =
        settings.readDialogItems(dialog_owner::Flowstream, DialogNumber::Definition, items.ReportViewItems);
    // Both variants are made from whatever the read left, even after a failure, so the three
    // report views stay in step.
    items.ReportViewRainfallItems = WithFlowCaption(items.ReportViewItems, labels.rainfall);
    items.ReportViewGasItems = WithFlowCaption(items.ReportViewItems, settings.usUnits ? "Flow (lb/h)" : "Flow (kg/h)");
    return read ? -1 : 0;
}

}  // namespace velda::frontend
