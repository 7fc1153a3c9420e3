#pragma once
// The "Sewage calibration data" dialog of the batch reactors: the settling
// curve and its values, then the kinetic values the dialog shows of the
// model. A unit that follows a master edits the master's set and holds a copy
// of it afterwards, whatever the dialog answered. Included at the end of batch.h.

#include "units/batch/batch.h"
#include "units/secondary/settling_curves.h"

#include <array>

namespace velda::frontend {

// The kinetic values the dialog shows of a model: 30, 26, 30 (the ASM2 models,
// whose switches and stoichiometry have dialogs of their own) or 46; 0 for a
// model it has no description of.
int BatchSewageDialogKinetics(std::int16_t model);
// The owner of a model's description: the type, type + 2, + 3 or + 20.
std::int16_t BatchSewageDialogOwner(ProcessTypeCode type, std::int16_t model);
std::int16_t BatchSewageDialogHelp(ProcessTypeCode type);

template <class Record>
void BatchModule<Record>::TakeMasterSewage(Record& unit)
{
    this->PullFromMaster(unit, [](const Record& master, Record& follower) { follower.sewage = master.sewage; });
}

template <class Record>
void BatchModule<Record>::PushSewageToMaster(const Record& unit)
{
    this->PushToMaster(unit, [](const Record& follower, Record& master) { master.sewage = follower.sewage; });
}

template <class Record>
int BatchModule<Record>::EditSewage(Record& unit)
{
    Record* master = this->MasterOf(unit);
    Record& edited = master != nullptr ? *master : unit;
    BatchSewageCalibration& s = edited.sewage;
    const int kinetics = BatchSewageDialogKinetics(edited.Model);
    const std::size_t first = this->TypeCode() == IdeaType ? 1 : 0;  // IDEA shows its cut-off first
    DialogItems items =
        kinetics > 0 ? this->Items(BatchSewageDialogOwner(this->TypeCode(), edited.Model), 30) : DialogItems{};
    // The curve texts are those of the own model's description, whatever the model.
    const DialogItems curves = this->Items(this->TypeCode(), 30);
    bool stored = false;
    if (kinetics > 0 && items.size() >= first + 8 + static_cast<std::size_t>(kinetics) && curves.size() > first) {
        items.resize(first + 8 + static_cast<std::size_t>(kinetics));
        const bool us = this->UsUnits();
        const bool ownModel = edited.Model == 1;
        const std::size_t tref = first + 8 + 4;  // the own model's fifth kinetic value
        auto shown = [&](std::size_t item, double si) {
            if (item == first + 2 || item == first + 3)
                return ToDisplayUnits(UsUnit::Velocity, si, us);
            if (ownModel && item == tref)
                return ToDisplayUnits(UsUnit::Temperature, si, us);
            return si;
        };
        DialogValues values(items.size());
        if (first == 1)
            values[0] = DialogValue(static_cast<double>(s.SludgeCutOff));
        // Curves 1 to 4 are offered in SI units, 5 and 6 in US units.
        const int curve =
            us ? (s.SSVIChoice == 6 ? 2 : 1) : (s.SSVIChoice >= 1 && s.SSVIChoice <= 4 ? s.SSVIChoice : 1);
        values[first] = DialogValue(AllowableText(curves, first + 1, curve));
        values[first + 1] = DialogValue(static_cast<double>(s.SSVI));
        const std::array<float, 6> settling{s.V0, s.Vmax, s.b1, s.b2, s.Hindered, s.NonSett};
        for (std::size_t i = 0; i < settling.size(); ++i)
            values[first + 2 + i] = DialogValue(shown(first + 2 + i, settling[i]));
        for (int k = 0; k < kinetics; ++k) {
            const std::size_t item = first + 8 + static_cast<std::size_t>(k);
            values[item] = DialogValue(shown(item, s.Kinetics[static_cast<std::size_t>(k)]));
        }
        if (this->Services().showDialog("Sewage calibration data", items, values, 9, 1,
                                        BatchSewageDialogHelp(this->TypeCode()), this->ReadOnlyRun()) == 1) {
            auto number = [&values](std::size_t item) { return static_cast<float>(values[item].number()); };
            if (first == 1)
                s.SludgeCutOff = number(0);
            if (const int p = PositionAmong(curves, first + 1, values[first].text(), 4); p >= 0)
                s.SSVIChoice = static_cast<std::int16_t>(us ? p + 5 : p + 1);
            s.SSVI = number(first + 1);
            const SettlingParameters entered{number(first + 2), number(first + 3), number(first + 4),
                                             number(first + 5)};
            SettlingParameters result{s.V0, s.Vmax, s.b1, s.b2};
            SettlingFromSVI(s.SSVIChoice, s.SSVI, result, entered, us);
            s.V0 = result.velocity;
            s.Vmax = result.maximumVelocity;
            s.b1 = result.hindered;
            s.b2 = result.discrete;
            s.Hindered = number(first + 6);
            s.NonSett = number(first + 7);
            for (int k = 0; k < kinetics; ++k) {
                const std::size_t item = first + 8 + static_cast<std::size_t>(k);
                double value = values[item].number();
                if (ownModel && item == tref)
                    value = us && value <= 32 ? 0.0 : FromDisplay(UsUnit::Temperature, value, us);
                s.Kinetics[static_cast<std::size_t>(k)] = static_cast<float>(value);
            }
            edited.UseDefCalibSwg = FlagFalse;
            stored = true;
        }
    }
    if (master != nullptr)
        unit.sewage = master->sewage;
    return stored ? FlagTrue : 0;
}

}  // namespace velda::frontend
