// The film modules' state rows.

#include "units/biofilm/biofilm_state_tables.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>

namespace velda::frontend {

namespace {
constexpr int Components = 13;
constexpr const char* LayerColumn = "Layer";

int Clamped(int n, int most) { return std::clamp(n, 0, most); }
}  // namespace

TableColumn<BiofilmRecord> BiofilmParamColumn(int n, bool sewage, std::function<int(const BiofilmRecord&)> count)
{
    using Rec = BiofilmRecord;
    TableColumn<Rec> column;
    column.name = "Param" + std::to_string(n);
    column.read = [n, sewage, count, name = column.name](Rec& u, const RowReader& reader) {
        if (n <= count(u))
            reader.Read(name, sewage ? u.Swg(n) : u.Unit(n));
    };
    column.bind = [n, sewage, count](SQLite::Statement& s, int position, const Rec& u) {
        if (n <= count(u))
            s.bind(position, static_cast<double>(sewage ? u.Swg(n) : u.Unit(n)));
        else
            s.bind(position);
    };
    return column;
}

BiofilmStateTable::BiofilmStateTable(std::string name, std::string unitColumn, Rows rows,
                                     std::function<int(const BiofilmRecord&)> stages, bool temperature)
    : RunTable<BiofilmRecord>(std::move(name), std::move(unitColumn), RunFamily::State),
      rows_(rows),
      stages_(std::move(stages)),
      temperature_(temperature)
{
}

void BiofilmStateTable::CopyValues(BiofilmRecord& from, BiofilmRecord& to) const
{
    for (int stage = 1; stage <= BiofilmMaxStages; ++stage)
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            const BiofilmStageState& a = from.stages.At(stage, slot);
            BiofilmStageState& b = to.stages.At(stage, slot);
            if (rows_ == Rows::Bulk) {
                b.Comp = a.Comp;
                b.Biofilm = a.Biofilm;
                b.Temperature = a.Temperature;
            } else {
                b.Layer = a.Layer;
            }
        }
}

int BiofilmStateTable::Read(SQLite::Database& db, WorksId works, RunId run, BiofilmRecord& unit,
                            bool endStateOnly) const
{
    SQLite::Statement query = UnitRowsQuery(db, works, run, unit.ID, endStateOnly);
    const RowReader reader(query);
    const int stages = Clamped(stages_(unit), BiofilmMaxStages);
    const int layers = Clamped(unit.BiofilmLayers, BiofilmMaxLayers);
    int taken = 0;
    while (query.executeStep()) {
        std::int16_t stage = 0, slot = -1, layer = 0;
        if (!reader.Read(key_column::Stage, stage) || !reader.Read(key_column::StartEndRun, slot))
            continue;
        if (stage < 1 || stage > stages || slot < StartSlot || slot > EndSlot)
            continue;
        BiofilmStageState& s = unit.stages.At(stage, endStateOnly ? StartSlot : slot);
        if (rows_ == Rows::Bulk) {
            for (int n = 1; n <= Components; ++n)
                reader.Read("Comp" + std::to_string(n), s.C(n));
            reader.Read("Biofilm", s.Biofilm);
            if (temperature_)
                reader.Read("Temperature", s.Temperature);
        } else {
            if (!reader.Read(LayerColumn, layer) || layer < 1 || layer > layers)
                continue;
            for (int n = 1; n <= Components; ++n)
                reader.Read("Comp" + std::to_string(n), s.L(layer, n));
        }
        ++taken;
    }
    return taken;
}

void BiofilmStateTable::Write(SQLite::Database& db, WorksId works, RunId run,
                              const UnitArray<BiofilmRecord>& units) const
{
    DeleteRun(db, works, run);
    std::vector<std::string> names = {key_column::WorksID, key_column::RunID, UnitColumn(), key_column::Stage,
                                      key_column::StartEndRun};
    if (rows_ == Rows::Layers)
        names.push_back(LayerColumn);
    for (int n = 1; n <= Components; ++n)
        names.push_back("Comp" + std::to_string(n));
    if (rows_ == Rows::Bulk) {
        names.push_back("Biofilm");
        if (temperature_)
            names.push_back("Temperature");
    }
    SQLite::Statement insert(db, InsertStatement(Name(), names));
    for (const BiofilmRecord& stored : units) {
        if (!stored.IsStored() || !AppliesTo(stored))
            continue;
        const int stages = Clamped(stages_(stored), BiofilmMaxStages);
        const int layers = rows_ == Rows::Layers ? Clamped(stored.BiofilmLayers, BiofilmMaxLayers) : 1;
        for (int stage = 1; stage <= stages; ++stage)
            for (int slot = StartSlot; slot <= EndSlot; ++slot)
                for (int layer = 1; layer <= layers; ++layer) {
                    const BiofilmStageState& s = stored.stages.At(stage, slot);
                    insert.reset();
                    insert.clearBindings();
                    int position = 1;
                    insert.bind(position++, works);
                    insert.bind(position++, run);
                    insert.bind(position++, stored.ID);
                    insert.bind(position++, stage);
                    insert.bind(position++, slot);
                    if (rows_ == Rows::Layers) {
                        insert.bind(position++, layer);
                        for (int n = 1; n <= Components; ++n)
                            insert.bind(position++, static_cast<double>(s.L(layer, n)));
                    } else {
                        for (int n = 1; n <= Components; ++n)
                            insert.bind(position++, static_cast<double>(s.C(n)));
                        insert.bind(position++, static_cast<double>(s.Biofilm));
                        if (temperature_)
                            insert.bind(position++, static_cast<double>(s.Temperature));
                    }
                    insert.exec();
                }
    }
}

}  // namespace velda::frontend
