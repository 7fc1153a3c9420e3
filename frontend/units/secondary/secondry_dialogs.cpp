// The final settling tank's dialogs: its descriptions, the static data as the
// generated dialog shows and returns them, and the operation grid's rules.

#include "units/secondary/secondry.h"

#include "shell/program_state.h"
#include "units/secondary/settling_curves.h"

#include <algorithm>

#include <cmath>

namespace velda::frontend {

// Turns the grid into schedule rows and corrects the grid in place as it goes. The first row's
// time is forced to 0, so a grid that is not empty yields at least one row. Later rows need rising
// times: 0, 6, 4, 8 gives rows at 0, 6 and 8, writes 0 over the 4 in the grid and raises
// invalidSequence. An empty grid gives an empty outcome.
OperationGridOutcome AcceptOperationGrid(std::vector<OperationGridRow>& grid)
{
    OperationGridOutcome outcome;
    if (grid.empty())
        return outcome;
    grid.front()[0] = 0.0f;
    // One default per column, read by column position, so it must have an entry for each cell of a
    // grid row. A blank column 2 becomes 1, blank columns 4 and 5 become 24, and the others become
    // 0.
    static constexpr float Defaults[] = {0, 0, 1, 0, 24, 24, 0};
    float lastTime = 0;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        OperationGridRow& cells = grid[r];
        // A later row whose time is blank, zero or negative is passed over before the defaults are
        // filled in, so its blank cells stay blank and it raises no flag.
        if (!cells[0] || (r > 0 && *cells[0] <= 0))
            continue;
        for (std::size_t c = 1; c < cells.size(); ++c)
            if (!cells[c])
                cells[c] = Defaults[c];
        if (r > 0) {
            // lastTime moves on only with an accepted row, and equal times are refused too. After
            // an accepted 6 and a refused 4, a 5 is therefore refused as well.
            if (*cells[0] <= lastTime) {
                cells[0] = 0.0f;
                outcome.invalidSequence = true;
                continue;
            }
            lastTime = *cells[0];
        }
        // A run time longer than its interval raises the flag, but the row is still stored. The
        // defaults are already in place: a blank run time counts as 24 and conflicts with an
        // interval of 12, while two blanks give 24 against 24 and do not conflict.
        if (*cells[4] > *cells[5])
            outcome.pumpingConflict = true;
        SecondaryTankOperationRow row;
        // The index counts accepted rows, so rows passed over in the grid leave no gap in it.
        row.TimeIndex = static_cast<std::int16_t>(outcome.rows.size());
        row.Hours = *cells[0];
        row.RASFlow = *cells[1];
        row.RASRatio = *cells[2];
        row.WastageFlow = *cells[3];
        row.WastagePumpRunTime = *cells[4];
        row.WastageInterval = *cells[5];
        row.MLSSSetpoint = *cells[6];
        outcome.rows.push_back(row);
    }
    return outcome;
}

// Returns true only when all the descriptions could be read. The callers keep that result in
// dialogsLoaded_, so a failed load is tried again at the next edit. What was stored before the
// failure stays, which is why each dialog checks its own item list and not the flag.
bool SECONDRY::LoadDialogs()
{
    // The descriptions in the order they are read; the reading stops at the first that fails.
    static constexpr std::pair<std::int16_t, std::int16_t> Descriptions[] = {
        {700, 0}, {700, 10}, {700, 20}, {700, 30}, {700, 50}, {710, 20}, {730, 20},
        {731, 20}, {700, 40}, {717, 20}, {718, 20}, {720, 20}};
    for (const auto& [owner, number] : Descriptions) {
        DialogItems items;
        if (!hooks_.readDialogItems(owner, number, items))
            return false;
        // Four of the descriptions are kept for the dialogs below. The others are read and
        // dropped, yet a failure among them still ends the load.
        if (owner == 700 && number == 0)
            staticItems_ = std::move(items);
        else if (owner == 700 && number == 30)
            calibSwgItems_ = std::move(items);
        else if (owner == 700 && number == 40)
            calibUnitItems_ = std::move(items);
        else if (owner == 700 && number == 50)
            connectionItems_ = std::move(items);
    }
    return true;
}

