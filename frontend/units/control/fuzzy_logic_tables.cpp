// The fuzzy-logic controller as declarations: its master and run tables (the
// inputs and outputs keyed by their slot, the rules by rule and input
// position), its dialogs and its defaults.

#include "units/control/fuzzy_editor.h"
#include "units/control/fuzzy_logic_unit.h"

#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

namespace velda::frontend {

namespace {

using R = FuzzyLogicRecord;
using C = ColumnsOf<FuzzyLogicRecord>;

constexpr const char* IndexColumn = "Index";

// One row per slot with a type, keyed by the slot's position from 1. A row
// outside the slots is ignored; slots without a row keep their contents.
template <class Row, std::size_t N>
class SlotRowsTable final : public RunTable<R> {
public:
    SlotRowsTable(std::string name, std::array<Row, N> R::*slots, std::vector<TableColumn<Row>> columns,
                  std::function<void(R&)> beforeRead, std::function<void(R&)> perRow)
        : RunTable<R>(std::move(name), key_column::ID, RunFamily::Other),
          slots_(slots),
          columns_(std::move(columns)),
          beforeRead_(std::move(beforeRead)),
          perRow_(std::move(perRow))
    {
    }

    void CopyValues(R& from, R& to) const override { to.*slots_ = from.*slots_; }

    int Read(SQLite::Database& db, WorksId works, RunId run, R& unit, bool) const override
    {
        SQLite::Statement query = UnitRowsQuery(db, works, run, unit.ID, false, IndexColumn);
        const RowReader reader(query);
        if (beforeRead_)
            beforeRead_(unit);
        int taken = 0;
        while (query.executeStep()) {
            std::int16_t index = 0;
            if (!reader.Read(IndexColumn, index) || index < 1 || static_cast<std::size_t>(index) > N)
                continue;
            Row& slot = (unit.*slots_)[static_cast<std::size_t>(index - 1)];
            for (const TableColumn<Row>& column : columns_)
                column.read(slot, reader);
            if (perRow_)
                perRow_(unit);
            ++taken;
        }
        return taken;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<R>& units) const override
    {
        DeleteRun(db, works, run);
        std::vector<std::string> names = {key_column::WorksID, key_column::RunID, UnitColumn(), IndexColumn};
        for (const TableColumn<Row>& column : columns_)
            names.push_back(column.name);
        SQLite::Statement insert(db, InsertStatement(Name(), names));
        for (const R& unit : units) {
            if (!unit.IsStored())
                continue;
            for (std::size_t i = 0; i < N; ++i) {
                const Row& slot = (unit.*slots_)[i];
                if (slot.Type <= fuzzy_kind::None)
                    continue;
                insert.reset();
                insert.clearBindings();
                int position = 1;
                insert.bind(position++, works);
                insert.bind(position++, run);
                insert.bind(position++, unit.ID);
                insert.bind(position++, static_cast<int>(i + 1));
                for (const TableColumn<Row>& column : columns_)
                    column.bind(insert, position++, slot);
                insert.exec();
            }
        }
    }

private:
    std::array<Row, N> R::*slots_;
    std::vector<TableColumn<Row>> columns_;
    std::function<void(R&)> beforeRead_;
    std::function<void(R&)> perRow_;
};

// One row per rule and input position whose set is above 0; the rule's output
// and set repeat on each. The rule count only grows with the rows read.
class RuleRowsTable final : public RunTable<R> {
public:
    RuleRowsTable() : RunTable<R>("FuzzyRules", key_column::ID, RunFamily::Other) {}

    void CopyValues(R& from, R& to) const override
    {
        to.Rules = from.Rules;
        to.NumberOfRules = from.NumberOfRules;
    }

