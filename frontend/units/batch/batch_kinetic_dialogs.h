#pragma once
// The stoichiometry and switching-coefficient dialogs of the batch reactors
// on the ASM2 models: a range of the kinetic values, of the master when the
// unit follows one (the unit holds the master's set afterwards, whatever the
// dialog answered). Included at the end of batch.h.

#include "units/batch/batch.h"

namespace velda::frontend {

// The kinetic values (first and last, from 1) a dialog shows of a model; none
// for a model without the dialog. `stoichiometry`: dialog 90, else 80.
struct BatchKineticRange {
    int first = 0, last = 0;
};
BatchKineticRange BatchKineticDialogRange(std::int16_t model, bool stoichiometry);

template <class Record>
int BatchModule<Record>::EditKineticRange(UnitId id, bool stoichiometry)
{
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return 0;
    Record* master = this->MasterOf(*unit);
    Record& edited = master != nullptr ? *master : *unit;
    const BatchKineticRange range = BatchKineticDialogRange(edited.Model, stoichiometry);
    bool stored = false;
    if (range.first > 0) {
        const auto owner = static_cast<std::int16_t>(this->TypeCode() + (edited.Model == 7 ? 7 : 3));
        DialogItems items = this->Items(owner, stoichiometry ? 90 : 80);
        const auto count = static_cast<std::size_t>(range.last - range.first + 1);
        if (items.size() >= count) {
            items.resize(count);
            DialogValues values;
            for (int n = range.first; n <= range.last; ++n)
                values.emplace_back(static_cast<double>(edited.sewage.Kinetics[static_cast<std::size_t>(n - 1)]));
            const std::int16_t help = static_cast<std::int16_t>((this->TypeCode() == SbrType    ? 1700
                                                                 : this->TypeCode() == CassType ? 2000
                                                                                                : 6000) +
                                                                (stoichiometry ? 90 : 80));
            if (this->Services().showDialog(stoichiometry ? "Sewage stoichiometry data" : "Switching coefficients",
                                            items, values, 9, 1, help, this->ReadOnlyRun()) == 1) {
                for (std::size_t i = 0; i < count && i < values.size(); ++i)
                    edited.sewage.Kinetics[static_cast<std::size_t>(range.first - 1) + i] =
                        static_cast<float>(values[i].number());
                edited.UseDefCalibSwg = FlagFalse;
                stored = true;
            }
        }
    }
    if (master != nullptr)
        unit->sewage = master->sewage;
    return stored ? FlagTrue : 0;
}

}  // namespace velda::frontend