namespace {

// The text of allowable value n (from 1) of an item, empty beyond its list.
std::string AllowableText(const DialogItems& items, std::size_t item, int n)
{
    if (item < 1 || item > items.size() || n < 1 || n > items[item - 1].NumberOfAllowableValues)
        return {};
    // Items are counted from 1 and shifted to the vector's 0, but the allowable values are indexed
    // by n as it stands, so their element 0 is not used here.
    return items[item - 1].AllowableValues[static_cast<std::size_t>(n)].text();
}

// The position (from 0) of a text among the first count allowable values of an item, -1 when absent.
int PositionAmong(const DialogItems& items, std::size_t item, const std::string& text, int count)
{
    // An empty text never matches. AllowableText answers empty beyond the list, so without this
    // test an empty text would be found at the first missing value.
    for (int n = 1; n <= count; ++n)
        if (!text.empty() && AllowableText(items, item, n) == text)
            return n - 1;
    return -1;
}

}  // namespace

// Builds the ten values in the order that TakeStaticData reads them back by index; a value added
// or moved here must be moved there too. The record's ASorOX may be changed on the way, before the
// dialog is shown, so that change does not depend on the user's answer.
DialogValues SECONDRY::StaticDataValues(SECONDRYRecord& unit) const
{
    // A works without activated-sludge tanks offers the ditches, and without them nothing.
    if (hooks_.unitCount(500) == 0) {
        if (unit.ASorOX == 0)
            unit.ASorOX = 1;
        if (hooks_.unitCount(600) == 0)
            unit.ASorOX = 0;
    }
    // A model that is not recognised gets the same label as model 2, so the dialog has a name to
    // show.
    const std::string label = unit.Model == 2 || !IsSecondaryModel(unit.Model) ? "SSED1" : SecondaryModelName(unit.Model);
    return {DialogValue(unit.Name),
            DialogValue(label),
            DialogValue(unit.NumberOfStages),
            DialogValue(static_cast<double>(unit.Area)),
            DialogValue(static_cast<double>(unit.Depth)),
            DialogValue(static_cast<double>(unit.FeedDepth)),
            DialogValue(AllowableText(staticItems_, 7, unit.RecycleRateOrRatio + 1)),
            DialogValue(AllowableText(staticItems_, 8, unit.WastageMethod + 1)),
            DialogValue(static_cast<int>(unit.ASorOX == 1 ? -unit.AerationTankID : unit.AerationTankID)),
            DialogValue(unit.AerationStage)};
}

// The counterpart of StaticDataValues, reading the same ten positions.
void SECONDRY::TakeStaticData(SECONDRYRecord& unit, const DialogValues& v) const
{
    unit.Name = v.at(0).text();
    unit.Model = SecondaryModelOfLabel(v.at(1).text());
    // The flag is only ever raised here; changing a unit back to another model does not lower it,
    // as other units may still need it.
    if (Services().state != nullptr && (unit.Model == 30 || unit.Model == 31))
        Services().state->compoundsInUse = true;
    unit.NumberOfStages = static_cast<std::int16_t>(std::lround(v.at(2).number()));
    unit.Area = static_cast<float>(v.at(3).number());
    unit.Depth = static_cast<float>(v.at(4).number());
    unit.FeedDepth = static_cast<float>(v.at(5).number());
    // A text that is not in the list (a description that does not fit) keeps what the unit had.
    if (const int recycle = PositionAmong(staticItems_, 7, v.at(6).text(), 2); recycle >= 0)
        unit.RecycleRateOrRatio = static_cast<std::int16_t>(recycle);
    if (const int method = PositionAmong(staticItems_, 8, v.at(7).text(), 5); method >= 0)
        unit.WastageMethod = static_cast<std::int16_t>(method);
    // The sign carries the kind of tank, as StaticDataValues packed it: -3 gives ASorOX 1 with
    // tank 3, and 3 gives ASorOX 0 with tank 3. A 0 has no sign and comes back as ASorOX 0.
    const auto tank = static_cast<std::int16_t>(std::lround(v.at(8).number()));
    unit.ASorOX = tank < 0 ? 1 : 0;
    unit.AerationTankID = static_cast<std::int16_t>(tank < 0 ? -tank : tank);
    unit.AerationStage = static_cast<std::int16_t>(std::lround(v.at(9).number()));
}

