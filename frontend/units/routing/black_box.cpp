// The black box as a table of values on the common frame, its coefficient
// table of 44 rows per unit and run, the coefficient grid and the setters.

#include "units/routing/black_box.h"

#include "shell/error_messages.h"

#include <SQLiteCpp/Statement.h>

#include <cctype>
#include <charconv>
#include <cmath>

namespace velda::frontend {

namespace {

using R = BLACKBOXRecord;
// The key under which the dialog texts and grid items of the unit are looked up, here and in
// EditCalibUnit.
constexpr std::int16_t Owner = 1200;
// Indexed by coefficient number less one. SetNamedValue matches names against this list and Refuse
// quotes from it, so the order must agree with CoefficientOf.
constexpr const char* CoefficientNames[4] = {"A", "B", "C", "D"};

// Gives a reference, so the same function serves reading and writing. Any number other than 1 to 3
// lands on D; callers therefore keep the number within 1 to 4 themselves.
float& CoefficientOf(BlackBoxCoefficients& row, int coefficient)
{
    switch (coefficient) {
    case 1: return row.A;
    case 2: return row.B;
    case 3: return row.C;
    default: return row.D;
    }
}

// BlackBoxCalibUnit: 44 rows (Determinand 1 to 44) per unit that has its own table.
class CoefficientTable final : public RunTable<R> {
public:
    CoefficientTable() : RunTable<R>("BlackBoxCalibUnit", "BBID", RunFamily::CalibUnit) {}

    // The flag travels with the coefficients, so a copy of a unit on the default table is still on
    // it and still gets no rows when saved.
    void CopyValues(R& from, R& to) const override
    {
        to.Coefficients = from.Coefficients;
        to.UsesDefaults = from.UsesDefaults;
    }

    // Fills the unit from its rows and returns how many the query gave, skipped ones included. A
    // determinand without a row keeps the coefficients the record already held. No rows at all
    // means the default table, which matches Write leaving such units out.
    int Read(SQLite::Database& db, WorksId works, RunId run, R& unit, bool) const override
    {
        SQLite::Statement query = UnitRowsQuery(db, works, run, unit.ID, false);
        const RowReader reader(query);
        int taken = 0;
        while (query.executeStep()) {
            ++taken;
            std::int16_t d = 0;
            // A row of another determinand is skipped.
            if (!reader.Read("Determinand", d) || d < 1 || d > BlackBoxOutputCount)
                continue;
            // Determinands count from 1 and the array from 0, so determinand 44 is element 43.
            BlackBoxCoefficients& row = unit.Coefficients[static_cast<std::size_t>(d - 1)];
            reader.Read("Model", row.Model);
            reader.Read("A", row.A);
            reader.Read("B", row.B);
            reader.Read("C", row.C);
            reader.Read("D", row.D);
        }
        unit.UsesDefaults = taken > 0 ? FlagFalse : FlagTrue;
        return taken;
    }

