#pragma once
// The sample works with a unit of every routing kind that takes values from a
// coupling, behind its settler: the effluent runs into a two-way divider
// ("Splitter"), whose first outlet feeds an overflow ("Weir") and whose second
// a three-way divider ("Three way"); a probe ("Sensor") measures the weir's outlet.
// Run 1 holds their operation rows (60/40, a limit of 10 000 m3/h, 50/30/20).
// The inputs of the table below are handed to them through every coupling
// path, and the saved run 2 and its stream results show what each unit used.

#include "frontend/shell/temp_folder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend::testing {

inline const char* const kUnitInputsWorks = R"SQL(
UPDATE Link SET ToProcessID = 4, ToProcessInlet = 1 WHERE WorksID = 1 AND ID = 5;
INSERT INTO Link VALUES (1, 7, 'Effluent A', 4, 1, 5, 1, 0);
INSERT INTO Link VALUES (1, 8, 'Effluent B', 4, 2, 6, 1, 0);
INSERT INTO Link VALUES (1, 9, 'Weir outlet', 5, 1, 0, 0, 0);
INSERT INTO Link VALUES (1, 10, 'Weir overflow', 5, 2, 0, 0, 0);
INSERT INTO Link VALUES (1, 11, 'Branch 1', 6, 1, 0, 0, 0);
INSERT INTO Link VALUES (1, 12, 'Branch 2', 6, 2, 0, 0, 0);
INSERT INTO Link VALUES (1, 13, 'Branch 3', 6, 3, 0, 0, 0);
INSERT INTO Process (WorksID, ID, ProcessTypeID, ProcessModelID, ProcessPictureID, "Index", Name, X, Y, ShowLabel, LabelFont, FontSize)
VALUES (1, 4, 10000, 1, 1, 1, 'Splitter', 620, 200, -1, 'Arial', 8),
       (1, 5, 10600, 1, 1, 1, 'Weir', 700, 150, -1, 'Arial', 8),
       (1, 6, 10100, 1, 1, 1, 'Three way', 700, 250, -1, 'Arial', 8),
       (1, 7, 1900, 1, 1, 1, 'Sensor', 620, 350, -1, 'Arial', 8);
INSERT INTO FlowDivider2 VALUES (1, 1, 'Splitter', 1, 5, 7, 8);
INSERT INTO FlowDivider2Operation VALUES (1, 1, 1, 0, 0, 0.6, 0.4);
INSERT INTO Overflow VALUES (1, 1, 'Weir', 1, 7, 9, 10);
INSERT INTO OverflowOperation VALUES (1, 1, 1, 0, 0, 10000);
INSERT INTO FlowDivider3 VALUES (1, 1, 'Three way', 1, 8, 11, 12, 13);
INSERT INTO FlowDivider3Operation VALUES (1, 1, 1, 0, 0, 0.5, 0.3, 0.2);
INSERT INTO Probe VALUES (1, 1, 'Sensor', 1);
INSERT INTO ProbeOperation VALUES (1, 1, 1, 0, 0, 1, 0.1, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO ProbeInitial VALUES (1, 1, 1, 0, 0, 0), (1, 1, 1, 1, 0, 0);
INSERT INTO ProbeCalibUnit VALUES (1, 1, 1, 1, 9, 1, 1, 0);
UPDATE Run SET EndTime = '2026-01-01 01:00:00', NumberOfTimesteps = 4 WHERE WorksID = 1 AND ID = 1;
-- Stage 5 under PI DO control, whose set point a client hands in.
UPDATE ActivatedSludgeDistribution SET Controller = 4 WHERE WorksID = 1 AND RunID = 1 AND Stage = 5;
)SQL";

// One input: its label, the value's name, the unit and stage it names, the number
// handed in, and the stored value that must hold it afterwards (a query of one
// number, the run bound).
struct UnitInput {
    const char* label;
    const char* parameter;
    const char* unit;
    int stage;
    double value;
    const char* stored;
    double expected;
};

