// The food-waste converters as declarations (their table, dialogs, the matrix
// table and the operation slice) and the rules that are their own: the
// default matrices and the two-grid form.

#include "units/digestion/food_waste.h"

#include "shell/program_state.h"
#include "units/framework/common_dialogs.h"

#include <locale>
#include <optional>
#include <sstream>

namespace velda::frontend {

namespace {

using R = FoodWasteRecord;
namespace fw = food_waste;

const std::array<std::string, fw::Inputs> kInputs = {"CODp", "CODs - VFA", "VFA", "NH3", "TIC", "Cations"};
const std::array<std::string, fw::Base> kBase = {"NH3",    "Bicarbonate", "Cations",       "VFA",           "Sugars",
                                                 "Lipids", "Proteins",    "Carbohydrates", "Organic inerts"};
const std::array<std::string, fw::Determinands> kDeterminands = {
    "Sugars", "Acetate", "Inert particulate COD", "Carbohydrates",    "Proteins",
    "Lipids", "Cations", "Inorganic nitrogen",    "Inorganic carbon", "Anions"};

// The number a whole cell holds (surrounding blanks aside), in any locale.
std::optional<double> CellNumber(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    if (!(in >> value))
        return std::nullopt;
    in >> std::ws;
    return in.eof() ? std::optional<double>(value) : std::nullopt;
}

void CopyMatrices(const R& from, R& to)
{
    to.fromFood = from.fromFood;
    to.toAdm = from.toAdm;
    to.CalibSwgDefault = from.CalibSwgDefault;
}

// The conversion matrices in long form: Isp1 1 the first, 0 the second; iVal the column, jVal the row.
class FoodWasteMatrixTable final : public RunTable<R> {
public:
    FoodWasteMatrixTable() : RunTable<R>("FoodWasteCalibSwg", "ID", RunFamily::Other) {}

    void CopyValues(R& from, R& to) const override { CopyMatrices(from, to); }