    // Replaces the whole run: the old rows are deleted first, so a unit that has gone back to the
    // defaults leaves none behind and Read finds it on the defaults again.
    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<R>& units) const override
    {
        DeleteRun(db, works, run);
        SQLite::Statement insert(db, InsertStatement(Name(), {key_column::WorksID, key_column::RunID, UnitColumn(),
                                                              "Determinand", "Model", "A", "B", "C", "D"}));
        for (const R& unit : units) {
            if (!unit.IsStored() || unit.UsesDefaults == FlagTrue)
                continue;
            for (int d = 1; d <= BlackBoxOutputCount; ++d) {
                const BlackBoxCoefficients& row = unit.Coefficients[static_cast<std::size_t>(d - 1)];
                // The one prepared statement serves every row. SQLite accepts new bindings only
                // after a reset, so this has to come before the binds.
                insert.reset();
                insert.clearBindings();
                insert.bind(1, works);
                insert.bind(2, run);
                insert.bind(3, unit.ID);
                insert.bind(4, d);
                insert.bind(5, row.Model);
                insert.bind(6, static_cast<double>(row.A));
                insert.bind(7, static_cast<double>(row.B));
                insert.bind(8, static_cast<double>(row.C));
                insert.bind(9, static_cast<double>(row.D));
                insert.exec();
            }
        }
    }
};

// Describes the unit to the common frame. It is called while the base class is still being built,
// so self may only be stored in the callbacks here; parameterStart does not exist yet at that
// point.
FlowElementSpec<R> BlackBoxSpec(BLACKBOX* self)
{
    FlowElementSpec<R> s;
    s.module = "BLACKBOX";
    s.typeCode = BlackBoxType;
    s.messages = {12084, 12087, 12090, 12091, 0, 0};
    s.masterTable = "BlackBox";
    s.linkColumns = {"InletLinkID", "OutletLinkID"};
    s.inlets = {0};
    s.outlets = {1};
    s.models = {{1, 1201}};
    // Must equal the number of entries the loop below adds: 44 determinands with 5 values each
    // make 220, numbered 5 * d + k + 1, from 1 (d = 0, k = 0) to 220 (d = 43, k = 4).
    s.parameterSlots = BlackBoxParameters;
    s.unknownModel = 32076;
    s.missingLink = 12092;
    s.dialogOwner = Owner;
    s.descriptions = {{Owner, 0}, {Owner, 40}, {Owner, 50}};
    s.newName = "Black box ";
    s.copyName = "Black box ";
    s.newTitle = "New black box";
    s.editTitle = "Edit black box";
    s.staticHelp = 1200;
    s.connectionsHelp = 1250;
    s.runTables = {std::make_shared<CoefficientTable>()};
    // Per determinand in order: the correlation number, then A to D. The first is taken
    // where the unit's slice starts, which a coefficient set during the run is written into.
    for (int d = 0; d < BlackBoxOutputCount; ++d)
        for (int k = 0; k < 5; ++k)
            s.parameters.push_back({5 * d + k + 1, [self, d, k](R& u, EnginePass& pass) {
                                        // The start is counted from 1: with 440 parameters already
                                        // in the array, this unit's slice begins at 441.
                                        // SetNamedValue adds its offset to this number, so the
                                        // entry for d = 0, k = 0 must stay the first one taken.
                                        if (d == 0 && k == 0)
                                            self->parameterStart[u.ID] = pass.arrays.parameters.count + 1;
                                        const BlackBoxCoefficients& row = u.Coefficients[static_cast<std::size_t>(d)];
                                        switch (k) {
                                        case 0: return static_cast<double>(row.Model);
                                        case 1: return static_cast<double>(row.A);
                                        case 2: return static_cast<double>(row.B);
                                        case 3: return static_cast<double>(row.C);
                                        default: return static_cast<double>(row.D);
                                        }
                                    }});
    // Gives each determinand the member defaults of BlackBoxCoefficients, and the flag keeps the
    // table out of the saved run until a coefficient is set.
    s.setDefaults = [](R& u) {
        u.UsesDefaults = FlagTrue;
        u.Coefficients.fill(BlackBoxCoefficients{});
        return true;
    };
    // A linked unit takes over its master's coefficients here, so the parameters handed to the
    // engine are the master's current ones.
    s.beforeRegister = [self](R& u) { self->CopyFromMaster(u); };
    s.declare = [](UnitDeclaration<R, NoLayer>& d) {
        // A unit read from the works has its own table until its run is read.
        d.tables.master.afterRead = [](R& u, const RowReader& reader) {
            if (!reader.HasValue("Name"))
                throw std::runtime_error("a black box without a name");
            // CoefficientTable::Read settles the flag afterwards by whether it finds rows for the
            // run.
            u.UsesDefaults = FlagFalse;
        };
    };
    return s;
}

}  // namespace

// Accepts the text only if all of it is one finite number: " +2.5 " gives 2.5, while "2.5x", "1,5"
// and an empty text give none. The decimal sign is a point whatever the locale.
std::optional<float> CoefficientNumber(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // std::from_chars takes a leading minus but not a plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that does not fit, so p short of the end means trailing
    // text. The finite test is needed because from_chars also reads "inf" and "nan".
    if (text.empty() || ec != std::errc() || p != end || !std::isfinite(value))
        return std::nullopt;
    return static_cast<float>(value);
}

BLACKBOX::BLACKBOX(UnitServices services) : FlowElementModule<R>(std::move(services), BlackBoxSpec(this)) {}

BLACKBOX::~BLACKBOX() = default;

void BLACKBOX::CopyFromMaster(R& unit)
{
    PullFromMaster(unit, [](const R& from, R& to) { to.Coefficients = from.Coefficients; });
}

void BLACKBOX::CopyToMaster(const R& unit)
{
    PushToMaster(unit, [](const R& from, R& to) { to.Coefficients = from.Coefficients; });
}

// Keeps the warning in refusals in every case and shows it only when there is an error service and
// the services are not quiet. The coefficient must be 1 to 4, as it indexes the names.
void BLACKBOX::Refuse(const std::string& text, int d, int coefficient)
{
    const std::string warning = "'" + text + "' is not a number: coefficient " + CoefficientNames[coefficient - 1] +
                                " of " + std::string(BlackBoxGridCaption(d)) + " keeps its value.";
    refusals.push_back(warning);
    if (Services().errors != nullptr && !Services().quiet())
        Services().errors->ShowWarning("INPUT ERROR", warning);
}

// Reads or sets one coefficient as text. A stage outside 1 to 44 or an unknown unit leaves the
// text untouched.
void BLACKBOX::SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text, bool read)
{
    R* unit = Units().Find(id);
    if (unit == nullptr || stage < 1 || stage > BlackBoxOutputCount)
        return;
    BlackBoxCoefficients& row = unit->Coefficients[static_cast<std::size_t>(stage - 1)];
    if (number >= 1 && number <= 4) {
        if (read) {
            text = ShortestText(CoefficientOf(row, number));
            return;
        }
        if (const std::optional<float> value = CoefficientNumber(text)) {
            CoefficientOf(row, number) = *value;
            unit->UsesDefaults = FlagFalse;
        } else {
            Refuse(text, stage, number);
        }
    }
    // Passes the table on to the master of a linked unit. Without this, the next CopyFromMaster
    // would put the old coefficient back.
    if (!read)
        CopyToMaster(*unit);
}

