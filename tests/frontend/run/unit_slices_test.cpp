// Every unit kind made as its New dialog makes it, every connection point joined,
// run through the three engine passes against an engine that writes into every
// process's states and outputs values of that process's own (its model code and
// the place in its slice): each kind reads back exactly the slices its
// registration appended, and its results lines and stored end state are byte for
// byte the same whether or not a parameter setter, a PID, an instrument sensor, a
// ladder and a fuzzy-logic controller share the works with it. A module that reads
// past or short of its slices stops the pass with a message naming the unit.

#include "frontend/run/engine_pass_fixture.h"
#include "frontend/works/works_test_support.h"
#include "frontend/units/stand_in_module.h"

#include "dialogs/dialog_reader.h"
#include "shell/program_state.h"
#include "flowsheet/unit_switchboard.h"
#include "units/framework/unit_module.h"
#include "shell/works_database.h"
#include "units/control/pid.h"
#include "units/control/probe.h"
#include "units/framework/built_modules.h"
#include "works/process_types.h"

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

// An engine that integrates nothing: every call moves each state a little and sets
// each output from its registered value, each by what only its own process and its
// place in the process's slice decide, so that a unit reading another's slice, or
// its own from the wrong place, reads values that are not its own.
class StampingEngine final : public RecordingEngine {
public:
    static double Stamp(double registered, std::size_t place, std::int32_t modelCode)
    {
        return registered + 0.001 * static_cast<double>(place + 1) + 0.0001 * static_cast<double>(modelCode % 10);
    }

    void K5404(double* tStart, double* tEnd, std::int32_t* nProcesses, std::int32_t* nStreams, std::int32_t* nFeeds,
               std::int32_t* nStates, std::int32_t* nOutputs, std::int32_t* nParameters, std::int32_t* nOperations,
               std::int32_t* nInfluent, std::int32_t* order, std::int32_t* processTable, std::int32_t* feedTable,
               double* influent, double* parameters, double* operation, double* streamTable, double* stateVector,
               double* outputArray, std::int32_t* integerControl, double* realControl) override
    {
        const std::int32_t mode = integerControl[1];
        integerControl[1] = mode < 0 ? -2 : 2;
        if (mode == 0)
            return;
        // Each process's slice runs from its first index to the next first index of a
        // process that has one, or to the end of the array.
        auto stampAll = [&](int field, double* values, std::int32_t count) {
            const std::int32_t n = *nProcesses;
            for (std::int32_t p = 0; p < n; ++p) {
                const std::int32_t* record = processTable + static_cast<std::ptrdiff_t>(p) * ProcessRecord::FieldCount;
                const std::int32_t first = record[field - 1];
                if (first < 1)
                    continue;
                std::int32_t end = count + 1;
                for (std::int32_t q = p + 1; q < n; ++q) {
                    const std::int32_t next =
                        processTable[static_cast<std::ptrdiff_t>(q) * ProcessRecord::FieldCount + field - 1];
                    if (next >= 1) {
                        end = next;
                        break;
                    }
                }
                const std::int32_t code = record[process_field::ModelCode - 1];
                for (std::int32_t i = first; i < end && i <= count; ++i)
                    values[i - 1] = Stamp(values[i - 1], static_cast<std::size_t>(i - first), code);
            }
        };
        stampAll(process_field::States, stateVector, *nStates);
        stampAll(process_field::Outputs, outputArray, *nOutputs);
        (void)tStart, (void)tEnd, (void)nStreams, (void)nFeeds, (void)nParameters, (void)nOperations, (void)nInfluent,
            (void)order, (void)feedTable, (void)influent, (void)parameters, (void)operation, (void)streamTable,
            (void)realControl;
    }
};

// The controllers a user draws beside the units they act on: a parameter setter, a
// PID, an instrument sensor, a ladder and a fuzzy-logic controller.
const std::vector<ProcessTypeCode>& Controllers()
{
    static const std::vector<ProcessTypeCode> codes = {5400, 1000, 1900, 1050, 6500};
    return codes;
}

constexpr LinkId FirstLink = 101;
constexpr LinkId LastLink = 124;

// A unit of the primary tanks' place in the pass order with two states and three
// outputs, whose unpack reads as many of each as it is told.
class StandInUnits final : public StandInModule {
public:
    StandInUnits() : StandInModule("PRIMARY", 200, "Stand-in") {}
    std::int32_t statesRead = 2, outputsRead = 3;

    MessageNumber RegisterProcesses(EnginePass& pass) override
    {
        return RegisterUnit(pass, 1, 200, {}, {}, 201, {}, std::vector<double>{7, 8}, std::vector<double>(3, 0.0));
    }
    MessageNumber PackOperation(EnginePass& pass) override
    {
        PackUnitOperation(pass, {});
        return 0;
    }
    MessageNumber UnpackResults(EnginePass& pass) override
    {
        UnitResults& mine = pass.ResultsOf(1, 200);
        mine.states.Take(statesRead);
        mine.outputs.Take(outputsRead);
        return 0;
    }
};