// Returns FlagTrue when the user accepted and 0 otherwise. Once the unit is found, name is filled
// even if the dialog is cancelled or cannot be shown; for an unknown id it is left alone.
int SECONDRY::EditStaticData(UnitId id, std::string& name)
{
    SECONDRYRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    if (!dialogsLoaded_)
        dialogsLoaded_ = LoadDialogs();
    name = unit->Name;
    if (staticItems_.empty())
        return 0;
    // The items are copied so that the limit set below does not alter the loaded description. The
    // third item is the number of layers, which must stay within the MaxLayers that a record can
    // hold.
    DialogItems items = staticItems_;
    if (items.size() >= 3)
        items[2].UpperLimit = SECONDRYRecord::MaxLayers;
    DialogValues values = StaticDataValues(*unit);
    if (hooks_.showDialog("Edit secondary sedimentation tank", items, values, 7, 1, 700, hooks_.runFinished()) != 1)
        return 0;
    TakeStaticData(*unit, values);
    // The values must be taken first, because this call passes on the new model and layer count.
    hooks_.setCurrentProcess(unit->Model, unit->NumberOfStages);
    name = unit->Name;
    return FlagTrue;
}

int SECONDRY::EditCalibSwg(UnitId id)
{
    SECONDRYRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    if (!dialogsLoaded_)
        dialogsLoaded_ = LoadDialogs();
    // Eight values are shown for every model, so a shorter description cannot carry them.
    if (calibSwgItems_.size() < 8)
        return 0;
    // A linked unit edits its master's set and then takes it.
    const UnitId masterId = hooks_.masterOf(unit->ID);
    SECONDRYRecord* master = masterId > 0 ? Units().Find(masterId) : nullptr;
    SECONDRYRecord& edited = master != nullptr ? *master : *unit;
    SettlingCalibration& c = edited.calibration;
    const std::int16_t model = edited.Model;
    const bool ammonia = model == 13 || model == 14 || model == 16;

    DialogItems items = calibSwgItems_;
    DialogValues values;
    // A curve choice outside 1 to 4 is shown as the first one.
    values.emplace_back(AllowableText(items, 1, c.SSVIChoice >= 1 && c.SSVIChoice <= 4 ? c.SSVIChoice : 1));
    for (float value : {c.SSVI, c.VesilindVelocity, c.MaximumVelocity, c.HinderedParam, c.DiscreteParam, c.FlocOnset,
                        c.NSettlFraction})
        values.emplace_back(static_cast<double>(value));
    if (ammonia && items.size() >= 12) {
        // An NH3 outside the list is shown as an empty text. PositionAmong does not find that on
        // return, so the stored value is kept unless the user picks one.
        values.emplace_back(AllowableText(items, 9, c.NH3));
        for (float value : {c.kh1, c.kh2, c.P})
            values.emplace_back(static_cast<double>(value));
        items[9 - 1].ItemEnabled = true;
        items[10 - 1].ItemEnabled = items[11 - 1].ItemEnabled = model == 14;
        items[12 - 1].ItemEnabled = model == 16;
    }
    // Items and values must pair up one to one, so the list is cut to 8 items, or to 12 for the
    // ammonia models.
    items.resize(values.size());

    const std::int16_t result =
        hooks_.showDialog("Sewage calibration data", items, values, 10, 1, 730, hooks_.runFinished());
    bool stored = false;
    if (result == 1) {
        // The choice and the SSVI are stored before SettlingFromSVI is called, since it works from
        // both.
        if (const int curve = PositionAmong(items, 1, values[0].text(), 4); curve >= 0)
            c.SSVIChoice = static_cast<std::int16_t>(curve + 1);
        c.SSVI = static_cast<float>(values[1].number());
        const SettlingParameters entered{static_cast<float>(values[2].number()), static_cast<float>(values[3].number()),
                                         static_cast<float>(values[4].number()), static_cast<float>(values[5].number())};
        SettlingParameters settling{c.VesilindVelocity, c.MaximumVelocity, c.HinderedParam, c.DiscreteParam};
        SettlingFromSVI(c.SSVIChoice, c.SSVI, settling, entered);
        c.VesilindVelocity = settling.velocity;
        c.MaximumVelocity = settling.maximumVelocity;
        c.HinderedParam = settling.hindered;
        c.DiscreteParam = settling.discrete;
        c.FlocOnset = static_cast<float>(values[6].number());
        c.NSettlFraction = static_cast<float>(values[7].number());
        if (values.size() >= 12) {
            if (const int option = PositionAmong(items, 9, values[8].text(), 3); option >= 0)
                c.NH3 = static_cast<std::int16_t>(option + 1);
            c.kh1 = static_cast<float>(values[9].number());
            c.kh2 = static_cast<float>(values[10].number());
            // The percentage is held within 0 to 100: 120 is stored as 100 and -5 as 0.
            c.P = std::max(0.0f, std::min(100.0f, static_cast<float>(values[11].number())));
        }
        edited.CalibSwgDefault = FlagFalse;
        stored = true;
    }
    // The linked unit takes the master's set even after a cancel, so the two agree from here on.
    // Its own default flag is cleared only when something was stored.
    if (master != nullptr) {
        unit->calibration = master->calibration;
        if (stored)
            unit->CalibSwgDefault = FlagFalse;
    }
    return stored ? FlagTrue : 0;
}

