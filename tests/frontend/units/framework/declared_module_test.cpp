// A small unit module written only as declarations (a two-layer clarifier)
// answers every shared role against a real SQLite works: new and copied units,
// the master table, its dialogs, parameters and named values, the three engine
// passes, its results file and results window; the roles it declares nothing
// for are not offered, and a service that nobody wired fails by name.

#include "frontend/shell/temp_folder.h"
#include "frontend/units/framework/stand_in_services.h"
#include "frontend/units/framework/test_modules.h"

#include "shell/program_state.h"
#include "units/framework/declared_unit_module.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace velda::frontend::testing {
namespace {

struct ClarifierLayer {
    float Solids = 0;
    float Ammonia = 0;
};
struct ClarifierRow : ScheduleRow {
    float Underflow = 0;  // m3/h
};
struct ClarifierRecord : UnitRecord<2> {
    float Area = 0;   // m2
    float Depth = 0;  // m
    std::int16_t Layers = 2;
    OperationSchedule<ClarifierRow> operation;
    StagedStates<ClarifierLayer, 2> layers;
};

using R = ClarifierRecord;
using L = ClarifierLayer;
constexpr ProcessTypeCode ClarifierType = 9800;

UnitDeclaration<R, L> Clarifier()
{
    UnitDeclaration<R, L> d;
    d.tables.moduleName = "SECONDRY";
    d.tables.typeCode = ClarifierType;
    d.tables.messages = ModuleMessages::Block(32640, 32632, 32631, 32630);
    d.tables.master.name = "Clarifier";
    d.tables.master.columns = {ColumnsOf<R>::Field("Name", &R::Name), ColumnsOf<R>::Link("InletLinkID", 0),
                               ColumnsOf<R>::Link("OutletLinkID", 1)};
    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Area", &R::Area)
            .Us(UsUnit::Area)
            .Item(9800, 0, 2)
            .Parameter(1, "Area")
            .TextParameter(1, {"AREA"})
            .EngineSlot(1),
        Stored<R>("Depth", &R::Depth).Us(UsUnit::Length).Item(9800, 0, 3).Parameter(2, "Depth"),
        Held<R>("Underflow", [](R& u) -> float& { return u.operation.rows.front().Underflow; })
            .Us(UsUnit::Flow)
            .TextParameter(2, {"UNDERFLOW", "RAS-FLOW"}),
    };
    d.outputs = {{1, {"SS"}, [](R& u, std::int16_t stage) {
                      return stage >= 1 && stage <= u.Layers ? ShortestText(u.layers.At(stage, EndSlot).Solids)
                                                             : std::string();
                  }}};
    DialogDeclaration<R> edit;
    edit.role = UnitRole::EditStaticData;
    edit.title = "Edit clarifier";
    edit.owner = 9800;
    edit.entries = {{[](R& u, const DialogItems&) { return DialogValue(u.Name); },
                     [](R& u, const DialogValue& v, const DialogItems&) { u.Name = v.text(); }},
                    {[](R& u, const DialogItems&) { return DialogValue(static_cast<double>(u.Area)); },
                     [](R& u, const DialogValue& v, const DialogItems&) { u.Area = static_cast<float>(v.number()); }}};
    d.dialogs = {edit};
    d.descriptions = {{9800, 0}};
    ModelDeclaration<R, L> model;
    model.model = 1;
    model.label = "Two layers";
    model.modelCode = 9801;
    model.parameterSlots = 3;
    model.layerStates = {Value(&L::Solids), Value(&L::Ammonia)};
    model.outputs = {[](R&, EnginePass&, std::size_t) { return 0.5; }};
    model.resultsLine = {{Value(&L::Solids), UsUnit::None}, {Value(&L::Ammonia), UsUnit::None}};
    model.resultsColumns = {{"Solids (mg/l)", {}}, {"", {9800, 0, 2}}};
    d.models = {model};
    d.computedSlots = {{2, Slot<R>([](R& u) { return static_cast<double>(u.Layers); })}};
    d.unknownModel = 32094;
    d.layer = [](R& u, int layer, int slot) -> L& { return u.layers.At(layer, slot); };
    d.layers = [](const R& u) { return static_cast<int>(u.Layers); };
    d.maxLayers = 2;
    d.inlets = {0};
    d.outlets = {1};
    d.operation = {[](R& u, EnginePass& pass) {
        return static_cast<double>(u.operation.RowInForce(pass.simulatedHours).Underflow);
    }};
    d.newName = "Clarifier ";
    d.copyName = "Copy ";
    d.newTitle = "New clarifier";
    d.proposed = [](R& u) { u.Model = 1; };
    d.setDefaults = [](R& u) {
        ClarifierRow first;
        first.Underflow = 40;
        u.operation.ResetTo(first);
        return true;
    };
    d.resultFileName = [](WorksId w, RunId r, UnitId u) {
        return std::to_string(w) + "_" + std::to_string(r) + "_" + std::to_string(u) + ".clr";
    };
    return d;
}

class DeclaredModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>((folder.path() / "works.mdb").string(),
                                                SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db->exec("CREATE TABLE Clarifier (WorksID INTEGER, ID INTEGER, Name TEXT, Model INTEGER, Area REAL, "
                 "Depth REAL, InletLinkID INTEGER, OutletLinkID INTEGER)");
        services = StandInServices();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        services.readDialogItems = [](std::int16_t owner, std::int16_t number, DialogItems& items) {
            if (owner != 9800 || number != 0)
                return false;
            items.assign(3, DialogItem{});
            items[1].Prompt = "Area (m2)";
            return true;
        };
        services.showDialog = [this](const std::string& title, const DialogItems&, DialogValues& values, std::int16_t,
                                     std::int16_t, std::int16_t, bool readOnly) -> std::int16_t {
            titles.push_back(title);
            if (readOnly)
                return 0;
            values[1] = DialogValue(500.0);
            return 1;
        };
        services.openResultsFile = [this](const std::string& name) {
            files[name];
            opened.push_back(name);
            return static_cast<std::int16_t>(opened.size());
        };
        services.resultsFile = [this](std::int16_t n) -> std::ostream* {
            return &files[opened.at(static_cast<std::size_t>(n - 1))];
        };
        services.resultsFilePath = [this](const std::string& name) { return folder.path() / name; };
        services.showResults = [this](const UnitResultsView& view) {
            shown = view;
            return MessageNumber{0};
        };
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    ProgramState state;
    bool us = false;
    UnitServices services;
    std::vector<std::string> titles;
    std::vector<std::string> opened;
    std::map<std::string, std::ostringstream> files;
    UnitResultsView shown;
};