// Every number is handed in at every interval; what the saved run holds is what
// the unit used for the run's last interval.
inline const std::vector<UnitInput>& UnitInputs()
{
    static const std::vector<UnitInput> inputs = {
        {"DO5", "DO_SP", "Biological reactor", 5, 1.7,
         "SELECT DOSetPoint FROM ActivatedSludgeDistribution WHERE WorksID = 1 AND RunID = ? AND Stage = 5", 1.7},
        {"KLA5", "kla_max", "Biological reactor", 5, 8.5,
         "SELECT MaximumKLaOfStage FROM ActivatedSludgeDistribution WHERE WorksID = 1 AND RunID = ? AND Stage = 5",
         8.5},
        // Any name but "STATUS" sets the first outlet's share.
        {"SPLIT", "PROPORTION", "Splitter", 1, 0.3,
         "SELECT Proportion2 FROM FlowDivider2Operation WHERE WorksID = 1 AND RunID = ?", 0.7},
        {"LIMIT", "OVERFLOW", "Weir", 1, 200, "SELECT FlowLimit FROM OverflowOperation WHERE WorksID = 1 AND RunID = ?",
         200},
        // A number is no status the valve knows: the third outlet is closed and the
        // others share its flow (0.5 and 0.3 of 0.8).
        {"VALVE3", "VALVE-SETTING", "Three way", 3, 1,
         "SELECT Proportion1 FROM FlowDivider3Operation WHERE WorksID = 1 AND RunID = ?", 0.625},
        // The probe takes any name; a number is no command ("CLEAN", "RESET") of it,
        // so its single operation row stays.
        {"PROBE", "CLEAN", "Sensor", 1, 1, "SELECT count(*) FROM ProbeOperation WHERE WorksID = 1 AND RunID = ?", 1},
    };
    return inputs;
}

// The PFS project file: run 2 made from run 1 from its start, an hour in quarter hours.
inline const char* const kUnitInputsPfs = R"([VELDA_SIMULATION_BLOCK]
  DATABASE_NAME = 'SAMPLE.MDB'
  WORK_ID = 1
  RUN_ID = 2
  OLD_RUN = 1
  START_CODE = 0
  CLOSE_ACTION = -1
  RUN_ACTION = -1
  START_DATE = # 2026-01-01 00:00 #
  END_DATE = # 2026-01-01 01:00 #
  INPUT_INTERVAL = 0.25
  OUTPUT_INTERVAL = 0.25
EndSect
)";

inline std::string ConcentrationItem(const UnitInput& input)
{
    return std::string("'") + input.parameter + "', '" + input.unit + "', " + std::to_string(input.stage);
}

// A definition file whose section "Units" hands in the inputs given, in order, and
// takes back the flows of the split streams.
inline std::string UnitInputsDefinition(const std::vector<UnitInput>& inputs)
{
    std::string text = "[Units]\n   PFS = 'VELDA', 'run.pfs'\n";
    for (const UnitInput& input : inputs)
        text += std::string("   [INPUT_LABEL]\n      LABEL = '") + input.label +
                "'\n      [CONCENTRATION_VELDA]\n         CONCENTRATION = " + ConcentrationItem(input) +
                "\n      EndSect\n   EndSect\n";
    for (const char* stream : {"Effluent A", "Effluent B"})
        text += std::string("   [EXTRACTION_LABEL]\n      LABEL = 'Q'\n      [DISCHARGE_VELDA]\n         UNIT = '") +
                stream + "'\n      EndSect\n   EndSect\n";
    return text + "EndSect\n";
}

