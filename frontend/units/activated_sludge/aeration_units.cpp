// AerationModule's own rules for its units: names, defaults, recycles and stage
// fractions, the name and dimensions dialog with its checks, new and copied
// units, the schedule shift and the deletes.

#include "units/activated_sludge/aeration_detail.h"

namespace velda::frontend {

// Keeps the unit records consistent while they are created, edited, listed and deleted. Creating
// and editing share one path: StaticItems supplies the dialog, ShowChecked converts and checks the
// entries until they pass or are abandoned, and ModelOfText turns the chosen text into a model
// number. Defaults, AdjustRecycles and NormaliseDistribution then fit the dependent data to the
// new dimensions. Their order matters, because Defaults reads the model and stage count already
// stored in the record. Stages, recycles and unit indexes count from 1, the arrays behind them
// from 0. Differences between the tank kinds come from kind_.
template <class Record>
std::string AerationModule<Record>::UnitName(UnitId id) const
{
    for (const Record& unit : this->Units())
        if (unit.ID == id && unit.IsStored())
            return unit.Name;
    return kind_.notFoundName;
}

// The number comes from the open database's own Initial table, with the kind's component count as
// the upper limit, so an older table with fewer columns gives a smaller number.
template <class Record>
int AerationModule<Record>::StateComponentColumns() const
{
    return InitialComponentColumns(this->Services().worksDatabase(), kind_.masterTable + "Initial",
                                   kind_.stateComponents);
}

// An unknown unit gives -1, because 0 is already a real method: ValuesOf adds 1 to the stored
// value to reach the first text of the dialog's list.
template <class Record>
std::int16_t AerationModule<Record>::GetWastageMethod(UnitId id) const
{
    const Record* unit = this->Units().Find(id);
    return unit != nullptr ? unit->WastageMethod : std::int16_t{-1};
}

// FindUnit gives an index below 1 for an ID it does not find, and that must be tested before At is
// called.
template <class Record>
bool AerationModule<Record>::HasMLSSRecycles(UnitId id) const
{
    const std::int32_t index = FindUnit(id);
    return index >= 1 && this->Units().At(index).NumberOfMLSSRecycles > 0;
}

// Fits a unit's recycle rows to a new count and stage number. When the count grows, only the added
// rows are written, with default stages and no flow; otherwise the rows still in use are clamped
// to the stages. It does not store the new count, which is left to the caller.
template <class Record>
void AerationModule<Record>::AdjustRecycles(std::int32_t index, int oldCount, int newCount, int stages)
{
    if (index < 1 || index > this->Units().Count())
        return;
    auto& recycles = this->Units().At(index).MLSSRecycles;
    const int capacity = static_cast<int>(recycles.size());
    newCount = std::min(newCount, capacity);
    // Pulls a recycle back inside the stages. With 3 stages, one from 5 to 4 becomes 3 to 2. With
    // a single stage, a target of 2 first becomes 0, which the last test raises to 1.
    auto clamp = [stages](MLSSRecycleData& r) {
        if (r.FromStage > stages)
            r.FromStage = static_cast<std::int16_t>(stages);
        if (r.ToStage > stages)
            r.ToStage = static_cast<std::int16_t>(stages - 1);
        if (r.ToStage == 0)
            r.ToStage = 1;
    };
    if (newCount > oldCount) {
        for (int i = std::max(oldCount, 0) + 1; i <= newCount; ++i) {
            MLSSRecycleData& r = recycles[static_cast<std::size_t>(i - 1)];
            // With 3 stages, recycle 2 runs from 3 to 2. Recycle 3 would start at stage 4 and is
            // cut back to 3 by the last test below, so it runs from 3 to 3. Recycle 5 lies past
            // the stages and runs from 3 to 2.
            r.FromStage = static_cast<std::int16_t>(stages < i ? stages : i + 1);
            r.ToStage = static_cast<std::int16_t>(stages < i ? stages - 1 : i);
            r.StageFlow = 0;
            // Only a single-stage unit gets here with 0, from stages - 1, and there is no stage 0
            // to return to.
            if (r.ToStage == 0)
                r.ToStage = 1;
            if (r.FromStage > stages)
                r.FromStage = static_cast<std::int16_t>(stages);
        }
    } else {
        for (int j = 1; j <= newCount; ++j)
            clamp(recycles[static_cast<std::size_t>(j - 1)]);
    }
}

// Scales the volume, feed and returned-sludge fractions separately, so that each sums to 1 over
// the stages in use. Stages past that number are neither counted nor changed.
template <class Record>
void AerationModule<Record>::NormaliseDistribution(UnitId id)
{
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return;
    const int n = std::clamp<int>(unit->NumberOfStages, 1, MaxAerationStages);
    // Pointers to members let one loop treat the three columns alike; only the fallback at the end
    // tells the volume from the other two.
    float StageData::*const columns[] = {&StageData::FractionalVolumeOfStage, &StageData::FractionOfFeedToStage,
                                         &StageData::FractionOfRASToStage};
    for (float StageData::*column : columns) {
        float sum = 0;
        for (int i = 0; i < n; ++i)
            sum += unit->Stages[static_cast<std::size_t>(i)].*column;
        if (sum > 0) {
            // If two remaining stages hold volumes of 0.25 each, the sum is 0.5, the scale is 2
            // and both become 0.5.
            const float scale = 1.0f / sum;
            for (int i = 0; i < n; ++i)
                unit->Stages[static_cast<std::size_t>(i)].*column *= scale;
            continue;
        }
        if (kind_.emptyColumnsStay)
            continue;  // nothing to divide: the grid's check refuses it until it is filled
        // Nothing left in the stages in use (all of it went to a stage removed): the
        // volume is shared equally, feed and returned sludge go to stage 1, as in a new unit.
        for (int i = 0; i < n; ++i)
            unit->Stages[static_cast<std::size_t>(i)].*column =
                column == &StageData::FractionalVolumeOfStage ? 1.0f / static_cast<float>(n) : (i == 0 ? 1.0f : 0.0f);
    }
}

// Adds the stored units to a list that may already hold others. A ditch goes in under its negated
// ID, so ditch 3 appears as -3 and cannot be confused with tank 3. The result is the index of the
// last entry, -1 when the list is empty.
template <class Record>
int AerationModule<Record>::AppendAerationTanks(std::vector<NameIdEntry>& list) const
{
    for (const Record& unit : this->Units())
        if (unit.IsStored())
            list.push_back({unit.Name, static_cast<std::int16_t>(kind_.ditch ? -unit.ID : unit.ID)});
    return static_cast<int>(list.size()) - 1;
}

// Sets a record's run data to the defaults for its model and stage count, so both must be stored
// in the record first. The name, volume, links and recycle count are left alone. Passing false for
// worksCompounds keeps the works' compound table and names untouched.
template <class Record>
bool AerationModule<Record>::Defaults(Record& unit, bool worksCompounds)
{
    const int n = std::clamp<int>(unit.NumberOfStages, 1, MaxAerationStages);
    // Some kinds fill all stage slots, not just those in use, but the volume share is still one
    // part in n: with 4 stages in use, each slot filled gets 0.25.
    const int stagesSet = kind_.allStagesDefault ? MaxAerationStages : n;
    for (int i = 1; i <= stagesSet; ++i) {
        // Starting from a fresh StageData also returns any field not named below to its initial
        // value.
        StageData s;
        s.FractionalVolumeOfStage = 1.0f / static_cast<float>(n);
        s.FractionOfFeedToStage = i == 1 ? 1.0f : 0.0f;
        s.FractionOfRASToStage = i == 1 ? 1.0f : 0.0f;
        s.MinimumKLaOfStage = 2;
        s.MaximumKLaOfStage = 10;
        s.DOSetPoint = 2;
        s.DOControlStage = static_cast<std::int16_t>(i);
        s.Controller = 4;
        s.KLA1 = 7;
        s.KLA2 = 4;
        s.NO3on = 5;
        s.NO3off = 20;
        s.DOon = 1;
        s.DOoff = 3;
        s.DO1 = 1;
        s.DO2 = 2;
        s.DO3 = 3;
        s.TimeOn = 0.8f;
        s.CycleTime = 1;
        s.Gain = 1.3f;
        s.IntegralTime = 0.5f;
        unit.Stages[static_cast<std::size_t>(i - 1)] = s;
    }
    // Recycle i from the stage after it (within the stages) back to stage i; in a
    // two-feed tank the slots past the eleventh from stage 12 to 11.
    auto& recycles = unit.MLSSRecycles;
    for (std::size_t i = 1; i <= recycles.size(); ++i) {
        MLSSRecycleData& r = recycles[i - 1];
        if (kind_.twoFeed) {
            r = i <= 11 ? MLSSRecycleData{static_cast<std::int16_t>(i + 1), static_cast<std::int16_t>(i), 0}
                        : MLSSRecycleData{12, 11, 0};
        } else if (static_cast<int>(i) <= n) {
            // With 3 stages the rows run 2 to 1, 3 to 2 and 3 to 3, as the last has no stage after
            // it. Rows past the stages keep their contents unless the pure-oxygen branch below
            // fills them.
            r = {static_cast<std::int16_t>(std::min<int>(static_cast<int>(i) + 1, n)), static_cast<std::int16_t>(i), 0};
        } else if (kind_.pureOxygen) {
            // The pure-oxygen tank's rows beyond the stages run from the last stage back one.
            r = {static_cast<std::int16_t>(n), static_cast<std::int16_t>(std::max(n - 1, 1)), 0};
        }
    }
    unit.Operation.ResetTo(DefaultOperationRow());

    const std::int16_t m = unit.Model;
    // Both slots get the same state, so the unit starts and ends alike until results replace them.
    // Stages not in use are not touched.
    for (int stage = 1; stage <= n; ++stage)
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            State& b = unit.StageState.At(stage, slot);
            const auto auxiliary = b.AuxiliaryOutputs;  // the engine's last outputs stay
            // The whole state is cleared because the same component numbers are used differently
            // from model to model, and values left from a previous model would be read as the new
            // one's.
            b = State{};
            b.AuxiliaryOutputs = auxiliary;
            b.MLSS = 3000;
            b.XVIA = 1;
            b.XVIH = 100;
            auto comp = [&b](std::size_t number, float value) {
                // Numbers count from 1, and one beyond what this record's state holds is ignored,
                // so the assignments below can serve all four record types.
                if (number >= 1 && number <= b.Comp.size())
                    b.Comp[number - 1] = value;
            };
            if (m == 3 || m == 9 || m == 60 || m == 61) {
                comp(7, 3000), comp(8, 1), comp(10, 100);
            } else if ((m >= 10 && m <= 13) || m == 40) {
                comp(5, 50), comp(6, 1);
            } else if (m >= 20 && m <= 28) {
                // The indicators on the results lines read the solids of models 20 to 24 from
                // component 15, and of model 30 from component 13. Both start at the same 3000 as
                // MLSS, since without solids there would be nothing to divide by.
                comp(10, 50), comp(11, 5), comp(14, 1), comp(15, 3000);
            } else if (m == 30) {
                comp(9, 50), comp(10, 50), comp(11, 1), comp(13, 3000);
            } else if (m == 41) {
                comp(11, 50), comp(12, 50), comp(13, 1), comp(14, 1), comp(15, 3000);
            }
        }
    unit.Temperature[StartSlot] = this->Services().ambientTemperature();
    // While this flag is set, the kinetic parameter table neither reads nor writes a row for the
    // unit, so the values written below stand as the model's defaults.
    unit.DefaultSewageCalibration = FlagTrue;
    unit.Report = this->ProcessResultsOption();
    unit.NitrificationRate = 2;
    unit.SolidsDegradationRate = 0.125f;
    unit.SolidsHalfRateConstant = 0.03f;
    unit.PercPInBiomass = 3;
    // A model the kind does not list gets no kinetic set, and its parameters stay as they were.
    if (const ModelEntry* entry = FindModel(kind_.models, m)) {
        CompoundTable compounds;
        ProgramState* state = this->Services().state;
        // A record made only to be compared with (the report's defaults) fills a
        // compound table of its own, so that the works' compounds stay as they are.
        Industry::Names scratchNames;
        // These locals are declared outside the branch because compounds keeps pointers to them,
        // which must stay valid through both WriteKineticSet calls.
        std::optional<Industry> scratch;
        if (entry->set == KineticSet::Industrial1) {
            if (worksCompounds) {
                compounds.properties = &this->Services().industrialCompounds();
                compounds.names = state != nullptr ? &state->compoundNames : nullptr;
            } else {
                scratch.emplace(
                    scratchNames, [] {},
                    []() -> SQLite::Database& {
                        // The scratch table has no database behind it, so a request for one is
                        // reported as a programming error rather than answered with the works'
                        // own.
                        throw std::logic_error("a scratch compound table has no works database");
                    });
                compounds.properties = &*scratch;
                compounds.names = &scratchNames;
            }
            // A view of the setting itself: a conditional with "" would make a temporary string.
            compounds.language = this->Services().language != nullptr ? std::string_view(*this->Services().language)
                                                                      : std::string_view();
        }
        // A model may be made of two sets: the first fills the parameters from number 1, the
        // second from the entry's own starting number.
        WriteKineticSet(entry->set, 1, unit.KineticParameters, compounds);
        WriteKineticSet(entry->secondSet, entry->secondStart, unit.KineticParameters, compounds);
        // The names go into the shared program state, so a record made only for comparison must
        // not write them.
        if (entry->metalNames && state != nullptr && worksCompounds)
            SetMetalCompoundNames(state->compoundNames);
    }
    unit.DefaultProcessCalibration = FlagTrue;
    unit.CalculateSaturationDO = FlagTrue;
    unit.SaturationDO = 0;
    unit.IntegralTime = AerationDefaultIntegralTime;
    unit.Gain = AerationDefaultGain;
    return true;
}

