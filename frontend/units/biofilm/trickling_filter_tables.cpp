// The trickling filters' tables: the definitions, the stage and layer states
// of both slots, and the sewage and process calibration.

#include "units/biofilm/biofilm_lifecycle.h"
#include "units/biofilm/biofilm_tables.h"
#include "units/biofilm/trickling_filter.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>

namespace velda::frontend {

namespace {

using R = TricklingFilterRecord;
using S = BiofilterStageState;
constexpr int Columns = 17;
constexpr const char* LayerColumn = "Layer";

// The simple filter's nine named states, in the column order.
float S::*const Named[] = {&S::SolBOD, &S::O2,  &S::FeedSolids,   &S::BiomassSolids, &S::InertSolids,
                           &S::NH3,    &S::NO3, &S::Heterotrophs, &S::Autotrophs};
const char* const NamedColumns[] = {"SolBOD", "O2",  "FeedSolids",   "BiomassSolids", "InertSolids",
                                    "NH3",    "NO3", "Heterotrophs", "Autotrophs"};

int Clamped(int n, int most) { return std::clamp(n, 0, most); }

// A float member of the record as a calibration column.
TableColumn<R> FloatColumn(const char* name, float R::*member)
{
    TableColumn<R> column;
    column.name = name;
    column.read = [member, name](R& u, const RowReader& reader) { reader.Read(name, u.*member); };
    column.bind = [member](SQLite::Statement& s, int position, const R& u) {
        s.bind(position, static_cast<double>(u.*member));
    };
    return column;
}

TableColumn<R> FlagColumn(const char* name, std::int16_t R::*member)
{
    TableColumn<R> column;
    column.name = name;
    column.read = [member, name](R& u, const RowReader& reader) { reader.Read(name, u.*member); };
    column.bind = [member](SQLite::Statement& s, int position, const R& u) { s.bind(position, u.*member); };
    return column;
}

// Param n: written whatever the model, read while the model's count covers it
// (a column past it is no data of the model).
TableColumn<R> ParamColumn(int n, bool sewage)
{
    TableColumn<R> column;
    column.name = "Param" + std::to_string(n);
    column.read = [n, sewage, name = column.name](R& u, const RowReader& reader) {
        if (!sewage)
            reader.Read(name, u.Unit(n));
        else if (n <= CalibSwgParamsOfModel(BiofilmKind::TricklingFilter, u.Model))
            reader.Read(name, u.Swg(n));
    };
    column.bind = [n, sewage](SQLite::Statement& s, int position, const R& u) {
        s.bind(position, static_cast<double>(sewage ? u.Swg(n) : u.Unit(n)));
    };
    return column;
}

}  // namespace

int FilterBulkValues(std::int16_t model)
{
    switch (model) {
    case 1: return 9;
    case 2:
    case 4: return 12;
    case 3:
    case 5: return 13;
    case 20: return 17;
    default: return 0;
    }
}

int FilterLayerValues(std::int16_t model)
{
    switch (model) {
    case 2:
    case 4: return 9;
    case 3:
    case 5: return 13;
    case 20: return 17;
    default: return 0;
    }
}

bool FilterOnFilm(std::int16_t model) { return FilterLayerValues(model) > 0; }

FilterStateTable::FilterStateTable(std::string name, bool layers)
    : RunTable<R>(std::move(name), TablesOf(BiofilmKind::TricklingFilter).unitColumn, RunFamily::State), layers_(layers)
{
}

void FilterStateTable::CopyValues(R& from, R& to) const
{
    for (int stage = 1; stage <= BiofilmMaxStages; ++stage)
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            const S& a = from.stages.At(stage, slot);
            S& b = to.stages.At(stage, slot);
            if (layers_) {
                b.Layer = a.Layer;
            } else {
                for (float S::*m : Named)
                    b.*m = a.*m;
                b.Comp = a.Comp;
                b.Biofilm = a.Biofilm;
            }
        }
}

