/*
 * Replaces the program behind the coupling with an in-memory host, so that a test can drive a
 * whole run and then inspect what was asked of it. Values handed in through RqmNamedValues land in
 * the host's fed map; Go or RunInterval copies the record of stream position 1 to the current
 * values of the effluent at position 2. Go fetches its inputs and reports its results through the
 * coupling hooks, which must be set first, while RunInterval leaves the hooks alone. The three
 * texts and the host share names and IDs, so a change to one usually needs a change to the other.
 */
#pragma once
// A small co-simulation for the coupling's tests: a works with an inlet
// stream fed by an input and an effluent stream, the data file of a sewer
// model and the front end, the PFS project file, and the sewer model's output
// data file; and a stand-in for the program that the coupling drives, whose
// "engine" passes the inflow of each interval to the effluent.

#include "coupling/rqm_coupling.h"
#include "units/framework/unit_module.h"
#include "frontend/units/stand_in_module.h"
#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

#include <map>
#include <span>
#include <string>
#include <vector>

namespace velda::frontend::testing {

// The labels join the two models: Q_IN and NH_IN are extracted from the sewer model and appear
// again under the inputs, where they lead to the discharge and ammonia of 'Influent'. Section
// names and stream names vary in case on purpose of the text itself: 'Effluent' and 'effluent' are
// one stream.
inline const char* kDataFile = R"(// Co-simulation of the works with a sewer model
[IMS_PROGRAM_EXECUTION]
   [EXECUTION_BLOCK]
      Process = 'MOUSE', 'sewer.m11'   // the sewer model runs first
      Process = 'VELDA', 'plant.pfs'
   EndSect
EndSect

[ims_extraction]
   [MOUSE_PROCESS_OUTPUT]
      PROCESS = 'MOUSE', 'sewer.m11'
      TYPE = 1
      OUTPUT_FILE = 'sewer_out.txt'
      [EXTRACTION_LABEL]
         LABEL = 'Q_IN'
         [DISCHARGE_MOUSE]
            LINK = 'P12'
         EndSect
      EndSect
      [EXTRACTION_LABEL]
         LABEL = 'NH_IN'
         [CONCENTRATION_MOUSE]
            CONCENTRATION = 'NH4', 'P12', 1
         EndSect
      EndSect
   EndSect
   [VELDA_PROCESS_OUTPUT]
      PROCESS = 'VELDA', 'plant.pfs'
      TYPE = 1
      OUTPUT_FILE = 'plant_out.txt'
      [EXTRACTION_LABEL]
         LABEL = 'Q_EFF'
         [DISCHARGE_VELDA]
            UNIT = 'Effluent'
         EndSect
      EndSect
      [EXTRACTION_LABEL]
         LABEL = 'NH_EFF'
         [CONCENTRATION_VELDA]
            CONCENTRATION = 'Ammonia', 'effluent', 1
         EndSect
      EndSect
   EndSect
EndSect

[IMS_INPUT]
   [VELDA_PROCESS_INPUT]
      PROCESS = 'VELDA', 'plant.pfs'
      [INPUT_LABEL]
         LABEL = 'Q_IN'
         [DISCHARGE_VELDA]
            STREAM = 'Influent'
         EndSect
      EndSect
      [INPUT_LABEL]
         LABEL = 'NH_IN'
         [CONCENTRATION_VELDA]
            CONCENTRATION = 'AMMONIA', 'Influent', 1
         EndSect
      EndSect
   EndSect
EndSect
)";

// Matches StandInHost: the database name equals databaseName, works 1 is the one WorksExists
// accepts, old run 1 has a finished row and run 2 has none yet. Six hours at an input interval of
// 0.5 h make 12 intervals, and the sewer output covers the same six hours.
inline const char* kPfsFile = R"([VELDA_SIMULATION_BLOCK]
  DATABASE_NAME = 'works.mdb'
  WORK_ID = 1
  RUN_ID = 2
  OLD_RUN = 1
  START_CODE = 0
  CLOSE_ACTION = -1
  RUN_ACTION = -1
  START_DATE = # 2026-01-01 00:00 #
  END_DATE = # 2026-01-01 06:00 #
  INPUT_INTERVAL = 0.5
  OUTPUT_INTERVAL = 1
EndSect
)";