// Updates the program-wide flags for the model just chosen. The COD flag follows the latest choice
// and is cleared by a model that does not use those determinands or is not listed. The compounds
// flag is only raised here, never lowered.
template <class Record>
void AerationModule<Record>::ChooseModel(std::int16_t model)
{
    ProgramState* state = this->Services().state;
    if (state == nullptr || !kind_.setsCodFlag)
        return;
    const ModelEntry* entry = FindModel(kind_.models, model);
    state->codModelsInUse = entry != nullptr && entry->codDeterminands;
    if (entry != nullptr && entry->compounds)
        state->compoundsInUse = true;
}

// Turns the text chosen in the dialog into a model number, by its position in the list or by
// display name, depending on the kind. Text that matches nothing gives back the old model, so an
// unknown entry cannot change a unit.
template <class Record>
std::int16_t AerationModule<Record>::ModelOfText(const DialogItems& items, const std::string& text,
                                                 std::int16_t old) const
{
    using aeration_detail::SameText;
    if (kind_.modelByPosition) {
        const std::span<const ModelEntry> offered = kind_.offered.empty() ? kind_.models : kind_.offered;
        // The shorter of the two lists sets the limit, so each position compared has a model
        // behind it. A match with the third text returns the third offered model.
        const int count = std::min<int>(aeration_detail::AllowableCount(items, 2), static_cast<int>(offered.size()));
        for (int n = 1; n <= count; ++n)
            if (SameText(AllowableText(items, 2, n), text, kind_.modelIgnoringCase))
                return offered[static_cast<std::size_t>(n - 1)].model;
        // A list that was read but holds no match ends the search here; only an empty list falls
        // through to the display names.
        if (count > 0)
            return old;
    }
    // The ditch matches the display names; so does a tank whose list was not read.
    for (const ModelEntry& entry : kind_.models)
        if (SameText(entry.name, text, kind_.modelIgnoringCase))
            return entry.model;
    return old;
}

