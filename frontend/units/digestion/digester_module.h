#pragma once
// What the three digester modules share beyond the declared-module pattern:
// placing a digester of the front's list into the module (reusing a record of
// the same ID that lies deleted there), taking a renamed head, and adding the
// front's entries as the module reads a works.

#include "units/digestion/combined_mad.h"
#include "units/framework/declared_unit_module.h"

#include <functional>

namespace velda::frontend {

namespace digester_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
}  // namespace digester_link

// The digester's head from the front's entry into a module record (which has a SludgeVolume).
template <class Record>
void TakeDigesterHead(Record& unit, const CombinedMADRecord& entry)
{
    unit.ID = entry.ID;
    unit.Name = entry.Name;
    unit.SludgeVolume = entry.SludgeVolume;
    if constexpr (requires { unit.GasVolume; })
        unit.GasVolume = entry.GasVolume;
    unit.LinkIDs[digester_link::Inlet] = entry.InletLinkID;
    unit.LinkIDs[digester_link::Outlet] = entry.OutletLinkID;
}

// A digester module: a declared module that the front can place digesters into.
template <class Record, class Layer>
class DigesterModule : public DeclaredUnitModule<Record, Layer>, public DigesterHolder {
    using Base = DeclaredUnitModule<Record, Layer>;

public:
    DigesterModule(UnitServices services, typename Base::Declaration declaration, CombinedMAD* front)
        : Base(std::move(services), std::move(declaration)), front_(front)
    {
    }

    UnitModule& Module() override { return *this; }

    bool AddFromCombined(const CombinedMADRecord& entry) override
    {
        Record placed;
        if (const Record* old = this->Units().Find(entry.ID))
            placed = *old;
        TakeDigesterHead(placed, entry);
        placed.Model = entry.Model;
        placed.Deleted = FlagFalse;
        if (!this->SetDefaults(placed))
            return false;
        if (Record* old = this->Units().Find(entry.ID))
            *old = std::move(placed);
        else
            this->Units().Append(std::move(placed));
        return true;
    }

    void TakeHead(const CombinedMADRecord& entry) override
    {
        if (Record* unit = this->Units().Find(entry.ID))
            TakeDigesterHead(*unit, entry);
    }

    // Reads the module's digesters and gives the front one entry for each.
    MessageNumber ReadUnits(WorksId works) override
    {
        const MessageNumber read = Base::ReadUnits(works);
        if (read == 0 && front_ != nullptr)
            for (const Record& unit : this->Units()) {
                CombinedMADRecord entry;
                entry.ID = unit.ID;
                entry.Name = unit.Name;
                entry.Model = unit.Model;
                entry.SludgeVolume = unit.SludgeVolume;
                if constexpr (requires { unit.GasVolume; })
                    entry.GasVolume = unit.GasVolume;
                entry.InletLinkID = unit.LinkIDs[digester_link::Inlet];
                entry.OutletLinkID = unit.LinkIDs[digester_link::Outlet];
                front_->AddEntry(entry);
            }
        return read;
    }

private:
    CombinedMAD* front_;
};

}  // namespace velda::frontend