TEST_F(DeclaredModuleTest, EveryDeclaredRoleIsAnsweredAgainstTheWorks)
{
    DeclaredUnitModule<R, L> module(services, Clarifier());
    state.editNewProcess = true;
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(3, id, name, 0));
    EXPECT_EQ(name, "Clarifier 1");
    EXPECT_FLOAT_EQ(module.Units().At(1).Area, 500) << "the New dialog's values are taken";
    ASSERT_TRUE(module.NewUnit(3, id, name, 1));
    EXPECT_EQ(name, "Copy 2");
    module.Units().At(1).Depth = 3;
    module.Units().At(1).LinkIDs = {7, 8};

    // The master table's columns are the declared fields'.
    module.WriteUnits(3);
    DeclaredUnitModule<R, L> reopened(services, Clarifier());
    ASSERT_EQ(reopened.ReadUnits(3), 0);
    ASSERT_EQ(reopened.UnitCount(), 2);
    EXPECT_FLOAT_EQ(reopened.Units().At(1).Depth, 3);
    EXPECT_EQ(reopened.Units().At(1).Model, 1);
    EXPECT_EQ(reopened.Units().At(1).LinkIDs, (std::array<LinkId, 2>{7, 8}));
    EXPECT_EQ(reopened.ModelName(1), "Two layers");
    EXPECT_EQ(reopened.UnitName(2), "Copy 2");

    // Dialogs, in display units when US units are on.
    EXPECT_EQ(module.EditStaticData(1, name), FlagTrue);
    EXPECT_EQ(titles, (std::vector<std::string>{"New clarifier", "Edit clarifier"}));
    services.runFinished = [] { return true; };
    DeclaredUnitModule<R, L> finished(services, Clarifier());
    finished.Units().Append(module.Units().At(1));
    finished.Units().At(1).Area = 7;
    EXPECT_EQ(finished.EditStaticData(1, name), 0) << "a finished run is read-only";
    EXPECT_FLOAT_EQ(finished.Units().At(1).Area, 7);

    // Parameters and named values.
    us = true;
    module.SetParameter(1, 1, 1, 100);  // ft2
    EXPECT_NEAR(module.Units().At(1).Area, 9.290304, 1e-5);
    std::string text = "1";
    module.SetNamedValue(1, 1, "ras-flow", 0, text, false);  // MGD
    EXPECT_NEAR(module.Units().At(1).operation.rows[0].Underflow, 157.725, 1e-3);
    us = false;
    text.clear();
    module.SetParameterText(1, 1, 1, text, true);
    EXPECT_EQ(text, "9.290304");
    module.Units().At(1).layers.At(2, EndSlot).Solids = 3200;
    EXPECT_EQ(module.GetNamedValue(1, 2, "ss"), "3200");
    EXPECT_EQ(module.GetNamedValue(1, 2, "VSS"), "-999");
    EXPECT_EQ(std::get<std::string>(module.GetParameter(1, 3, 1)), "");

    // The three engine passes.
    module.Units().At(1).layers.At(1, StartSlot) = {100, 5};
    module.Units().At(1).layers.At(2, StartSlot) = {200, 6};
    EngineArrays arrays;
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processCount, 2);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 9801);
    EXPECT_EQ(arrays.parameters.count, 6) << "three slots per unit";
    EXPECT_EQ(arrays.states.values, (std::vector<double>{100, 5, 200, 6, 0, 0, 0, 0}));
    arrays.processCount = 0;
    ASSERT_EQ(module.PackOperation(pass), 0);
    EXPECT_NEAR(arrays.operation.values[0], 157.725, 1e-3);
    arrays.states.values = {1, 2, 3, 4, 5, 6, 7, 8};
    arrays.states.count = 0;
    arrays.outputs.count = 0;
    ASSERT_EQ(module.UnpackResults(pass), 0);
    EXPECT_FLOAT_EQ(module.Units().At(2).layers.At(2, EndSlot).Ammonia, 8);
    EXPECT_EQ(arrays.outputs.count, 2);

    // Results file and window.
    state.currentWorksId = 3;
    state.currentRunId = 1;
    module.Units().At(1).Report = 1;
    module.OpenResultsFiles();
    ASSERT_EQ(opened, (std::vector<std::string>{"3_1_1.clr"}));
    ASSERT_EQ(module.WriteResultsLine(1), 0);
    EXPECT_EQ(files["3_1_1.clr"].str(), "0, 1, 1, 2\r\n0, 2, 3, 4\r\n");
    ASSERT_EQ(module.ShowResults(1), 0);
    EXPECT_EQ(shown.file, folder.path() / "3_1_1.clr");
    EXPECT_EQ(shown.columnNames, (std::vector<std::string>{"Solids (mg/l)", "Area (m2)"}));
    EXPECT_EQ(shown.stages, 2);

    module.Units().At(1).Model = 4;
    EXPECT_EQ(module.RegisterProcesses(pass), 32094);
}