// Returns the message number of the first rule broken, or 0 when the dimensions can be used. The
// order of the tests therefore decides which message is shown when several rules fail.
template <class Record>
MessageNumber AerationModule<Record>::CheckDimensions(const StaticDialogValues& v, const DialogItems& items) const
{
    if (!kind_.ditch) {
        // Stages can be paired as source and target in stages times stages ways, so 3 stages allow
        // 9 recycles and a tenth is refused.
        if (v.stages * v.stages < v.recycles)
            return kind_.tooManyRecycles;
        if (v.recycles > static_cast<int>(Record::RecycleSlots))
            return kind_.recycleCapacity;
        if (v.stages < v.wastageTank)
            return kind_.wastageStage;
        if (v.stages < v.controlTank)
            return kind_.controlStage;
        return 0;
    }
    // With the first wastage method in its list, the ditch skips both stage checks. For the other
    // methods the wastage and control stages must exist.
    const bool firstMethod = v.wastageMethod == AllowableText(items, 5, 1);
    if (!firstMethod && v.stages < v.wastageTank)
        return kind_.wastageStage;
    if (!firstMethod && v.stages < v.controlTank)
        return kind_.controlStage;
    return 0;
}

template <class Record>
StaticDialogValues AerationModule<Record>::ValuesOf(const Record& unit, const DialogItems& items) const
{
    // The ditch's dialog has no recycles item, which puts its wastage method at 5 instead of 6.
    const std::size_t wastageItem = kind_.ditch ? 5 : 6;
    StaticDialogValues v;
    v.name = unit.Name;
    v.model = ModelName(unit.Model);
    v.volume = unit.Volume;
    v.stages = unit.NumberOfStages;
    v.recycles = unit.NumberOfMLSSRecycles;
    // Stored methods count from 0 and the dialog's texts from 1, so method 0 shows the first text.
    v.wastageMethod = AllowableText(items, wastageItem, unit.WastageMethod + 1);
    v.wastageTank = unit.WastageTank;
    v.controlTank = unit.MLSSControlTank;
    v.recirculation = unit.RecirculationFlow;
    return v;
}