// The sewer model's output: discharge (m³/s) and ammonia (mg/l) every two hours.
inline const char* kSewerOutput = "MOUSE\r\n"
                                  "Sewer: run 1\r\n"
                                  "                              Q_IN          NH_IN \r\n"
                                  "                         DISCHARGE            NH4 \r\n"
                                  "                            [M3/S]         [MG/L] \r\n"
                                  "2026-01-01 00:00:00               0.1             20\r\n"
                                  "2026-01-01 02:00:00               0.2             30\r\n"
                                  "2026-01-01 04:00:00               0.1             20\r\n"
                                  "2026-01-01 06:00:00               0.1             20\r\n";

// The stand-in's activated-sludge tanks: they take "DO_SP" (any case) and nothing else,
// keep the last value set at each stage, and give "DO" (1.5) and nothing else.
class StandInTanks final : public StandInModule {
public:
    // The type code 500 has to agree with the tank process that StandInHost builds and with its
    // moduleFor, or the named values of "Tank" find no module.
    StandInTanks() : StandInModule("ACTSLDGE", 500, "Tank") {}
    bool Offers(UnitRole role) const override
    {
        return role == UnitRole::SetNamedValue || role == UnitRole::GetNamedValue;
    }
    // Unit and stage are ignored, so each tank and stage gives the same "DO". A name it doesn't
    // know gives the text "-999" rather than an error.
    std::string GetNamedValue(UnitId, std::int16_t, std::string_view name) override
    {
        return SameTextNoCase(name, "DO") ? "1.5" : "-999";
    }
    bool TakesNamedValue(std::string_view name) const override { return SameTextNoCase(name, "DO_SP"); }
    // Works in both directions: with read set, text receives the stage's value; otherwise text is
    // what gets stored. The float is ignored, and a name that isn't taken leaves text as it was.
    void SetNamedValue(UnitId, std::int16_t stage, std::string_view name, float, std::string& text, bool read) override
    {
        if (!TakesNamedValue(name))
            return;
        // The count comes first because indexing the map would add an empty entry on a mere read.
        // A stage that was not set reads as "2".
        if (read)
            text = setPoints.count(stage) != 0 ? setPoints[stage] : std::string("2");
        else
            setPoints[stage] = text;
    }
    // Keyed by stage alone, without the unit, and holding the text exactly as handed in.
    std::map<std::int16_t, std::string> setPoints;
};

// The program the coupling drives, with a works database of run rows only.
class StandInHost : public CoupledRunHost {
public:
    // The parts hold pointers to this object's own lists and lambdas that capture this, so they
    // are valid only while the host stays at the same address.
    StandInHost()
    {
        FlowsheetProcess tank;
        tank.name = "Tank";
        tank.typeCode = 500;
        tank.numberOfStages = 3;
        tank.index = 1;
        processes.append(tank);
        Flowstream influent;
        influent.link.id = 1;
        influent.link.name = "Influent";
        influent.Values[InitialValues].Flow = 720;  // 0.2 m3/s
        influent.Values[InitialValues].Component[8] = 12.5f;
        streams.append(influent);
        Flowstream effluent;
        effluent.link.id = 2;
        effluent.link.name = "Effluent";
        // 360 m3/h is 0.1 m3/s, half the influent's start flow, so the two streams can be told
        // apart before the first interval.
        effluent.Values[InitialValues].Flow = 360;
        effluent.Values[InitialValues].Component[8] = 5;
        streams.append(effluent);
        NamedValueParts parts;
        parts.processes = &processes;
        parts.streams = &streams;
        parts.elapsedHours = [this] { return run.ElapsedHours; };
        parts.moduleFor = [this](ProcessTypeCode code) -> UnitModule* { return code == 500 ? &tanks : nullptr; };
        // Converts to the units the streams hold: "0.2" with factor 1 becomes a Flow of 0.2 * 3600
        // = 720. Each call is listed in inputsSet before the text is parsed, and std::stof throws
        // if the text has no number. A name other than the two changes no quantity.
        parts.setStreamInput = [this](int position, const std::string& name, const std::string& text, float factor) {
            inputsSet.push_back(name + "=" + text);
            // Indexing creates the record at the first value, and from then on readStreamInput
            // takes both quantities from it instead of the stream's start values.
            StreamValues& v = fed[position];
            const float x = std::stof(text) * factor;
            if (name == "DISCHARGE")
                v.Flow = x * 3600.0f;
            else if (name == "AMMONIA")
                v.Component[8] = x;
        };
        // The stand-in's influent delivers its stream's start values until a value is handed in.
        parts.readStreamInput = [this](int position, const std::string& name) {
            // Looks the position up with find, so that reading adds no record to fed and the start
            // values keep being used.
            const auto held = fed.find(position);
            const StreamValues& v = held != fed.end() ? held->second : streams[position].Values[InitialValues];
            // Undoes the conversion of setStreamInput: the start flow of 720 reads as 0.2. Any
            // other name gives -999.
            const float x = name == "DISCHARGE" ? v.Flow / 3600.0f : name == "AMMONIA" ? v.Component[8] : -999.0f;
            char text[32];
            // std::to_chars writes no terminating null, so the string is built up to the end
            // pointer it returns.
            return std::string(text, std::to_chars(text, text + sizeof text, x).ptr);
        };
        values = std::make_unique<RqmNamedValues>(parts);
    }