TEST_F(DeclaredModuleTest, RolesFollowFromTheDeclarationsAndUnwiredServicesFailByName)
{
    DeclaredUnitModule<R, L> module(services, Clarifier());
    for (UnitRole role : {UnitRole::NewUnit, UnitRole::EditStaticData, UnitRole::GetParameter, UnitRole::SetParameter,
                          UnitRole::SetParameterText, UnitRole::GetNamedValue, UnitRole::SetNamedValue,
                          UnitRole::RegisterProcesses, UnitRole::PackOperation, UnitRole::UnpackResults,
                          UnitRole::OpenResultsFiles, UnitRole::WriteResultsLine, UnitRole::ShowResults})
        EXPECT_TRUE(module.Offers(role)) << RoleName(role);
    for (UnitRole role :
         {UnitRole::EditCalibUnit, UnitRole::EditReporting, UnitRole::ShowConnections, UnitRole::EditOperation,
          UnitRole::EditInitial, UnitRole::CheckConnections, UnitRole::PrintReport, UnitRole::ReadOperationTables})
        EXPECT_FALSE(module.Offers(role)) << RoleName(role);
    EXPECT_THROW(module.CheckConnections(), RoleNotOffered);
    EXPECT_THROW(module.EditReporting(1), RoleNotOffered);

    UnitServices bare;
    bare.worksDatabase = services.worksDatabase;
    DeclaredUnitModule<R, L> unwired(bare, Clarifier());
    UnitId id = 0;
    std::string name;
    try {
        unwired.NewUnit(3, id, name, -1);
        FAIL() << "a module without a dialog engine made a unit";
    } catch (const ServiceNotWired& e) {
        EXPECT_NE(std::string(e.what()).find("the dialog descriptions"), std::string::npos) << e.what();
    }
    unwired.Units().Append(R{});
    unwired.Units().At(1).ResultsFileNumber = 1;
    EXPECT_THROW(unwired.WriteResultsLine(1), ServiceNotWired) << "no run clock";
}

TEST(MasterFollowerTest, AFollowerTakesAndGivesItsMastersBlocksAndItsOwnMasterIsNone)
{
    UnitServices services = StandInServices();
    // Unit 2 follows 1; unit 3 is named as its own master; unit 4 follows a unit that is not there.
    services.masterOf = [](ProcessTypeCode type, UnitId unit) {
        if (type != TestSettlerType)
            return UnitId{0};
        return unit == 2 ? UnitId{1} : unit == 3 ? UnitId{3} : unit == 4 ? UnitId{9} : UnitId{0};
    };
    TestSettler settler(services);
    for (UnitId id : {1, 2, 3, 4}) {
        SettlerRecord unit;
        unit.ID = id;
        unit.calibration.Settle = static_cast<float>(id);
        settler.Units().Append(unit);
    }
    auto settle = [&settler](UnitId id) { return settler.Units().Find(id)->calibration.Settle; };
    const auto copy = [](const SettlerRecord& from, SettlerRecord& to) { to.calibration = from.calibration; };

    SettlerRecord& follower = *settler.Units().Find(2);
    EXPECT_EQ(settler.MasterOf(follower), settler.Units().Find(1));
    EXPECT_EQ(&settler.CalibratedUnit(follower), settler.Units().Find(1));
    for (UnitId id : {1, 3, 4}) {
        SettlerRecord& unit = *settler.Units().Find(id);
        EXPECT_EQ(settler.MasterOf(unit), nullptr) << "unit " << id;
        EXPECT_EQ(&settler.CalibratedUnit(unit), &unit) << "unit " << id;
    }

    settler.PullFromMaster(follower, copy);
    EXPECT_FLOAT_EQ(settle(2), 1.0f);
    follower.calibration.Settle = 7;
    settler.PushToMaster(follower, copy);
    EXPECT_FLOAT_EQ(settle(1), 7.0f);
    settler.PullFromMaster(*settler.Units().Find(4), copy);
    EXPECT_FLOAT_EQ(settle(4), 4.0f) << "a master that is not there gives nothing";
}

}  // namespace
}  // namespace velda::frontend::testing