int FilterStateTable::Read(SQLite::Database& db, WorksId works, RunId run, R& unit, bool endStateOnly) const
{
    if (layers_ && !FilterOnFilm(unit.Model))
        return 0;  // the simple filter has no film
    SQLite::Statement query = UnitRowsQuery(db, works, run, unit.ID, endStateOnly);
    const RowReader reader(query);
    const int stages = Clamped(unit.NumberOfStages, BiofilmMaxStages);
    const int layers = Clamped(unit.NumberOfLayers, BiofilmMaxLayers);
    const int bulk = FilterOnFilm(unit.Model) ? FilterBulkValues(unit.Model) : 0;
    const int layerValues = FilterLayerValues(unit.Model);
    int taken = 0;
    while (query.executeStep()) {
        std::int16_t stage = 0, slot = -1, layer = 0;
        if (!reader.Read(key_column::Stage, stage) || !reader.Read(key_column::StartEndRun, slot))
            continue;
        if (stage < 1 || stage > stages || slot < StartSlot || slot > EndSlot)
            continue;
        S& s = unit.stages.At(stage, endStateOnly ? StartSlot : slot);
        if (layers_) {
            if (!reader.Read(LayerColumn, layer) || layer < 1 || layer > layers)
                continue;
            for (int n = 1; n <= layerValues; ++n)
                reader.Read("Comp" + std::to_string(n), s.L(layer, n));
        } else {
            for (std::size_t i = 0; i < std::size(Named); ++i)
                reader.Read(NamedColumns[i], s.*Named[i]);
            for (int n = 1; n <= bulk; ++n)
                reader.Read("Comp" + std::to_string(n), s.C(n));
            if (bulk > 0)
                reader.Read("Biofilm", s.Biofilm);
        }
        ++taken;
    }
    return taken;
}

void FilterStateTable::Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<R>& units) const
{
    DeleteRun(db, works, run);
    std::vector<std::string> names = {key_column::WorksID, key_column::RunID, UnitColumn(), key_column::Stage,
                                      key_column::StartEndRun};
    if (layers_)
        names.push_back(LayerColumn);
    else
        names.insert(names.end(), std::begin(NamedColumns), std::end(NamedColumns));
    for (int n = 1; n <= Columns; ++n)
        names.push_back("Comp" + std::to_string(n));
    if (!layers_)
        names.push_back("Biofilm");
    SQLite::Statement insert(db, InsertStatement(Name(), names));
    for (const R& stored : units) {
        if (!stored.IsStored() || !AppliesTo(stored))
            continue;
        const bool film = FilterOnFilm(stored.Model);
        if (layers_ && !film)
            continue;
        const int stages = Clamped(stored.NumberOfStages, BiofilmMaxStages);
        const int layers = layers_ ? Clamped(stored.NumberOfLayers, BiofilmMaxLayers) : 1;
        const int bulk = FilterBulkValues(stored.Model);
        const int layerValues = FilterLayerValues(stored.Model);
        for (int stage = 1; stage <= stages; ++stage)
            for (int layer = 1; layer <= layers; ++layer)
                for (int slot = StartSlot; slot <= EndSlot; ++slot) {
                    const S& s = stored.stages.At(stage, slot);
                    insert.reset();
                    insert.clearBindings();
                    int position = 1;
                    insert.bind(position++, works);
                    insert.bind(position++, run);
                    insert.bind(position++, stored.ID);
                    insert.bind(position++, stage);
                    insert.bind(position++, slot);
                    if (layers_) {
                        insert.bind(position++, layer);
                        for (int n = 1; n <= Columns; ++n)
                            if (n <= layerValues)
                                insert.bind(position++, static_cast<double>(s.L(layer, n)));
                            else
                                insert.bind(position++);
                        insert.exec();
                        continue;
                    }
                    // The simple filter stores its named states (its film a constant 50
                    // and no components); the film models their components and film.
                    for (float S::*m : Named)
                        insert.bind(position++, film ? 0.0 : static_cast<double>(s.*m));
                    for (int n = 1; n <= Columns; ++n) {
                        if (film && n <= bulk)
                            insert.bind(position++, static_cast<double>(s.C(n)));
                        else if (stored.Model == 1 && n <= 12)
                            insert.bind(position++, 0.0);
                        else
                            insert.bind(position++);
                    }
                    insert.bind(position++, film ? static_cast<double>(s.Biofilm) : 50.0);
                    insert.exec();
                }
    }
}