    int Read(SQLite::Database& db, WorksId works, RunId run, R& unit, bool) const override
    {
        SQLite::Statement query = UnitRowsQuery(db, works, run, unit.ID, false);
        const RowReader reader(query);
        int taken = 0;
        while (query.executeStep()) {
            std::int16_t rule = 0, input = 0;
            if (!reader.Read("RuleID", rule) || !reader.Read("InputIndex", input) || rule < 1 || rule > FuzzyMaxRules ||
                input < 1 || input > FuzzyMaxInputs)
                continue;
            FuzzyRule& r = unit.Rules[static_cast<std::size_t>(rule - 1)];
            reader.Read("InputValue", r.InputValue[static_cast<std::size_t>(input - 1)]);
            reader.Read("OutputIndex", r.OutputIndex);
            reader.Read("OutValue", r.OutValue);
            if (rule > unit.NumberOfRules)
                unit.NumberOfRules = rule;
            ++taken;
        }
        return taken;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<R>& units) const override
    {
        DeleteRun(db, works, run);
        SQLite::Statement insert(
            db, InsertStatement(Name(), {key_column::WorksID, key_column::RunID, UnitColumn(), "RuleID", "InputIndex",
                                         "InputValue", "OutputIndex", "OutValue"}));
        for (const R& unit : units) {
            if (!unit.IsStored())
                continue;
            for (int rule = 1; rule <= FuzzyMaxRules; ++rule) {
                const FuzzyRule& r = unit.Rules[static_cast<std::size_t>(rule - 1)];
                for (int input = 1; input <= FuzzyMaxInputs; ++input) {
                    const std::int16_t value = r.InputValue[static_cast<std::size_t>(input - 1)];
                    if (value <= 0)
                        continue;
                    insert.reset();
                    insert.clearBindings();
                    insert.bind(1, works);
                    insert.bind(2, run);
                    insert.bind(3, unit.ID);
                    insert.bind(4, rule);
                    insert.bind(5, input);
                    insert.bind(6, value);
                    insert.bind(7, r.OutputIndex);
                    insert.bind(8, r.OutValue);
                    insert.exec();
                }
            }
        }
    }
};

template <class Row>
std::vector<TableColumn<Row>> TargetColumns()
{
    using S = ColumnsOf<Row>;
    return {S::Field("DetCode", &Row::DetCode), S::Field("DetName", &Row::DetName), S::Field("Name", &Row::Name),
            S::Field("Stage", &Row::Stage),     S::Field("Type", &Row::Type),       S::Field("UnitID", &Row::UnitID),
            S::Field("MaxVal", &Row::MaxVal),   S::Field("MinVal", &Row::MinVal)};
}

RunTablePtr<R> InputsTable()
{
    using I = ColumnsOf<FuzzyInput>;
    return std::make_shared<SlotRowsTable<FuzzyInput, FuzzyMaxInputs>>(
        "FuzzyInputs", &R::Inputs,
        Join<FuzzyInput>({TargetColumns<FuzzyInput>(),
                          I::Elements("LowerDomainBound", &FuzzyInput::LowerDomainBound, 1, FuzzySets),
                          I::Elements("UpperDomainBound", &FuzzyInput::UpperDomainBound, 1, FuzzySets)}),
        nullptr, nullptr);
}

RunTablePtr<R> OutputsTable()
{
    using O = ColumnsOf<FuzzyOutput>;
    return std::make_shared<SlotRowsTable<FuzzyOutput, FuzzyMaxOutputs>>(
        "FuzzyOutputs", &R::Outputs,
        Join<FuzzyOutput>(
            {TargetColumns<FuzzyOutput>(), O::Elements("FuzzyOutput", &FuzzyOutput::Change, 1, FuzzySets)}),
        [](R& u) { u.NumberOfOutputs = 0; }, [](R& u) { ++u.NumberOfOutputs; });
}

}  // namespace

std::string FuzzyLogic::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(FuzzyLogicType, works, run, unit);
}

FuzzyLogic::FuzzyLogic(UnitServices services)
    : DeclaredUnitModule<FuzzyLogicRecord, FuzzyLayer>(std::move(services), Declare(*this))
{
}

FuzzyLogic::~FuzzyLogic() = default;

// Failures of its own: 12203 the definitions, 12200 the run data, 12197 a new
// unit; 12195 a unit's defaults.
FuzzyLogic::Declaration FuzzyLogic::Declare(FuzzyLogic& self)
{
    Declaration d;
    d.tables.moduleName = "FuzzyLogic";
    d.tables.typeCode = FuzzyLogicType;
    d.tables.messages = ModuleMessages::Block(12203, 12195, 0, 0);
    d.tables.master.name = "FuzzyLogic";
    d.tables.master.columns = {C::Field("Model", &R::Model), C::Field("Name", &R::Name)};
    d.tables.runTables = {
        RecordSetTable<R>("FuzzyLogicCalibUnit", key_column::ID, RunFamily::Other,
                          static_cast<std::int16_t R::*>(nullptr),
                          {C::Field("SamplingInterval", &R::SamplingInterval),
                           C::Field("DomainMethod", &R::DomainMethod), C::Field("OutputRule", &R::OutputRule)}),
        InputsTable(), OutputsTable(), std::make_shared<RuleRowsTable>()};
    d.tables.processReport = true;
    d.tables.processReportFamily = RunFamily::Other;
    d.layer = [](R&, int, int) -> FuzzyLayer& {
        static FuzzyLayer none;
        return none;
    };
    d.layers = [](const R&) { return 1; };
    d.descriptions = {{FuzzyLogicType, 0}};
    d.newName = "Fuzzy Logic ";
    d.copyName = "FuzzyLogic ";
    d.newTitle = "New Fuzzy Logic";
    d.notFoundName = "Fuzzy Logic not found";
    d.resultFileName = ResultFileName;
    ModelDeclaration<R, FuzzyLayer> model;
    model.model = 1;
    model.label = "Standard";
    model.modelCode = 6501;
    d.models = {std::move(model)};
    d.proposed = [](R& u) { u.Model = 1; };
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.checkConnections = [&self] { return self.Check(); };
    d.editOperation = [&self](R& u) { return self.Edit(u); };

    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit Fuzzy Logic", FuzzyLogicType, 0, 9, 6500);
    staticData.entries = {
        Entry<R>(&R::Name),
        {[](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, 2, u.Model)); }, {}}};
    auto reporting = ReportingDialogOf<R>("FuzzyLogic reporting", 30550);
    d.dialogs = {staticData, reporting};
    return d;
}

// Inputs, outputs and rules are what the person defined: only the settings go back.
bool FuzzyLogic::Defaults(FuzzyLogicRecord& unit) const
{
    unit.Report = ProcessResultsOption();
    unit.SamplingInterval = 0.25f;
    unit.DomainMethod = 1;
    unit.OutputRule = 2;
    return true;
}

int FuzzyLogic::Edit(FuzzyLogicRecord& unit)
{
    FuzzyEditor editor(Services().flowsheet(), ReadOnlyRun());
    editor.Load(unit);
    if (!Services().fuzzyEditor(editor) || editor.Cancelled())
        return 0;
    editor.Store(unit);
    return FlagTrue;
}

}  // namespace velda::frontend