// Edits the two wastage control values on the unit itself. Unlike EditCalibSwg, it does not go
// through a master.
int SECONDRY::EditCalibUnit(UnitId id)
{
    SECONDRYRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    if (!dialogsLoaded_)
        dialogsLoaded_ = LoadDialogs();
    if (calibUnitItems_.size() < 2)
        return 0;
    DialogValues values = {DialogValue(static_cast<double>(unit->WastageCntrlPG)),
                           DialogValue(static_cast<double>(unit->WastageCntrlIT))};
    if (hooks_.showDialog("Process calibration data", calibUnitItems_, values, 9, 1, 740, hooks_.runFinished()) != 1)
        return 0;
    unit->WastageCntrlPG = static_cast<float>(values[0].number());
    unit->WastageCntrlIT = static_cast<float>(values[1].number());
    unit->CalibUnitDefault = FlagFalse;
    return FlagTrue;
}

// Reads its description anew at each call, apart from LoadDialogs, and shows only the first item.
// Report is reduced to FlagTrue or FlagFalse both on the way in and on the way out.
int SECONDRY::EditReporting(UnitId id)
{
    SECONDRYRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    DialogItems items;
    if (!hooks_.readDialogItems(16000, 0, items) || items.empty())
        return 0;
    items.resize(1);
    DialogValues values;
    values.emplace_back(static_cast<int>(unit->Report != 0 ? FlagTrue : FlagFalse));
    if (hooks_.showDialog("Secondary tank reporting", items, values, 10, 1, 30550, hooks_.runFinished()) != 1)
        return 0;
    unit->Report = static_cast<std::int16_t>(values[0].number() != 0 ? FlagTrue : FlagFalse);
    return FlagTrue;
}

// Shows the first four links for reading only: the items are disabled, and the dialog's result and
// values are dropped.
void SECONDRY::ShowConnections(UnitId id)
{
    SECONDRYRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return;
    if (!dialogsLoaded_)
        dialogsLoaded_ = LoadDialogs();
    if (connectionItems_.size() < 4)
        return;
    DialogItems items = connectionItems_;
    items.resize(4);
    DialogValues values;
    for (std::size_t i = 0; i < 4; ++i) {
        items[i].ItemEnabled = false;
        values.emplace_back(static_cast<int>(unit->LinkIDs[i]));
    }
    hooks_.showDialog("Connections", items, values, 9, 1, 750, hooks_.runFinished());
}

}  // namespace velda::frontend
