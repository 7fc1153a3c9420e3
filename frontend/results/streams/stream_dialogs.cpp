#include "results/streams/stream_dialogs.h"

#include "dialogs/dialog_engine.h"
#include "dialogs/grid_engine.h"
#include "shell/unit_conversions.h"
#include "shell/shell_context.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace velda::frontend {
namespace {

DIALOG& Dialogs(ShellContext& shell)
{
    if (shell.dialogs == nullptr)
        throw std::logic_error("The dialog engine is not attached: stream dialogs cannot be shown");
    return *shell.dialogs;
}

BGRID& Grids(ShellContext& shell)
{
    if (shell.grids == nullptr)
        throw std::logic_error("The grid editor is not attached: stream dialogs cannot be shown");
    return *shell.grids;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The flow of the stream's kind in the unit the person sees, and back.
float FlowToShown(const Conversions& convert, std::int16_t kind, float flow)
{
    if (kind == stream_kind::Rainfall)
        return convert.MillimetresToInches(flow);
    if (kind == stream_kind::Gas)
        return convert.KilogramsToPounds(flow);
    return convert.CubicMetresPerHourToMillionGallonsPerDay(flow);
}

float FlowToStored(const Conversions& convert, std::int16_t kind, float flow)
{
    if (kind == stream_kind::Rainfall)
        return convert.InchesToMillimetres(flow);
    if (kind == stream_kind::Gas)
        return convert.PoundsToKilograms(flow);
    return convert.MillionGallonsPerDayToCubicMetresPerHour(flow);
}

// The values of set 0 in the order of the initial-data rows of the kind, as
// places to read from and write to. Flow and temperature are converted apart.
std::vector<float*> InitialSlots(StreamValues& v, std::int16_t kind, bool compoundsInUse)
{
    std::vector<float*> slots{&v.Flow, &v.Temperature};
    if (kind == stream_kind::Gas) {
        // The eight mass fractions, hydrogen (the eighth) included.
        for (int k = 1; k <= 8; ++k)
            slots.push_back(&v.Component[k]);
        return slots;
    }
    slots.push_back(&v.pH);
    for (int k = 1; k <= DeterminandCount; ++k)
        slots.push_back(&v.Component[k]);
    if (kind == stream_kind::Rainfall)
        return slots;
    if (compoundsInUse)
        for (int j = 1; j <= CompoundCount; ++j)
            slots.push_back(&v.Ind[j]);
    for (int j = 1; j <= AdmCount; ++j)
        slots.push_back(&v.ADM[j]);
    return slots;
}

StreamItemSettings ItemSettingsOf(ShellContext& shell)
{
    StreamItemSettings settings;
    settings.language = shell.settings().language;
    settings.codBasis = shell.state.codModelsInUse;
    settings.usUnits = shell.settings().americanUnits;
    settings.compoundsInUse = shell.state.compoundsInUse;
    settings.compoundName = [&shell](int j) { return shell.state.compoundNames.at(static_cast<std::size_t>(j - 1)); };
    settings.readDialogItems = [&shell](std::int16_t owner, std::int16_t number, DialogItems& items) {
        return Dialogs(shell).ReadDialogItems(owner, number, items);
    };
    return settings;
}

bool IsOtherLanguage(const std::string& language) { return language == "SWEDISH" || language == "CHINESE"; }

}  // namespace

const DialogItems& InitialItemsFor(const StreamItems& items, std::int16_t kind)
{
    if (kind == stream_kind::Rainfall)
        return items.InitialRainfallItems;
    if (kind == stream_kind::Gas)
        return items.InitialGasItems;
    return items.InitialItems;
}

std::string InitialTitleFor(std::int16_t kind)
{
    if (kind == stream_kind::Rainfall)
        return "Edit rainfall initial data";
    if (kind == stream_kind::Gas)
        return "Edit gas stream initial data";
    return "Edit flowstream initial data";
}

int EditStreamInitial(ShellContext& shell, Flowstream& stream, const StreamItems& items, bool runFinished)
{
    const std::int16_t kind = stream.Kind();
    const DialogItems& rows = InitialItemsFor(items, kind);
    if (rows.empty())
        return 0;
    const Conversions convert(shell.settings().americanUnits);
    StreamValues edited = stream.Values[InitialValues];
    const std::vector<float*> slots = InitialSlots(edited, kind, shell.state.compoundsInUse);
    // The rows that the list and the values both have (a list built in another
    // language may hold fewer).
    const std::size_t n = std::min(rows.size(), slots.size());
    DialogItems shown(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(n));

    DialogTable table(n, DialogValues(1));
    std::vector<double> shownValues(n);
    for (std::size_t i = 0; i < n; ++i) {
        float v = *slots[i];
        if (i == 0)
            v = FlowToShown(convert, kind, v);
        else if (i == 1)
            v = convert.CelsiusToFahrenheit(v);
        shownValues[i] = v;
        table[i][0] = DialogValue(v);
    }
    std::vector<std::string> entryTitles{""};
    const std::int16_t answer =
        Grids(shell).ShowGridEditor(InitialTitleFor(kind), shown, entryTitles, table, 0, 0, false, runFinished, false);
    if (answer != dialog_result::Changed || runFinished)
        return 0;
    // The grid answers OK as a change; a row counts as changed only when its
    // number is no longer the one it showed (to its decimal places), so that a
    // value is never altered by being looked at.
    bool changed = false;
    for (std::size_t i = 0; i < n; ++i) {
        const double typed = table[i].empty() ? 0.0 : table[i][0].number();
        const double places = std::max<int>(0, shown[i].DecimalPlaces);
        if (std::abs(typed - shownValues[i]) <= 0.5 * std::pow(10.0, -places) * (1 + 1e-9))
            continue;
        float v = static_cast<float>(typed);
        if (i == 0)
            v = FlowToStored(convert, kind, v);
        else if (i == 1)
            v = convert.FahrenheitToCelsius(v);
        *slots[i] = v;
        changed = true;
    }
    if (!changed)
        return 0;
    stream.Values[InitialValues] = edited;
    return -1;
}

DeterminandMode DeterminandModeOf(bool simple, bool advanced)
{
    if (simple)
        return DeterminandMode::Simple;
    return advanced ? DeterminandMode::Advanced : DeterminandMode::ADM1;
}

std::vector<std::int16_t*> DeterminandBindings(StreamReportSettings& f, std::int16_t kind, DeterminandMode mode,
                                               bool compoundsInUse)
{
    std::vector<std::int16_t*> b{&f.Flow};
    if (mode == DeterminandMode::ADM1) {
        b.push_back(&f.Temperature);
        b.push_back(&f.pH);
        for (int j = 1; j <= AdmCount; ++j)
            b.push_back(&f.ADM[j]);
        return b;
    }
    if (kind == stream_kind::Gas) {
        if (mode == DeterminandMode::Simple) {
            b.push_back(&f.Component[1]);
            b.push_back(&f.Component[2]);
        } else {
            b.push_back(&f.Temperature);
            for (int k = 1; k <= 8; ++k)
                b.push_back(&f.Component[k]);
        }
        return b;
    }
    if (kind == stream_kind::Rainfall) {
        // Both selections of a rainfall stream offer rainfall, temperature, pH
        // and UCWI, and both bind the boxes to those values.
        b.push_back(&f.Temperature);
        b.push_back(&f.pH);
        b.push_back(&f.Component[1]);
        return b;
    }
    if (mode == DeterminandMode::Simple) {
        for (int t = 1; t <= TotalsCount; ++t)
            b.push_back(&f.Totals[t]);
        return b;
    }
    b.push_back(&f.Temperature);
    b.push_back(&f.pH);
    for (int k = 1; k <= DeterminandCount; ++k)
        b.push_back(&f.Component[k]);
    if (compoundsInUse)
        for (int j = 1; j <= CompoundCount; ++j)
            b.push_back(&f.Ind[j]);
    for (int j = 1; j <= AdmCount; ++j)
        b.push_back(&f.ADM[j]);
    return b;
}

const DialogItems& DeterminandItemsFor(const StreamItems& items, std::int16_t kind, DeterminandMode mode)
{
    if (mode == DeterminandMode::ADM1)
        return items.ADMSelectionItems;
    if (kind == stream_kind::Gas)
        return mode == DeterminandMode::Simple ? items.SimpleGasItems : items.AdvancedGasItems;
    if (kind == stream_kind::Rainfall)
        return mode == DeterminandMode::Simple ? items.SimpleRainfallItems : items.AdvancedRainfallItems;
    return mode == DeterminandMode::Simple ? items.SimpleSelectionItems : items.AdvancedSelectionItems;
}

void SelectStreamDeterminands(ShellContext& shell, Flowstream& stream, StreamItems& items, DeterminandMode mode)
{
    const std::int16_t kind = stream.Kind();
    const bool compounds = shell.state.compoundsInUse;
    StreamReportSettings flags = stream.Report;
    const std::vector<std::int16_t*> bound = DeterminandBindings(flags, kind, mode, compounds);
    // Compounds switched on since the English list was built: build it again.
    if (kind == stream_kind::Liquid && mode == DeterminandMode::Advanced &&
        items.AdvancedSelectionItems.size() < bound.size() && !IsOtherLanguage(shell.settings().language))
        BuildAdvancedItems(items, ItemSettingsOf(shell));
    const DialogItems& list = DeterminandItemsFor(items, kind, mode);
    const std::size_t n = std::min(list.size(), bound.size());
    if (n == 0)
        return;
    DialogItems shown(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
    DialogValues values;
    for (std::size_t i = 0; i < n; ++i)
        values.emplace_back(*bound[i] != 0 ? -1 : 0);
    if (Dialogs(shell).ShowGeneratedDialog("Select determinands to report", shown, values, 15, 3, 0, false, false) !=
        dialog_result::Changed)
        return;
    for (std::size_t i = 0; i < n; ++i)
        *bound[i] = i < values.size() && values[i].number() != 0 ? -1 : 0;
    // Ammonia, nitrate and phosphate are both totals (4, 5, 6) and components (8, 9, 12).
    const std::pair<int, int> twins[] = {{4, 8}, {5, 9}, {6, determinand::SolPO4}};
    if (kind == stream_kind::Liquid && mode == DeterminandMode::Simple)
        for (auto [t, k] : twins)
            flags.Component[k] = flags.Totals[t];
    if (kind != stream_kind::Gas && mode == DeterminandMode::Advanced)
        for (auto [t, k] : twins)
            flags.Totals[t] = flags.Component[k];
    stream.Report = flags;
}

std::vector<std::int16_t> PresetReportSelection(std::int16_t kind, bool compoundsInUse)
{
    if (kind == stream_kind::Gas) {
        std::vector<std::int16_t> boxes(10, 0);
        for (int position : {1, 3, 4})
            boxes[static_cast<std::size_t>(position - 1)] = -1;
        return boxes;
    }
    const std::size_t count = 3 + TotalsCount + DeterminandCount + (compoundsInUse ? CompoundCount : 0) + AdmCount;
    std::vector<std::int16_t> boxes(count, 0);
    for (int position : {1, 4, 5, 7, 8})
        boxes[static_cast<std::size_t>(position - 1)] = -1;
    return boxes;
}

const DialogItems& ResultsItemsFor(const StreamItems& items, std::int16_t kind)
{
    if (kind == stream_kind::Rainfall)
        return items.ResultsRainfallItems;
    if (kind == stream_kind::Gas)
        return items.ResultsGasItems;
    return items.ResultsSelectionItems;
}

std::optional<std::vector<std::int16_t>> SelectReportQuantities(ShellContext& shell, StreamItems& items,
                                                                std::int16_t kind)
{
    if (kind != stream_kind::Liquid && kind != stream_kind::Rainfall && kind != stream_kind::Gas)
        return std::nullopt;
    std::vector<std::int16_t> boxes = PresetReportSelection(kind, shell.state.compoundsInUse);
    // Compounds switched on since the English list was built: build it again.
    if (kind == stream_kind::Liquid && items.ResultsSelectionItems.size() < boxes.size() &&
        !IsOtherLanguage(shell.settings().language))
        BuildReportItems(items, ItemSettingsOf(shell));
    const DialogItems& list = ResultsItemsFor(items, kind);
    const std::size_t n = std::min(list.size(), boxes.size());
    if (n == 0)
        return boxes;
    DialogItems shown(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
    // The boxes last chosen for a stream of this kind, while the list is the same length.
    const std::string key = kind == stream_kind::Liquid ? "ReportLiquid"
                            : kind == stream_kind::Gas  ? "ReportGas"
                                                        : "ReportRainfall";
    if (const std::string remembered = shell.ini.ReadChoice(key);
        remembered.size() == n && remembered.find_first_not_of("01") == std::string::npos)
        for (std::size_t i = 0; i < n; ++i)
            boxes[i] = remembered[i] == '1' ? -1 : 0;
    DialogValues values;
    for (std::size_t i = 0; i < n; ++i)
        values.emplace_back(boxes[i] != 0 ? -1 : 0);
    if (Dialogs(shell).ShowGeneratedDialog("Select determinands to report", shown, values, 15, 3, 0, false, false) ==
        dialog_result::Cancelled)
        return std::nullopt;
    std::string chosen(n, '0');
    for (std::size_t i = 0; i < n; ++i) {
        boxes[i] = i < values.size() && values[i].number() != 0 ? -1 : 0;
        chosen[i] = boxes[i] != 0 ? '1' : '0';
    }
    shell.ini.WriteChoice(key, chosen);
    return boxes;
}

const DialogItems& ReportViewItemsFor(const StreamItems& items, std::int16_t kind)
{
    if (kind == stream_kind::Rainfall)
        return items.ReportViewRainfallItems;
    if (kind == stream_kind::Gas)
        return items.ReportViewGasItems;
    return items.ReportViewItems;
}

Flowstream* LiveStreamOfLink(Flowstreams& streams, std::int16_t linkId)
{
    for (int i = 1; i <= streams.count(); ++i)
        if (streams[i].Live() && streams[i].ID() == linkId)
            return &streams[i];
    return nullptr;
}

ReportViewChoice SavedReportView(const StreamReportSettings& report)
{
    ReportViewChoice choice;
    choice.view = report.GraphFormView;
    choice.scale = report.GraphFlowScaleFactor.empty() ? "x1" : report.GraphFlowScaleFactor;
    return choice;
}

namespace {

// The dialog's answer (dialog_result) and, unless cancelled, the choice.
std::int16_t AskReportView(ShellContext& shell, const DialogItems& dialog, ReportViewChoice start,
                           ReportViewChoice& choice)
{
    const DialogItem& views = dialog[0];
    const int count = std::min<int>(views.NumberOfAllowableValues, DialogItem::MaxAllowableValues);
    const int first = start.view >= 1 && start.view <= count ? start.view : std::min(4, count);
    DialogValues values{views.AllowableValues[static_cast<std::size_t>(first)], DialogValue(start.scale)};
    // A scale of another case than the list's is shown as the list writes it.
    const DialogItem& scales = dialog[1];
    for (int k = 1; k <= std::min<int>(scales.NumberOfAllowableValues, DialogItem::MaxAllowableValues); ++k)
        if (Lower(scales.AllowableValues[static_cast<std::size_t>(k)].text()) == Lower(start.scale))
            values[1] = scales.AllowableValues[static_cast<std::size_t>(k)];
    const std::int16_t answer =
        Dialogs(shell).ShowGeneratedDialog("Select report view", dialog, values, 8, 1, 0, false, false);
    if (answer == dialog_result::Cancelled)
        return answer;
    choice.view = static_cast<std::int16_t>(first);
    const std::string chosen = Lower(values.empty() ? std::string() : values[0].text());
    for (int k = 1; k <= count; ++k)
        if (Lower(views.AllowableValues[static_cast<std::size_t>(k)].text()) == chosen) {
            choice.view = static_cast<std::int16_t>(k);
            break;
        }
    choice.scale = values.size() > 1 && !values[1].text().empty() ? values[1].text() : start.scale;
    return answer;
}

bool CanAsk(const DialogItems& dialog) { return dialog.size() >= 2 && dialog[0].NumberOfAllowableValues >= 1; }

}  // namespace

std::optional<ReportViewChoice> SelectReportView(ShellContext& shell, const StreamItems& items, std::int16_t kind,
                                                 ReportViewChoice start)
{
    const DialogItems& dialog = ReportViewItemsFor(items, kind);
    if (!CanAsk(dialog))
        return start;
    ReportViewChoice choice = start;
    if (AskReportView(shell, dialog, start, choice) == dialog_result::Cancelled)
        return std::nullopt;
    return choice;
}

void EditStreamReportView(ShellContext& shell, Flowstream& stream, const StreamItems& items)
{
    const DialogItems& dialog = ReportViewItemsFor(items, stream.Kind());
    if (!CanAsk(dialog))
        return;
    ReportViewChoice choice;
    if (AskReportView(shell, dialog, SavedReportView(stream.Report), choice) != dialog_result::Changed)
        return;
    stream.Report.GraphFormView = choice.view;
    stream.Report.GraphFlowScaleFactor = choice.scale;
}

}  // namespace velda::frontend