// Shows the dialog until the entries pass CheckDimensions or the user gives up. The entries go
// into v even when a check fails, so callers must use v only after true and must not pass it a
// live record's data expecting it unchanged.
template <class Record>
bool AerationModule<Record>::ShowChecked(const std::string& title, DialogItems& items, StaticDialogValues& v,
                                         bool newUnit, int& answer)
{
    const bool us = this->UsUnits();
    const Conversions convert(us);
    // In the ditch's dialog these items are the number of stages, the wastage tank and the control
    // tank, none of which may exceed the stage slots a record has.
    if (kind_.ditch && items.size() >= 7)
        for (std::size_t item : {4u, 6u, 7u})
            items[item - 1].UpperLimit = MaxAerationStages;
    for (;;) {
        // The values are rebuilt from v on each round, so a repeated dialog shows what was last
        // entered. Their order must match the dialog items and the indexes read back below.
        DialogValues values;
        values.emplace_back(v.name);
        values.emplace_back(v.model);
        // The ditch's volume passes through without conversion, both here and when read back. The
        // other kinds convert it in both directions, and the two places must stay in step.
        values.emplace_back(static_cast<double>(
            kind_.ditch ? static_cast<float>(v.volume) : convert.CubicMetresToGallons(static_cast<float>(v.volume))));
        values.emplace_back(v.stages);
        if (kind_.ditch) {
            values.emplace_back(v.wastageMethod);
            values.emplace_back(v.wastageTank);
            values.emplace_back(v.controlTank);
            values.emplace_back(static_cast<double>(
                convert.CubicMetresPerHourToMillionGallonsPerDay(static_cast<float>(v.recirculation))));
        } else {
            values.emplace_back(v.recycles);
            values.emplace_back(v.wastageMethod);
            values.emplace_back(v.wastageTank);
            values.emplace_back(v.controlTank);
        }
        // Working on a copy cut to the number of values keeps the caller's list whole for
        // ModelOfText and the checks.
        DialogItems shown = items;
        shown.resize(values.size());
        answer = this->Services().showDialog(title, shown, values, 10, 1, kind_.helpContext, this->ReadOnlyRun());
        // For a new unit any answer but 0 goes on, while an edit goes on only with 1.
        if (newUnit ? answer == 0 : answer != 1)
            return false;
        // The dialog holds plain numbers, and rounding keeps a 2.9999 from becoming stage 2, as a
        // bare cast would make it.
        auto whole = [&values](std::size_t i) { return static_cast<int>(std::lround(values[i].number())); };
        v.name = values[0].text();
        v.model = values[1].text();
        v.volume =
            kind_.ditch ? values[2].number() : convert.GallonsToCubicMetres(static_cast<float>(values[2].number()));
        v.stages = whole(3);
        if (kind_.ditch) {
            v.wastageMethod = values[4].text();
            v.wastageTank = whole(5);
            v.controlTank = whole(6);
            v.recirculation = convert.MillionGallonsPerDayToCubicMetresPerHour(static_cast<float>(values[7].number()));
        } else {
            v.recycles = whole(4);
            v.wastageMethod = values[5].text();
            v.wastageTank = whole(6);
            v.controlTank = whole(7);
        }
        const MessageNumber failed = CheckDimensions(v, items);
        if (failed == 0)
            return true;
        // OK shows the dialog again with the values entered; Cancel abandons it.
        if (this->ShowMessage(failed) != answer::Ok)
            return false;
    }
}