// Works from the text; the float argument is not used. SetParameterText does the checking and
// storing, and the rest of the method only forwards the result to a running engine.
void BLACKBOX::SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float, std::string& text, bool read)
{
    std::int16_t number = 1;
    for (std::int16_t k = 1; k <= 4; ++k)
        if (SameTextIgnoringCase(name, CoefficientNames[k - 1]))
            number = k;
    SetParameterText(id, stage, number, text, read);
    // The coefficients are parameters, which the engine is given when the run registers the
    // unit: one set during the run goes straight into the engine's copy, so that the next
    // interval uses it.
    R* unit = Units().Find(id);
    // There is no entry until the unit has been registered. Before that nothing needs forwarding,
    // since registration takes the coefficients from the record.
    const auto first = parameterStart.find(id);
    if (read || unit == nullptr || first == parameterStart.end() || stage < 1 || stage > BlackBoxOutputCount)
        return;
    BlackBoxCoefficients& row = unit->Coefficients[static_cast<std::size_t>(stage - 1)];
    // The correlation number sits at offset 0 of each group of five, so A to D are at 1 to 4. B of
    // determinand 3 has offset 5 * 2 + 2 = 12. The value is read back from the record, so after a
    // refused text the engine is given the old coefficient again.
    Services().storeEngineParameter(first->second, 5 * (stage - 1) + number,
                                    static_cast<double>(CoefficientOf(row, number)));
}

// Shows the coefficients as a grid of 44 rows, with the correlation's name in column 0 and A to D
// in columns 1 to 4. Returns FlagTrue when the grid was confirmed and stored, 0 when it was
// cancelled or the unit is unknown.
int BLACKBOX::EditCalibUnit(UnitId id)
{
    R* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    // For a linked unit this is the master's record, so the edit changes the master and the unit
    // receives its copy at the end.
    R* edited = &CalibratedUnit(*unit);
    const DialogItems& items = Items(Owner, 40);
    std::vector<std::string> titles;
    DialogTable table;
    for (int d = 1; d <= BlackBoxOutputCount; ++d) {
        const BlackBoxCoefficients& row = edited->Coefficients[static_cast<std::size_t>(d - 1)];
        titles.emplace_back(BlackBoxGridCaption(d));
        table.push_back({DialogValue(AllowableText(items, 1, row.Model)), DialogValue(row.A), DialogValue(row.B),
                         DialogValue(row.C), DialogValue(row.D)});
    }
    int stored = 0;
    for (;;) {
        if (Services().showGrid("Unit calibration data", items, titles, table, 1240, Services().runFinished()) != 1)
            break;
        // Every coefficient cell must hold a number; the first that does not is named and the grid comes back.
        bool refused = false;
        // The whole grid is checked before anything is stored, so a bad cell in the last row does
        // not leave the first rows already changed. The table keeps what was typed, and the grid
        // reopens with it.
        for (std::size_t d = 0; d < table.size() && !refused; ++d)
            for (int k = 1; k <= 4 && !refused; ++k) {
                // A row that came back short is treated as having empty cells, and these are
                // refused like any other text that is not a number.
                const DialogValue& cell = table[d].size() > static_cast<std::size_t>(k) ? table[d][k] : DialogValue();
                if (!cell.isNumber() && !CoefficientNumber(cell.text())) {
                    Refuse(cell.text(), static_cast<int>(d + 1), k);
                    refused = true;
                }
            }
        if (refused)
            continue;
        for (std::size_t d = 0; d < table.size() && d < edited->Coefficients.size(); ++d) {
            BlackBoxCoefficients& row = edited->Coefficients[d];
            // The correlation by its name, any case: the last that matches; none keeps the number.
            table[d].resize(5);
            const std::string chosen = table[d][0].text();
            const int offered = items.empty() ? 0 : items[0].NumberOfAllowableValues;
            for (int n = 1; n <= offered; ++n)
                if (!chosen.empty() && SameTextIgnoringCase(AllowableText(items, 1, n), chosen))
                    row.Model = static_cast<std::int16_t>(n);
            for (int k = 1; k <= 4; ++k) {
                const DialogValue& cell = table[d][static_cast<std::size_t>(k)];
                // Dereferencing the parsed text without a test relies on the check above having
                // gone through every one of these cells.
                CoefficientOf(row, k) =
                    cell.isNumber() ? static_cast<float>(cell.number()) : *CoefficientNumber(cell.text());
            }
        }
        edited->UsesDefaults = FlagFalse;
        stored = FlagTrue;
        break;
    }
    // A linked unit takes its master's table whatever the answer.
    if (edited != unit)
        unit->Coefficients = edited->Coefficients;
    return stored;
}

std::unique_ptr<BLACKBOX> MakeBLACKBOX(UnitServices services)
{
    return std::make_unique<BLACKBOX>(std::move(services));
}

}  // namespace velda::frontend