    int Read(SQLite::Database& db, WorksId works, RunId run, R& unit, bool) const override
    {
        SQLite::Statement query = UnitRowsQuery(db, works, run, unit.ID, false);
        const RowReader reader(query);
        int taken = 0;
        while (query.executeStep()) {
            std::int16_t first = 0, column = 0, row = 0;
            double value = 0;
            if (!reader.Read("Isp1", first) || !reader.Read("iVal", column) || !reader.Read("jVal", row) ||
                !reader.Read("Value", value))
                continue;
            ++taken;
            if (first == 1 && column >= 1 && column <= 6 && row >= 1 && row <= 9)
                unit.fromFood[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = value;
            else if (first != 1 && column >= 1 && column <= 9 && row >= 1 && row <= 10)
                unit.toAdm[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = value;
        }
        unit.CalibSwgDefault = taken > 0 ? FlagFalse : FlagTrue;
        return taken;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<R>& units) const override
    {
        DeleteRun(db, works, run);
        SQLite::Statement insert(db, InsertStatement(Name(), {key_column::WorksID, key_column::RunID, "ID", "Isp1",
                                                              "iVal", "jVal", "Value"}));
        auto add = [&](const R& unit, int first, std::size_t column, std::size_t row, double value) {
            insert.reset();
            insert.clearBindings();
            insert.bind(1, works);
            insert.bind(2, run);
            insert.bind(3, unit.ID);
            insert.bind(4, first);
            insert.bind(5, static_cast<int>(column + 1));
            insert.bind(6, static_cast<int>(row + 1));
            insert.bind(7, value);
            insert.exec();
        };
        for (const R& unit : units) {
            if (!unit.IsStored() || unit.CalibSwgDefault == FlagTrue)
                continue;
            for (std::size_t c = 0; c < fw::Inputs; ++c)
                for (std::size_t r = 0; r < fw::Base; ++r)
                    add(unit, 1, c, r, unit.fromFood[r][c]);
            for (std::size_t c = 0; c < fw::Base; ++c)
                for (std::size_t r = 0; r < fw::Determinands; ++r)
                    add(unit, 0, c, r, unit.toAdm[r][c]);
        }
    }
};

}  // namespace

void SetFoodWasteDefaults(R& u)
{
    u.CalibSwgDefault = FlagTrue;
    u.fromFood = {};
    u.toAdm = {};
    // Rows and columns by their place (from 0) among the headings above.
    u.fromFood[0][3] = 1;  // NH3
    u.fromFood[1][4] = 1;  // bicarbonate from TIC
    u.fromFood[2][5] = 1;  // cations
    u.fromFood[3][2] = 1;  // VFA
    u.fromFood[4][1] = 1;  // sugars from the soluble COD less VFA
    u.fromFood[5][0] = 1.0 / 18;
    u.fromFood[6][0] = 0.24;
    u.fromFood[7][0] = 25.0 / 59;
    u.fromFood[8][0] = 0.1;
    u.toAdm[0][4] = 1;
    u.toAdm[1][3] = 1;
    u.toAdm[2][8] = 1;
    u.toAdm[3][7] = 1;
    u.toAdm[4][6] = 1;
    u.toAdm[5][5] = 1;
    u.toAdm[6][2] = 1;
    u.toAdm[7][0] = 1.0 / 14;
    u.toAdm[7][8] = -0.00011010101010101011;
    u.toAdm[8][1] = 1;
    u.toAdm[8][3] = 1e-7;
    u.toAdm[8][4] = -1.07e-15;
    u.toAdm[8][6] = 1.4577259475218657e-8;
    u.toAdm[8][7] = 1.07e-15;
    u.toAdm[8][8] = 0.00028787878787878786;
    u.toAdm[9][0] = -4.16e-17;
    u.toAdm[9][3] = -5e-8;
    u.toAdm[9][4] = 5.47e-16;
    u.toAdm[9][5] = -0.0059287925696594425;
    u.toAdm[9][6] = 0.005204081632653061;
    u.toAdm[9][7] = -5.37e-16;
    u.toAdm[9][8] = 0.0008262626262626263;
}

FoodWaste::FoodWaste(UnitServices services) : DeclaredUnitModule<R, ConverterLayer>(std::move(services), Declare(*this))
{
}

FoodWaste::~FoodWaste() = default;

FoodWasteForm FoodWaste::FormOf(const R& unit) const
{
    FoodWasteForm form;
    form.readOnly = Services().runFinished();
    auto fill = [](TextGrid& grid, const auto& matrix) {
        for (const auto& row : matrix) {
            std::vector<std::string> cells;
            for (double value : row)
                cells.push_back(value != 0 ? ShortestText(value) : std::string());
            grid.cells.push_back(std::move(cells));
        }
    };
    TextGrid& first = form.grids[0];
    first.tab = "COD -> fats, proteins, carbohydrates";
    first.columns.assign(kInputs.begin(), kInputs.end());
    first.rows.assign(kBase.begin(), kBase.end());
    fill(first, unit.fromFood);
    TextGrid& second = form.grids[1];
    second.tab = "Fats, proteins, carbohydrates -> ADM1 determinands";
    second.columns.assign(kBase.begin(), kBase.end());
    second.rows.assign(kDeterminands.begin(), kDeterminands.end());
    fill(second, unit.toAdm);
    return form;
}

void FoodWaste::TakeForm(const FoodWasteForm& form, R& unit)
{
    auto cell = [](const TextGrid& grid, std::size_t r, std::size_t c) -> std::string {
        return r < grid.cells.size() && c < grid.cells[r].size() ? grid.cells[r][c] : std::string();
    };
    for (std::size_t r = 0; r < fw::Base; ++r)
        for (std::size_t c = 0; c < fw::Inputs; ++c)
            if (const std::optional<double> value = CellNumber(cell(form.grids[0], r, c)))
                unit.fromFood[r][c] = *value;
    for (std::size_t r = 0; r < fw::Determinands; ++r)
        for (std::size_t c = 0; c < fw::Base; ++c)
            unit.toAdm[r][c] = CellNumber(cell(form.grids[1], r, c)).value_or(0.0);
}

int FoodWaste::EditMatrices(R& unit)
{
    R& edited = CalibratedUnit(unit);
    FoodWasteForm form = FormOf(edited);
    // The window the family attaches shows the form modally and sets its cells
    // and cancelled flag; without one the matrices cannot be edited.
    if (!Services().ShowForm(form) || form.cancelled)
        return 0;
    TakeForm(form, edited);
    edited.CalibSwgDefault = FlagFalse;
    PullFromMaster(unit, CopyMatrices);
    return FlagTrue;
}

FoodWaste::Declaration FoodWaste::Declare(FoodWaste& self)
{
    Declaration d;
    using C = ColumnsOf<R>;
    d.tables.moduleName = "FoodWaste";
    d.tables.typeCode = fw::Type;
    d.tables.messages.readUnits = fw::ReadUnits;
    d.tables.messages.readRunData = fw::ReadRunData;
    d.tables.messages.createUnit = fw::Create;
    d.tables.messages.initialiseRunData = fw::Initialise;
    d.tables.master.name = "FoodWaste";
    d.tables.master.columns = {C::Field("Name", &R::Name), C::Link("InletLinkID", converter_link::Inlet),
                               C::Link("OutletLinkID", converter_link::Outlet)};
    d.tables.runTables = {std::make_shared<FoodWasteMatrixTable>()};
    d.fields = {Stored<R>("Model", &R::Model)};
    d.inlets = {converter_link::Inlet};
    d.outlets = {converter_link::Outlet};
    d.maxLayers = 1;
    d.layer = [](R&, int, int) -> ConverterLayer& {
        static ConverterLayer none;
        return none;
    };
    d.layers = [](const R&) { return 1; };
    ModelDeclaration<R, ConverterLayer> model;
    model.model = 1;
    model.label = "Simple";
    model.modelCode = fw::Type + 1;
    // Both matrices column by column: 54 + 90 values.
    for (std::size_t c = 0; c < fw::Inputs; ++c)
        for (std::size_t r = 0; r < fw::Base; ++r)
            model.operation.push_back([r, c](R& u, EnginePass&) { return u.fromFood[r][c]; });
    for (std::size_t c = 0; c < fw::Base; ++c)
        for (std::size_t r = 0; r < fw::Determinands; ++r)
            model.operation.push_back([r, c](R& u, EnginePass&) { return u.toAdm[r][c]; });
    d.models = {model};
    d.unknownModel = fw::UnknownModel;
    d.descriptions = {{fw::Type, 0}, {fw::Type, 50}};
    d.newName = "Food Waste converter ";
    d.copyName = "Food Waste converter";
    d.newTitle = "New Food Waste converter";
    d.notFoundName = "Food Waste converter not found";
    d.proposed = [](R& u) { u.Model = 1; };
    d.copied = [](R& u) { u.LinkIDs.fill(NoLink); };
    d.setDefaults = [](R& u) {
        SetFoodWasteDefaults(u);
        return true;
    };
    d.beforeRegister = [&self](R& u) { self.PullFromMaster(u, CopyMatrices); };
    d.checkConnections = [&self] {
        MessageNumber result = 0;
        for (const R& u : self.Units())
            if (!u.IsDeleted() &&
                (u.LinkIDs[converter_link::Inlet] == NoLink || u.LinkIDs[converter_link::Outlet] == NoLink))
                result = fw::Unconnected;
        return result;
    };
    d.editCalibSwg = [&self](R& u) { return self.EditMatrices(u); };

    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit Food Waste converter", fw::Type, 0, 10, 5900);
    staticData.entries = {Entry<R>(&R::Name)};
    auto connections = ConnectionsDialogOf<R>(fw::Type, 50, 9, 5950, R::Links);
    d.dialogs = {staticData, connections};
    return d;
}

}  // namespace velda::frontend