// Moves checked dialog values into a new record. It must run before Defaults, which depends on the
// model and stage count set here.
template <class Record>
void AerationModule<Record>::TakeNewValues(Record& unit, const StaticDialogValues& v, const DialogItems& items)
{
    unit.Name = v.name;
    unit.Model = ModelOfText(items, v.model, kind_.defaultModel);
    unit.Volume = static_cast<float>(v.volume);
    unit.NumberOfStages = static_cast<std::int16_t>(v.stages);
    if (!kind_.ditch)
        unit.NumberOfMLSSRecycles = static_cast<std::int16_t>(v.recycles);
    // A text not found among the four methods gives a negative position, and the method then stays
    // as it was.
    if (const int p = PositionAmong(items, kind_.ditch ? 5 : 6, v.wastageMethod, 4); p >= 0)
        unit.WastageMethod = static_cast<std::int16_t>(p);
    unit.WastageTank = static_cast<std::int16_t>(v.wastageTank);
    unit.MLSSControlTank = static_cast<std::int16_t>(v.controlTank);
    if (kind_.ditch)
        unit.RecirculationFlow = static_cast<float>(v.recirculation);
    unit.IntegralWastageError = {0, 0};
    ChooseModel(unit.Model);
}

template <class Record>
DialogItems AerationModule<Record>::StaticItems()
{
    DialogItems items = this->Items(kind_.dialogOwner, 0);
    // The two-feed and pure-oxygen tanks share the tank's description but offer
    // only their own models: the tank's list at the same positions names others.
    if ((kind_.twoFeed || kind_.pureOxygen) && items.size() >= 2) {
        // ModelOfText looks up the chosen text by position in this same offered list, so the two
        // must use the same list in the same order.
        DialogItem& model = items[1];
        const std::span<const ModelEntry> offered = kind_.offered.empty() ? kind_.models : kind_.offered;
        const int n = std::min<int>(static_cast<int>(offered.size()), DialogItem::MaxAllowableValues);
        model.NumberOfAllowableValues = static_cast<std::int16_t>(n);
        for (int i = 1; i <= DialogItem::MaxAllowableValues; ++i) {
            // Positions past the offered models are emptied and disabled, so none of the shared
            // tank list's names remain to be chosen. The array is indexed from 1.
            model.AllowableValues[static_cast<std::size_t>(i)] =
                i <= n ? DialogValue(std::string(offered[static_cast<std::size_t>(i - 1)].name)) : DialogValue();
            model.ValueEnabled[static_cast<std::size_t>(i)] = i <= n;
        }
    }
    return items;
}

