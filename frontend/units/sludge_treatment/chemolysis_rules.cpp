// The chemolysis unit's own rules: run defaults, the pre-run check, the works'
// industrial components, the initial grid's names, the results window of a unit
// without stage states, and the deleters that pass over what is missing.

#include "units/sludge_treatment/chemolysis.h"

#include "units/framework/field_findings.h"

#include <algorithm>

namespace velda::frontend {

namespace {
using R = ChemolysisRecord;
using S = ChemolysisStage;

const FieldRules<R>& ChemolysisRules()
{
    static const FieldRules<R> rules{"Chemolysis unit",
                                     [](const R& u) { return !u.IsDeleted(); },
                                     {{chemolysis_message::NoVolume,
                                       "Volume",
                                       // The hydrolysing models spread their residence time over the volume.
                                       [](const R& u) { return u.Model != 1 && !(u.Volume > 0); },
                                       {&R::Volume, UsUnit::Volume, "m³"}},
                                      {chemolysis_message::Unconnected,
                                       "",
                                       [](const R& u) {
                                           return std::any_of(u.LinkIDs.begin(), u.LinkIDs.end(),
                                                              [](LinkId l) { return l == NoLink; });
                                       },
                                       {}}}};
    return rules;
}

// Runs a step of a deleter, passing over its failure.
template <class Step>
void Quietly(Step step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

// Stages 1 to the unit's count start at the ambient temperature and pH 7; their
// determinands, and the stages beyond the count, stay as they were.
bool CHEMOLYSIS::Defaults(R& u, float ambient, std::int16_t report)
{
    u.operation.ResetTo(ChemolysisRow{});
    const int stages = std::clamp(static_cast<int>(u.NumberOfStages), 1, ChemolysisMaxStages);
    for (int stage = 1; stage <= stages; ++stage)
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            S& s = u.stages.At(stage, slot);
            s.Temperature = ambient;
            s.pH = 7.0f;
        }
    u.CalibSwgDefault = FlagTrue;
    u.Report = report;
    u.calib = ChemolysisCalibration{};
    return true;
}

MessageNumber CHEMOLYSIS::Check(const UnitArray<R>& units) { return ChemolysisRules().Verdict(units); }

// A works with a staged unit carries the 20 industrial components in its streams.
MessageNumber CHEMOLYSIS::ReadUnits(WorksId works)
{
    const MessageNumber result = DeclaredUnitModule<R, S>::ReadUnits(works);
    if (result == 0 && Services().state != nullptr)
        for (const R& u : Units())
            if (ChemolysisHasStates(u.Model))
                Services().state->compoundsInUse = true;
    return result;
}

// Items 47 to 66 of the initial grid are the industrial components, named as the works names them.
void CHEMOLYSIS::AdjustGrid(DialogItems& items) const
{
    if (items.size() < static_cast<std::size_t>(ChemolysisStageStates) || !Services().componentName.Wired())
        return;
    for (int n = 1; n <= 20; ++n)
        items[static_cast<std::size_t>(45 + n)].Prompt = Services().componentName(n);
}

MessageNumber CHEMOLYSIS::ShowResults(UnitId id)
{
    const R* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    if (!ChemolysisHasStates(unit->Model)) {
        ShowMessage(chemolysis_message::NoStageResults);
        return 0;
    }
    return DeclaredUnitModule<R, S>::ShowResults(id);
}

void CHEMOLYSIS::DeleteWorksData(WorksId works)
{
    const UnitTables<R>& tables = TableUnitModule<R>::Tables();
    SQLite::Database& db = Services().worksDatabase();
    Quietly([&] {
        SQLite::Statement remove(
            db, DeleteStatement(process_report::Table, {key_column::WorksID, process_report::ProcessID}));
        remove.bind(1, works);
        remove.bind(2, ChemolysisType);
        remove.exec();
    });
    for (const RunTablePtr<R>& table : tables.runTables)
        Quietly([&] { table->DeleteWorks(db, works); });
    Quietly([&] {
        SQLite::Statement remove(db, DeleteStatement(tables.master.name, {key_column::WorksID}));
        remove.bind(1, works);
        remove.exec();
    });
}

void CHEMOLYSIS::DeleteRunData(WorksId works, RunId run)
{
    const UnitTables<R>& tables = TableUnitModule<R>::Tables();
    SQLite::Database& db = Services().worksDatabase();
    Quietly([&] {
        SQLite::Statement remove(db, DeleteStatement(process_report::Table, {key_column::WorksID, key_column::RunID,
                                                                             process_report::ProcessID}));
        remove.bind(1, works);
        remove.bind(2, run);
        remove.bind(3, ChemolysisType);
        remove.exec();
    });
    for (const RunTablePtr<R>& table : tables.runTables)
        Quietly([&] { table->DeleteRun(db, works, run); });
}

}  // namespace velda::frontend