// Run control hands every unit its own slices and refuses a pass in which a unit read
// past or short of one, naming the unit; the settler after it reads its own states.
TEST(UnitSlices, AUnitThatReadsPastOrShortOfItsSlicesStopsThePassNamingIt)
{
    struct Case {
        std::int32_t states, outputs;
        MessageNumber status;
        std::string detail;
    };
    const std::string unit = "Unit 'Stand-in' (PRIMARY) read ";
    const Case cases[] = {
        {2, 3, 0, ""},
        {2, 0, UnpackOutsideSlice, unit + "0 of the 3 outputs its registration appended."},
        {2, 4, UnpackOutsideSlice, unit + "4 of the 3 outputs its registration appended."},
        {1, 3, UnpackOutsideSlice, unit + "1 of the 2 states its registration appended."},
        {0, 0, UnpackOutsideSlice, unit + "0 of the 2 states its registration appended."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.states) + " states and " + std::to_string(c.outputs) + " outputs read");
        PassWorld w;
        auto owned = std::make_unique<StandInUnits>();
        owned->statesRead = c.states;
        owned->outputsRead = c.outputs;
        w.registry.Add(std::move(owned));
        SECONDRY& settler = w.AddSettler();
        ASSERT_EQ(w.dll->BuildEngineArrays(), 0);
        ASSERT_EQ(w.dll->PackOperationData(), 0);
        ASSERT_EQ(w.dll->PackFeeds(), 0);
        EXPECT_EQ(w.dll->CallEngineInterval(), c.status);
        EXPECT_EQ(w.dll->StatusDetail(), c.detail);
        if (c.status == 0)
            EXPECT_EQ(settler.Units().At(1).layers.At(2, EndSlot).VolSol, 3001.0f)
                << "the settler reads its own states, moved by the engine";
    }
}

class UnitSlicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
    }

    // What a run of a few intervals left of the module's new unit: its results lines and
    // every stored row of it and its run data; or the status that stopped the run.
    struct Seen {
        std::string failure;
        std::string lines;
        std::string stored;
        bool operator==(const Seen&) const = default;
    };

    Seen Run(ProcessTypeCode code, bool withControllers)
    {
        TempFolder folder;
        SQLite::Database db(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        StampingEngine engine;
        PassWorld w(&engine);
        ProgramState state;
        state.currentWorksId = 4;
        state.currentRunId = 1;
        state.editNewProcess = true;
        bool usUnits = false;
        std::map<std::int16_t, std::ostringstream> files;
        UnitServices services;
        services.worksDatabase = [&db]() -> SQLite::Database& { return db; };
        services.state = &state;
        services.usUnits = &usUnits;
        services = StandInServices(services);
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        services.showDialog = [](const std::string&, const DialogItems&, DialogValues&, std::int16_t, std::int16_t,
                                 std::int16_t, bool) -> std::int16_t { return 1; };
        services.elapsedHours = [&w] { return w.run.ElapsedHours; };
        services.openResultsFile = [&files](const std::string&) {
            const auto number = static_cast<std::int16_t>(files.size() + 1);
            files[number];
            return number;
        };
        services.resultsFile = [&files](std::int16_t number) -> std::ostream* {
            const auto file = files.find(number);
            return file != files.end() ? &file->second : nullptr;
        };
        // What the units may ask of the rest of the program: nothing they read back acts.
        services.gasStreamProperty = [](LinkId, int) { return -1.0; };
        services.gasCalorificValue = [] { return 0.0; };
        services.gasCost = [](double) { return 0.0; };
        services.utilityTariffs = []() -> const UtilityTariffs* { return nullptr; };
        services.runStartTime = [] { return 0.0; };
        services.inputStep = [] { return 0.25; };
        services.componentName = [](int n) { return "Compound " + std::to_string(n); };
        services.unitName = [](ProcessTypeCode, UnitId) { return std::string(); };
        services.flowsheet = [this]() -> const Flowsheet& { return works; };
        services.storeEngineParameter = [](std::int32_t, std::int32_t, double) { return false; };
        services.setUnitValueText = [](ProcessTypeCode, UnitId, std::int16_t, std::int16_t, std::string&) {};
        services.passNamedValue = [](const std::string&, const std::string&, const std::string&) {};
        services.tankVolume = [](double l, double b, double, double, double depth) { return l * b * depth; };
        services.tankDepth = [](double l, double b, double, double, double v) { return v / (l * b); };
        services.printSection = [](const ReportSection&) {};
        services.showMessage = [](MessageNumber) { return 0; };
        RegisterBuiltModules(w.registry, services);

        Seen seen;
        try {
            RunIn(w, code, withControllers, files, db, seen);
        } catch (const std::exception& e) {
            seen.failure = std::string("raised ") + e.what();
        }
        return seen;
    }

    void RunIn(PassWorld& w, ProcessTypeCode code, bool withControllers,
               std::map<std::int16_t, std::ostringstream>& files, SQLite::Database& db, Seen& seen)
    {
        UnitSwitchboard board(w.registry);
        std::vector<LinkId> links;
        PositionList<FlowstreamLink> streams;
        for (LinkId l = FirstLink; l <= LastLink; ++l) {
            links.push_back(l);
            streams.append(Link(l));
        }
        // A final settler controls the sludge of the aeration tank it is drawn behind.
        if (code == 700) {
            UnitId laneId = 0;
            std::string laneName;
            ASSERT_TRUE(board.NewUnit(500, 4, laneId, laneName, 0));
            w.registry.FindByTypeCode(500)->SetLinks(laneId, links);
        }
        UnitModule* module = w.registry.FindByTypeCode(code);
        UnitId id = 0;
        std::string name;
        if (module == nullptr || !board.NewUnit(code, 4, id, name, 0)) {
            seen.failure = "no new unit";
            return;
        }
        module->SetLinks(id, links);
        for (const ProcessTypeCode controller : Controllers()) {
            UnitModule* other = w.registry.FindByTypeCode(controller);
            UnitId otherId = 0;
            std::string otherName;
            if (!withControllers || other == module)
                continue;
            ASSERT_TRUE(board.NewUnit(controller, 4, otherId, otherName, 0)) << controller;
        }
        // The PID and the sensor measure the unit's feed; the PID's output goes nowhere.
        const ConnectionPoint feed{connection_kind::Stream, FirstLink, 1, 1};
        if (auto* pid = dynamic_cast<PID*>(w.registry.FindByTypeCode(PidType)))
            for (PIDRecord& u : pid->Units()) {
                u.SetInput(feed);
                u.SetOutput(ConnectionPoint{});
            }
        if (auto* probe = dynamic_cast<PROBE*>(w.registry.FindByTypeCode(ProbeType)))
            for (PROBERecord& u : probe->Units())
                u.SetInput(feed);
        w.streams.AdoptLinks(streams);
        w.streams.ResetRunData();
        w.NewRun();
        const bool writesLines =
            module->Offers(UnitRole::OpenResultsFiles) && module->Offers(UnitRole::WriteResultsLine);
        if (writesLines)
            module->OpenResultsFiles();
        for (int k = 0; k < 3; ++k) {
            if (const MessageNumber status = w.Step()) {
                seen.failure =
                    "interval " + std::to_string(k) + ": " + std::to_string(status) + " " + w.dll->StatusDetail();
                return;
            }
            if (writesLines)
                module->WriteResultsLine(EndSlot);
        }
        for (const auto& [number, file] : files)
            seen.lines += file.str();
        module->WriteUnits(4);
        if (module->Offers(UnitRole::WriteRunData))
            module->WriteRunData(4, 1);
        if (module->Offers(UnitRole::WriteInitialTables))
            module->WriteInitialTables(4, 1);
        std::ostringstream rows;
        SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (tables.executeStep()) {
            const std::string table = tables.getColumn(0).getString();
            SQLite::Statement all(db, "SELECT * FROM \"" + table + "\"");
            while (all.executeStep()) {
                rows << table;
                for (int c = 0; c < all.getColumnCount(); ++c)
                    rows << "|" << all.getColumn(c).getString();
                rows << "\n";
            }
        }
        seen.stored = rows.str();
    }

    std::unique_ptr<DialogDatabase> dialogs;
    Flowsheet works;
};