UnitTables<TricklingFilterRecord> TricklingFilter::Tables(const TricklingFilter& self)
{
    const BiofilmTableFamily& family = TablesOf(BiofilmKind::TricklingFilter);
    UnitTables<R> tables;
    tables.moduleName = "TricklingFilter";
    tables.typeCode = TricklingFilterType;
    tables.messages = ModuleMessages::Block(family.readUnits, 32712, 32711, 0);
    tables.messages.createUnit = NamingOf(BiofilmKind::TricklingFilter).createFailure;
    tables.master.name = family.definitions;
    tables.master.columns = {
        ColumnsOf<R>::Field("Name", &R::Name),
        ColumnsOf<R>::Link("InletLinkID", biofilm_link::Inlet),
        ColumnsOf<R>::Link("OutletLinkID", biofilm_link::Outlet),
    };
    tables.master.afterRead = [&self](R& unit, const RowReader&) {
        unit.CalibSwgDefault = FlagFalse;
        unit.CalibUnitDefault = FlagFalse;
        if (self.Services().state != nullptr)
            ApplyModelFlags(BiofilmKind::TricklingFilter, unit.Model, *self.Services().state);
    };
    std::vector<TableColumn<R>> sewage = {
        FloatColumn("RefTemperature", &R::RefTemperature),
        FloatColumn("MaxSpHetGrowthRate", &R::MaxSpHetGrowthRate),
        FloatColumn("TempCoeffForHetGrowth", &R::TempCoeffForHetGrowth),
        FloatColumn("MaxSpAutoGrowthRate", &R::MaxSpAutoGrowthRate),
        FloatColumn("TempCoeffForAutoGrowth", &R::TempCoeffForAutoGrowth),
        FloatColumn("DegradRateSolids", &R::DegradRateSolids),
        FloatColumn("AdsorpCoeffK", &R::AdsorpCoeffK),
        FloatColumn("AdsorpCoeffh", &R::AdsorpCoeffh),
        FloatColumn("HalfRateHetBOD", &R::HalfRateHetBOD),
        FloatColumn("HalfRateHetO2", &R::HalfRateHetO2),
        FloatColumn("HalfRateAutoNH3", &R::HalfRateAutoNH3),
        FloatColumn("HalfRateAutoO2", &R::HalfRateAutoO2),
        FloatColumn("ViabHets", &R::ViabHets),
        FloatColumn("ViabAuto", &R::ViabAuto),
        FloatColumn("YieldHetsPerBOD", &R::YieldHetsPerBOD),
        FloatColumn("YieldAutoPerNH3", &R::YieldAutoPerNH3),
        FloatColumn("O2PerBOD", &R::O2PerBOD),
        FloatColumn("O2PerNH3", &R::O2PerNH3),
        FloatColumn("NO3PerNH3", &R::NO3PerNH3),
        FlagColumn("CalculateEquilibriumDO", &R::CalculateEquilibriumDO),
        FloatColumn("EquilibriumDO", &R::EquilibriumDO),
    };
    for (int n = 1; n <= TricklingFilterCalibSwgWritten(); ++n)
        sewage.push_back(ParamColumn(n, true));
    std::vector<TableColumn<R>> process = {
        FloatColumn("MediaDimension", &R::MediaDimension),
        FlagColumn("MediaSpecificSurfaceArea", &R::MediaSpecificSurfaceArea),
        FlagColumn("MediaEffectiveSurfaceArea", &R::MediaEffectiveSurfaceArea),
        FloatColumn("LiquidDepthInEachStage", &R::LiquidDepthInEachStage),
    };
    for (int n = 1; n <= CalibUnitParamsOf(BiofilmKind::TricklingFilter); ++n)
        process.push_back(ParamColumn(n, false));
    const std::string prefix = family.prefix, unitColumn = family.unitColumn;
    tables.runTables = {
        std::make_shared<FilterStateTable>(prefix + "Initial", false),
        std::make_shared<FilterStateTable>(prefix + "LayerInitial", true),
        RecordSetTable<R>(prefix + "CalibSwg", unitColumn, RunFamily::CalibSwg, &R::CalibSwgDefault, sewage),
        RecordSetTable<R>(prefix + "CalibUnit", unitColumn, RunFamily::CalibUnit, &R::CalibUnitDefault, process),
    };
    DeleteAlsoTheRestOf(tables.runTables, family.runTables);
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = prefix + "Initial";
    return tables;
}

}  // namespace velda::frontend