// Makes a unit as a copy when source is 1 or more, and otherwise from defaults. With source 0 and
// the edit setting on, the dialog comes first; a negative source skips it. Cancelling returns
// false silently, while other failures show the create message.
template <class Record>
bool AerationModule<Record>::NewUnit(WorksId, UnitId& id, std::string& name, UnitId source)
{
    const DialogItems items = StaticItems();
    // An ID of 0 means none is free; nothing is built then, and the failure message below is
    // shown.
    const UnitId free = NewUnitID();
    Record unit;
    bool made = false;
    if (free != 0) {
        if (source >= 1) {
            if (const Record* copied = this->Units().Find(source)) {
                unit = *copied;
                unit.ID = free;
                unit.Name = kind_.copyName + std::to_string(free);
                unit.Deleted = FlagFalse;
                unit.LinkIDs.fill(NoLink);  // a copy starts unconnected
                made = true;
            }
        } else {
            unit.ID = free;
            unit.Deleted = FlagFalse;
            StaticDialogValues v;
            v.name = kind_.newName + std::to_string(free);
            v.model = ModelName(kind_.defaultModel);
            v.volume = 0;
            v.stages = kind_.ditch ? MaxAerationStages : 1;
            v.recycles = 0;
            v.wastageMethod = AllowableText(items, kind_.ditch ? 5 : 6, 1);
            v.wastageTank = aeration_detail::MiddleStage(v.stages);
            v.controlTank = aeration_detail::MiddleStage(v.stages);
            v.recirculation = 0;
            const ProgramState* state = this->Services().state;
            if (source == 0 && state != nullptr && state->editNewProcess && !items.empty()) {
                DialogItems shown = items;
                int answer = 0;
                if (!ShowChecked(kind_.newTitle, shown, v, true, answer))
                    return false;  // cancelled: no unit and no message
            }
            TakeNewValues(unit, v, items);
            try {
                // Errors while filling the defaults end in the create message, except a service
                // that is not wired, which is passed on to the caller.
                made = Defaults(unit);
            } catch (const ServiceNotWired&) {
                throw;
            } catch (const std::exception&) {
                made = false;
            }
        }
    }
    if (!made) {
        this->ShowMessage(kind_.messages.createUnit);
        return false;
    }
    // The record joins the list only once it is complete, so a failure or cancel above leaves no
    // partial unit behind.
    this->Units().Append(unit);
    // AdjustRecycles works on the listed unit, so this follows Append, whose new unit has the
    // index Count. An old count of 0 treats each recycle in use as added.
    if (!kind_.ditch)
        AdjustRecycles(this->Units().Count(), 0, unit.NumberOfMLSSRecycles, unit.NumberOfStages);
    this->Services().setCurrentProcess(unit.Model, unit.NumberOfStages);
    id = unit.ID;
    name = unit.Name;
    return true;
}