// A co-simulation data file for the file coupling: the program "FEEDER" writes the
// labels of the inputs into feeder.txt and the works takes them from there.
inline std::string UnitInputsDataFile(const std::vector<UnitInput>& inputs)
{
    std::string text = "[IMS_PROGRAM_EXECUTION]\n   [EXECUTION_BLOCK]\n      PROCESS = 'FEEDER', 'feeder.run'\n"
                       "      PROCESS = 'VELDA', 'run.pfs'\n   EndSect\nEndSect\n"
                       "[IMS_EXTRACTION]\n   [FEEDER_PROCESS_OUTPUT]\n      PROCESS = 'FEEDER', 'feeder.run'\n"
                       "      TYPE = 1\n      OUTPUT_FILE = 'feeder.txt'\n";
    for (const UnitInput& input : inputs)
        text += std::string("      [EXTRACTION_LABEL]\n         LABEL = '") + input.label +
                "'\n         [DISCHARGE_FEEDER]\n            UNIT = 'x'\n         EndSect\n      EndSect\n";
    text += "   EndSect\nEndSect\n[IMS_INPUT]\n   [VELDA_PROCESS_INPUT]\n      PROCESS = 'VELDA', 'run.pfs'\n";
    for (const UnitInput& input : inputs)
        text += std::string("      [INPUT_LABEL]\n         LABEL = '") + input.label +
                "'\n         [CONCENTRATION_VELDA]\n            CONCENTRATION = " + ConcentrationItem(input) +
                "\n         EndSect\n      EndSect\n";
    return text + "   EndSect\nEndSect\n";
}

// The other program's output data file: its five header lines and a line of the
// inputs' values every quarter hour over the run's hour.
inline std::string UnitInputsFeederFile(const std::vector<UnitInput>& inputs)
{
    std::string labels = "                    ", names = labels, units = labels;
    for (const UnitInput& input : inputs) {
        labels += std::string(15 - std::string(input.label).size(), ' ') + input.label + " ";
        names += "              X ";
        units += "         [MG/L] ";
    }
    std::string text = "FEEDER\nfeeder: run\n" + labels + "\n" + names + "\n" + units + "\n";
    for (const char* time : {"00:00:00", "00:15:00", "00:30:00", "00:45:00", "01:00:00", "01:15:00"}) {
        text += std::string("2026-01-01 ") + time + " ";
        for (const UnitInput& input : inputs) {
            std::ostringstream value;
            value << input.value;
            text += " " + std::string(15 - value.str().size(), ' ') + value.str();
        }
        text += "\n";
    }
    return text;
}

inline std::filesystem::path UnitInputsProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

// A folder with a copy of the sample works, extended as above, and its profile.
struct UnitInputsFolder {
    TempFolder folder;
    UnitInputsFolder()
    {
        const std::filesystem::path samples = UnitInputsProgramFolder() / "samples";
        std::filesystem::copy_file(samples / "SAMPLE.MDB", folder / "SAMPLE.MDB");
        std::filesystem::copy_file(samples / "bsm1_dry_weather.inf", folder / "bsm1_dry_weather.inf");
        SQLite::Database db((folder / "SAMPLE.MDB").string(), SQLite::OPEN_READWRITE);
        db.exec(kUnitInputsWorks);
        WriteFile(folder / "run.pfs", kUnitInputsPfs);
    }
    std::filesystem::path Database() const { return folder / "SAMPLE.MDB"; }

    // The number the query gives for the run on the saved works; NaN without a row.
    double Stored(const std::string& query, int run) const
    {
        SQLite::Database db(Database().string(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, query);
        q.bind(1, run);
        return q.executeStep() ? q.getColumn(0).getDouble() : std::nan("");
    }

    // The flow (m3/h) in the last line of link `link`'s results file of the run.
    double LastFlow(int run, int link) const
    {
        char name[16];
        std::snprintf(name, sizeof name, "001%02X%03X.fl5", static_cast<unsigned>(run), static_cast<unsigned>(link));
        std::ifstream in(folder / name);
        double flow = std::nan("");
        for (std::string line; std::getline(in, line);) {
            for (char& c : line)
                if (c == ',')
                    c = ' ';
            std::istringstream tokens(line);
            double hours = 0, q = 0;
            if (tokens >> hours >> q)
                flow = q;
        }
        return flow;
    }
};

}  // namespace velda::frontend::testing