TEST_F(UnitSlicesTest, EveryKindReadsItsOwnSlicesWithOrWithoutControllersBesideIt)
{
    // Every kind of the palette's process types.
    ProcessTypeCatalogue catalogue;
    SQLite::Database shipped((BuiltProgramFolder() / "DIALOG.MDB").string(), SQLite::OPEN_READONLY);
    catalogue.LoadProcessTypes(shipped);
    std::vector<ProcessTypeCode> codes;
    for (int position = 1; position <= catalogue.count(); ++position)
        if (ObjectKindOf(catalogue[position].typeCode) == ObjectKind::Process)
            codes.push_back(catalogue[position].typeCode);
    std::ostringstream wrong;
    std::set<ProcessTypeCode> unrun;
    for (const ProcessTypeCode code : codes) {
        const Seen alone = Run(code, false);
        const Seen beside = Run(code, true);
        const std::string outside = std::to_string(UnpackOutsideSlice) + " ";
        if (alone.failure.find(outside) != std::string::npos || beside.failure.find(outside) != std::string::npos)
            wrong << code << " read outside its slices: " << alone.failure << " / " << beside.failure << "\n";
        else if (!(alone == beside))
            wrong << code << ": alone \"" << alone.failure << "\", " << alone.lines.size() << " characters of lines; "
                  << "beside the controllers \"" << beside.failure << "\", " << beside.lines.size()
                  << " characters of lines" << (alone.stored == beside.stored ? "" : ", stored rows differ") << "\n";
        if (!alone.failure.empty())
            unrun.insert(code);
    }
    EXPECT_EQ(wrong.str(), "");
    // A user model has no ports until its model is chosen: every other kind runs.
    EXPECT_EQ(unrun, std::set<ProcessTypeCode>{4000});
}

}  // namespace
}  // namespace velda::frontend::testing