// Returns 0 when the unit is unknown, the dialog is incomplete or the user cancels, and the record
// is then unchanged. After an accepted edit it returns FlagTrue, with name holding the new name.
template <class Record>
int AerationModule<Record>::EditStaticData(UnitId id, std::string& name)
{
    const std::int32_t index = FindUnit(id);
    if (index < 1)
        return 0;
    Record& unit = this->Units().At(index);
    name = unit.Name;
    DialogItems items = StaticItems();
    if (items.size() < 8)
        return 0;
    StaticDialogValues v = ValuesOf(unit, items);
    int answer = 0;
    if (!ShowChecked(kind_.editTitle, items, v, false, answer))
        return 0;

    // The old stage count and model are kept because the record is overwritten below, and both
    // decide later what has to be rebuilt.
    const int oldStages = unit.NumberOfStages;
    const std::int16_t oldModel = unit.Model;
    unit.Name = v.name;
    unit.Model = ModelOfText(items, v.model, oldModel);
    ChooseModel(unit.Model);
    // A new model gets its run data before the new dimensions: for the old number of stages.
    if (!kind_.ditch && unit.Model != oldModel)
        Defaults(unit);
    unit.Volume = static_cast<float>(v.volume);
    unit.NumberOfStages = static_cast<std::int16_t>(v.stages);
    if (!kind_.ditch) {
        // The old recycle count is still needed here to tell added rows from kept ones, so this
        // must come before the next line stores the new one.
        AdjustRecycles(index, unit.NumberOfMLSSRecycles, v.recycles, v.stages);
        unit.NumberOfMLSSRecycles = static_cast<std::int16_t>(v.recycles);
    }
    if (const int p = PositionAmong(items, kind_.ditch ? 5 : 6, v.wastageMethod, 4); p >= 0)
        unit.WastageMethod = static_cast<std::int16_t>(p);
    unit.WastageTank = static_cast<std::int16_t>(v.wastageTank);
    unit.MLSSControlTank = static_cast<std::int16_t>(v.controlTank);
    if (kind_.ditch)
        unit.RecirculationFlow = static_cast<float>(v.recirculation);
    this->Services().setCurrentProcess(unit.Model, unit.NumberOfStages);
    if (kind_.ditch && unit.Model != oldModel)
        Defaults(unit);

    if (unit.NumberOfStages > oldStages) {
        // An added stage takes an equal share of the volume, the stages there were keep
        // theirs in proportion: a stage of no volume is no tank the engine can mix, and
        // the run would be refused. Feed and return sludge still go where they went.
        const int n = std::min<int>(unit.NumberOfStages, MaxAerationStages);
        // When 2 stages of 0.5 grow to 4, each kept stage is multiplied by 2/4 and becomes 0.25,
        // and each added one gets 1/4, so the volumes still sum to 1.
        const int kept = std::clamp(oldStages, 0, n);
        for (int i = 1; i <= kept; ++i)
            unit.Stages[static_cast<std::size_t>(i - 1)].FractionalVolumeOfStage *=
                static_cast<float>(kept) / static_cast<float>(n);
        for (int i = oldStages + 1; i <= unit.NumberOfStages && i <= MaxAerationStages; ++i) {
            StageData& s = unit.Stages[static_cast<std::size_t>(i - 1)];
            s.FractionalVolumeOfStage = 1.0f / static_cast<float>(n);
            s.FractionOfFeedToStage = s.FractionOfRASToStage = 0;
            // For other type codes an added stage keeps the control settings its slot already
            // held.
            if (kind_.typeCode == 500) {
                s.DOControlStage = static_cast<std::int16_t>(i);
                s.Gain = 1.3f;
                s.IntegralTime = 0.25f;
                s.MaximumKLaOfStage = 10;
                s.MinimumKLaOfStage = 2;
                s.DOSetPoint = 2;
                s.Controller = 4;
            }
        }
    } else {
        // With fewer stages, part of the volume, feed or returned sludge may have gone with those
        // removed, so the rest is scaled up to 1 again.
        NormaliseDistribution(id);
    }
    name = unit.Name;
    return FlagTrue;
}