    bool OpenDatabase(const std::filesystem::path& file, std::string& why) override
    {
        calls.push_back("OpenDatabase");
        // Compares the file name without its folder and opens nothing, so the file need not exist.
        if (file.filename() != databaseName) {
            why = "no such file";
            return false;
        }
        return true;
    }
    bool WorksExists(WorksId works) override { return works == 1; }
    bool OpenWorks(WorksId, std::string&) override
    {
        calls.push_back("OpenWorks");
        return true;
    }
    std::string WorksName() const override { return "Small works"; }
    RunRowState RunRow(RunId id) override
    {
        auto row = rows.find(id);
        if (row == rows.end())
            return RunRowState::Missing;
        return row->second ? RunRowState::Finished : RunRowState::Unfinished;
    }
    bool DeleteRun(RunId id, std::string&) override
    {
        calls.push_back("DeleteRun " + std::to_string(id));
        // Erasing an ID without a row does nothing, so the deletion succeeds and is recorded
        // either way.
        rows.erase(id);
        return true;
    }
    bool OpenRun(RunId id, std::string&) override
    {
        calls.push_back("OpenRun " + std::to_string(id));
        // Starts from a fresh CurrentRun, but fed, calls and the recorded intervals carry over
        // from an earlier run of the same host.
        run = CurrentRun{};
        run.ID = id;
        run.EndTime = run.StartTime + 1;  // a day's run; a test sets the hours it steps
        return true;
    }
    bool ColdStart(RunId id, const std::string& name, std::string&) override { return Start("ColdStart", id, name); }
    bool RepeatRunFrom(RunId source, RunId id, const std::string& name, std::string&) override
    {
        return Start("RepeatRunFrom " + std::to_string(source), id, name);
    }
    bool WarmStartFrom(RunId source, RunId id, const std::string& name, std::string&) override
    {
        return Start("WarmStartFrom " + std::to_string(source), id, name);
    }
    bool WarmStartAt(RunId source, RunId id, const std::string& name, DateTimeSerial, std::string&) override
    {
        return Start("WarmStartAt " + std::to_string(source), id, name);
    }
    CurrentRun& Run() override { return run; }
    void SetCouplingHooks(CouplingHooks h) override { hooks = std::move(h); }
    // Steps to EndHours and marks the run finished only when the loop gets there; a refusal by
    // beforePacking returns early, before that interval changes the effluent or the clock.
    bool Go(std::string& why) override
    {
        calls.push_back("Go");
        Flowstream& effluent = streams[2];
        // The tolerance keeps rounding in the elapsed hours from adding an interval at the end.
        while (run.ElapsedHours < run.EndHours - 1e-9) {
            // Has to come before fed is read: what the hook hands in through the named values is
            // then the inflow of this same interval.
            if (MessageNumber status = hooks.beforePacking(); status != 0) {
                why = "message " + std::to_string(status);
                return false;
            }
            // Reports the start of the run once, after the first inputs are in place and before
            // the effluent takes them over.
            if (run.IntervalsDone == 0)
                hooks.afterResults(0);
            inflowAtIntervals.push_back(fed[1]);
            // The "engine": the effluent carries the interval's inflow.
            effluent.Values[CurrentValues].Flow = fed[1].Flow;
            effluent.Values[CurrentValues].Component[8] = fed[1].Component[8];
            run.AdvanceInterval();
            run.ElapsedHours = run.ElapsedTime();
            const double hours = run.ElapsedHours;
            // Calls the hook when the elapsed hours are a whole multiple of OutputTimestep. With a
            // timestep of 1, hour 0.5 is 0.5 away from the nearest whole number and is passed
            // over, while hour 1 is reported.
            if (std::fabs(hours / run.OutputTimestep - std::round(hours / run.OutputTimestep)) < 1e-9)
                hooks.afterResults(hours);
        }
        run.Finished = FlagTrue;
        return true;
    }
    // One interval of a step-wise caller: the effluent carries the interval's inflow.
    bool RunInterval(double dtHours, double endHours, std::string& why) override
    {
        calls.push_back("RunInterval");
        intervalLengths.push_back(dtHours);
        intervalEnds.push_back(endHours);
        if (failNextInterval) {
            failNextInterval = false;
            why = "the engine failed";
            return false;
        }
        Flowstream& effluent = streams[2];
        effluent.Values[CurrentValues].Flow = fed[1].Flow;
        effluent.Values[CurrentValues].Component[8] = fed[1].Component[8];
        ++run.IntervalsDone;
        run.ElapsedHours += dtHours;
        return true;
    }
    bool SaveRun(std::string&) override
    {
        calls.push_back("SaveRun");
        rows[run.ID] = run.IsFinished();
        return true;
    }
    void CloseRun() override { calls.push_back("CloseRun"); }
    const RqmNamedValues& Values() override { return *values; }
    void MarkExternallySupplied(const std::vector<std::string>& names) override { supplied = names; }
    void ShiftExternalValues() override {}
    bool PersonPresent() const override { return person; }
    bool AskYesNo(const std::string&, const std::string& question) override
    {
        questions.push_back(question);
        return answer;
    }
    void Log(const std::string& text) override { log.push_back(text); }
    bool OpenRunFromStart(RunId id, std::string& why) override
    {
        calls.push_back("OpenRunFromStart " + std::to_string(id));
        return OpenRun(id, why);
    }
    MessageNumber EvaluateInitialState() override
    {
        calls.push_back("EvaluateInitialState");
        return evaluationStatus;
    }
    void SetSwitches(bool h, bool d) override
    {
        hidden = h;
        debug = d;
    }

