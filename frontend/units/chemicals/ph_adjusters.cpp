// The two pH adjusters as tables of values on the common frame.

#include "units/chemicals/ph_adjusters.h"

#include "units/chemicals/dosing_element.h"

#include <SQLiteCpp/Statement.h>

#include <string>
#include <vector>

namespace velda::frontend {

namespace {

using R = PhAdjustRecord;
using R2 = PhAdjust2Record;

FlowElementSpec<R> PhAdjusterSpec(PhAdjuster* self)
{
    FlowElementSpec<R> s = DosingElementSpec<R>({.module = "pH_Adjust",
                                                 .type = PhAdjusterType,
                                                 .masterTable = "pHAdjust",
                                                 .modelCode = PhAdjusterModelCode,
                                                 .unitName = "pH adjuster ",
                                                 .newTitle = "pH adjuster",
                                                 .editTitle = "Edit pH adjuster",
                                                 .staticHelp = 5200});
    s.descriptions = {{PhAdjusterType, 0}, {PhAdjusterType, 10}, {PhAdjusterType, 50}};
    using C = ColumnsOf<PhAdjustRow>;
    // A schedule longer than the record holds is no schedule of the unit: the read fails.
    s.runTables = {ScheduleTable<R>("pHAdjustOperation", "pHAdjustID", &R::operation,
                                    {C::Field("Chemical", &PhAdjustRow::Chemical),
                                     C::Field("Method", &PhAdjustRow::Method), C::Field("Dose", &PhAdjustRow::Dose),
                                     C::Field("Flow", &PhAdjustRow::Flow), C::Field("Conc", &PhAdjustRow::Conc)},
                                    RunFamily::Operation, {}, PhScheduleCapacity, true)};
    // The engine reads the strength before the flow; their product is the dose of method 2.
    ScheduleValues(
        s, &R::operation,
        {&PhAdjustRow::Chemical, &PhAdjustRow::Method, &PhAdjustRow::Dose, &PhAdjustRow::Conc, &PhAdjustRow::Flow});
    s.setDefaults = [](R& u) {
        u.operation.ResetTo(PhAdjustRow{});
        return true;
    };
    s.editOperation = [self](R& u) { return self->EditOperationGrid(u); };
    // A pasted unit starts unconnected, on the default schedule.
    s.declare = [](UnitDeclaration<R, NoLayer>& d) { PastedStartsOnDefaults(d); };
    return s;
}

FlowElementSpec<R2> PhAdjuster2Spec()
{
    FlowElementSpec<R2> s = DosingElementSpec<R2>({.module = "pH_Adjust2",
                                                   .type = PhAdjuster2Type,
                                                   .masterTable = "pHAdjust2",
                                                   .modelCode = PhAdjuster2ModelCode,
                                                   .unitName = "pH adjuster ",
                                                   .newTitle = "pH adjuster",
                                                   .editTitle = "Edit pH adjuster",
                                                   .staticHelp = 5300});
    // The reagent comes in on the second inlet.
    s.linkColumns = {"InletLinkID", "Inlet2LinkID", "OutletLinkID"};
    s.inlets = {0, 1};
    s.outlets = {2};
    s.descriptions = {{PhAdjuster2Type, 0}, {PhAdjuster2Type, 50}};
    s.declare = [](UnitDeclaration<R2, NoLayer>& d) { d.copied = [](R2& u) { u.LinkIDs.fill(NoLink); }; };
    return s;
}

// The grid columns (after the hours) whose items may be lists: the reagent and the method.
constexpr std::size_t ListColumns[] = {1, 2};

bool IsList(const DialogItems& items, std::size_t column)
{
    return column < items.size() && items[column].ControlType == DialogControlType::Combobox;
}

constexpr const char* DosingScheduleTable = "pHAdjust2Operation";

void DeleteDosingSchedule(SQLite::Database& db, WorksId works, const RunId* run)
{
    if (!TableExists(db, DosingScheduleTable))
        return;
    std::vector<std::string> keys = {key_column::WorksID};
    if (run != nullptr)
        keys.push_back(key_column::RunID);
    SQLite::Statement remove(db, DeleteStatement(DosingScheduleTable, keys));
    remove.bind(1, works);
    if (run != nullptr)
        remove.bind(2, *run);
    remove.exec();
}

}  // namespace

PhAdjuster::PhAdjuster(UnitServices services) : FlowElementModule<R>(std::move(services), PhAdjusterSpec(this)) {}

PhAdjuster::~PhAdjuster() = default;

int PhAdjuster::EditOperationGrid(R& unit)
{
    ScheduleGrid<PhAdjustRow> grid;
    grid.capacity = PhScheduleCapacity;
    grid.help = 5210;
    grid.values = {&PhAdjustRow::Chemical, &PhAdjustRow::Method, &PhAdjustRow::Dose, &PhAdjustRow::Flow,
                   &PhAdjustRow::Conc};
    grid.blanks = {0, 0, 0, 0, 0};
    grid.items = Items(PhAdjusterType, 10);
    grid.usUnits = UsUnits();
    // A list cell shows the entry at the row's number and gives back the position of the chosen
    // entry; a text that is not in the list (pasted, say) keeps the number the row had.
    const UnitServices& own = Services();
    UnitServices listed = own;
    listed.showGrid = [&own](const std::string& title, const DialogItems& items, std::vector<std::string>& titles,
                             DialogTable& table, std::int16_t help, bool readOnly) -> std::int16_t {
        const DialogTable stored = table;
        for (DialogValues& entry : table)
            for (std::size_t column : ListColumns)
                if (IsList(items, column) && column < entry.size() && entry[column].isNumber())
                    if (std::string text = AllowableText(items, column + 1, static_cast<int>(entry[column].number()));
                        !text.empty())
                        entry[column] = DialogValue(std::move(text));
        const std::int16_t answer = own.showGrid(title, items, titles, table, help, readOnly);
        for (std::size_t r = 0; r < table.size(); ++r)
            for (std::size_t column : ListColumns) {
                if (!IsList(items, column) || column >= table[r].size() || table[r][column].isNumber())
                    continue;
                const int count = items[column].NumberOfAllowableValues;
                if (const int p = PositionAmong(items, column + 1, table[r][column].text(), count); p >= 0)
                    table[r][column] = DialogValue(static_cast<double>(p + 1));
                else if (!table[r][column].text().empty())
                    table[r][column] =
                        r < stored.size() && column < stored[r].size() ? stored[r][column] : DialogValue(std::string());
            }
        return answer;
    };
    return EditSchedule(unit.operation, grid, listed, [this](MessageNumber n) { return ShowMessage(n); });
}

PhAdjuster2::PhAdjuster2(UnitServices services) : FlowElementModule<R2>(std::move(services), PhAdjuster2Spec()) {}

PhAdjuster2::~PhAdjuster2() = default;

void PhAdjuster2::DeleteWorksData(WorksId works)
{
    DeleteDosingSchedule(Services().worksDatabase(), works, nullptr);
    FlowElementModule<R2>::DeleteWorksData(works);
}

void PhAdjuster2::DeleteRunData(WorksId works, RunId run)
{
    DeleteDosingSchedule(Services().worksDatabase(), works, &run);
    FlowElementModule<R2>::DeleteRunData(works, run);
}

std::unique_ptr<PhAdjuster> MakePhAdjuster(UnitServices services)
{
    return std::make_unique<PhAdjuster>(std::move(services));
}

std::unique_ptr<PhAdjuster2> MakePhAdjuster2(UnitServices services)
{
    return std::make_unique<PhAdjuster2>(std::move(services));
}

}  // namespace velda::frontend
