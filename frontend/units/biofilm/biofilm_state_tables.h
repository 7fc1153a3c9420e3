#pragma once
// The start and end states of the film modules' stages (for the contactors
// their stage-and-sector compartments) in the works database: one row per
// stage and state slot with the bulk liquid, the film thickness and the
// temperature, and one row per stage, slot and film layer with the layer's
// components. Rows outside the unit's stages or layers are ignored.

#include "units/biofilm/biofilm_records.h"
#include "units/framework/unit_tables.h"

#include <functional>
#include <string>

namespace velda::frontend {

class BiofilmStateTable final : public RunTable<BiofilmRecord> {
public:
    enum class Rows { Bulk, Layers };
    // stages: how many rows of each slot the unit has; temperature: whether the
    // bulk rows hold the stage temperature (the contactors').
    BiofilmStateTable(std::string name, std::string unitColumn, Rows rows,
                      std::function<int(const BiofilmRecord&)> stages, bool temperature = true);

    bool HasSlots() const noexcept override { return true; }
    void CopyValues(BiofilmRecord& from, BiofilmRecord& to) const override;
    int Read(SQLite::Database& db, WorksId works, RunId run, BiofilmRecord& unit, bool endStateOnly) const override;
    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<BiofilmRecord>& units) const override;

private:
    Rows rows_;
    std::function<int(const BiofilmRecord&)> stages_;
    bool temperature_;
};

// Param n of a calibration row (sewage or process), read and written while
// the count the unit's model has covers it; beyond it the column holds Null.
TableColumn<BiofilmRecord> BiofilmParamColumn(int n, bool sewage, std::function<int(const BiofilmRecord&)> count);

}  // namespace velda::frontend