    // The changes a run makes to the database: deletions and saves.
    bool DatabaseChanged() const
    {
        for (const std::string& call : calls)
            if (call.rfind("DeleteRun", 0) == 0 || call == "SaveRun")
                return true;
        return false;
    }

    std::string databaseName = "works.mdb";
    std::map<RunId, bool> rows{{1, true}};  // run ID, finished
    PositionList<FlowsheetProcess> processes;
    Flowstreams streams;
    std::map<int, StreamValues> fed;  // stream position, values handed to its input
    std::vector<StreamValues> inflowAtIntervals;
    StandInTanks tanks;
    std::unique_ptr<RqmNamedValues> values;
    CurrentRun run;
    CouplingHooks hooks;
    std::vector<std::string> calls, log, questions, supplied, inputsSet;
    bool person = false;
    bool answer = false;
    bool failNextInterval = false;
    // The length and the end of every interval a step-wise caller asked for.
    std::vector<double> intervalLengths;
    std::vector<double> intervalEnds;
    MessageNumber evaluationStatus = 0;
    bool hidden = false, debug = false;

private:
    bool Start(const std::string& what, RunId id, const std::string& name)
    {
        calls.push_back(what);
        run = CurrentRun{};
        run.ID = id;
        run.Name = name;
        return true;
    }
};

// The files of the co-simulation in a fresh folder.
struct CouplingFolder {
    TempFolder folder;
    CouplingFolder(const std::string& data = kDataFile, const std::string& pfs = kPfsFile,
                   const std::string& sewer = kSewerOutput)
    {
        WriteFile(folder / "coupling.ini", data);
        WriteFile(folder / "plant.pfs", pfs);
        WriteFile(folder / "sewer_out.txt", sewer);
    }
    std::string operator/(const std::string& name) const { return (folder / name).string(); }
};

}  // namespace velda::frontend::testing