// The first schedule that cannot be shifted ends the loop with the kind's message number; 0 means
// the schedules of all units in the list were shifted.
template <class Record>
MessageNumber AerationModule<Record>::ShiftOperationData(float offset)
{
    // A schedule without a row at or before the offset stays as it was.
    for (Record& unit : this->Units())
        if (!unit.Operation.Shift(offset))
            return kind_.shiftFailed;
    return 0;
}

template <class Record>
void AerationModule<Record>::DeleteWorksData(WorksId works)
{
    SQLite::Database& db = this->Services().worksDatabase();
    // Runs one delete. Depending on the kind, an error either stops the whole operation or is
    // swallowed so that the next table is still tried.
    auto run = [this](auto&& statement) {
        if (!kind_.deletesGoOn) {
            statement();
            return;
        }
        try {
            statement();
        } catch (const std::exception&) {
            // An older database without one of the tables: the others are still emptied.
        }
    };
    // The report table is keyed by process type as well, so the type code limits the delete to
    // rows of this kind of unit.
    run([&] {
        SQLite::Statement remove(
            db, DeleteStatement(process_report::Table, {key_column::WorksID, process_report::ProcessID}));
        remove.bind(1, works);
        remove.bind(2, kind_.typeCode);
        remove.exec();
    });
    // The list is a copy, so adding the master table, emptied last, does not alter the kind's own
    // run tables.
    std::vector<std::string> tables = kind_.runTables;
    tables.push_back(kind_.masterTable);
    for (const std::string& table : tables)
        run([&] {
            SQLite::Statement remove(db, DeleteStatement(table, {key_column::WorksID}));
            remove.bind(1, works);
            remove.exec();
        });
}

// Removes one run's rows from the report table and the kind's run tables. Unlike DeleteWorksData
// it does not add the master table, as it clears a run and not the works.
template <class Record>
void AerationModule<Record>::DeleteRunData(WorksId works, RunId runId)
{
    SQLite::Database& db = this->Services().worksDatabase();
    auto run = [this](auto&& statement) {
        if (!kind_.deletesGoOn) {
            statement();
            return;
        }
        try {
            statement();
        } catch (const std::exception&) {
        }
    };
    run([&] {
        SQLite::Statement remove(db, DeleteStatement(process_report::Table, {key_column::WorksID, key_column::RunID,
                                                                             process_report::ProcessID}));
        remove.bind(1, works);
        remove.bind(2, runId);
        remove.bind(3, kind_.typeCode);
        remove.exec();
    });
    for (const std::string& table : kind_.runTables)
        run([&] {
            SQLite::Statement remove(db, DeleteStatement(table, {key_column::WorksID, key_column::RunID}));
            remove.bind(1, works);
            remove.bind(2, runId);
            remove.exec();
        });
}

// Each role file instantiates the members it defines for the four records.
template class AerationModule<ACTSLDGERecord>;
// The member definitions are in this .cpp, so a record type without its own line here would fail
// to link.
template class AerationModule<ACTSLDGE2Record>;
template class AerationModule<OXIDITCHRecord>;
template class AerationModule<VITOXRecord>;

}  // namespace velda::frontend
