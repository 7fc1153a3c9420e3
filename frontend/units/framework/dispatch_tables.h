#pragma once
// The module dispatch tables of the read, reset, write and delete dispatchers:
// which modules they call, in which order, with which role procedures, under
// which line numbers and with which message numbers. They are data, one row per
// module as the tables of the dispatchers give them; the orders of the single
// dispatchers follow from the rows and from the departures that each dispatcher
// makes from its table's order.

#include "shell/message_catalogue.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace velda::frontend {

// Entries of the orders that are not unit modules.
namespace dispatch_entry {
inline constexpr std::string_view Influents = "INFLUENT";
inline constexpr std::string_view Streams = "FLOWSTRM";
inline constexpr std::string_view Industry = "Industry";
inline constexpr std::string_view Ambient = "AmbientConditions";
inline constexpr std::string_view Tariffs = "clsUtilityCosts";
}  // namespace dispatch_entry

// A row of the read table: the run-data steps (the letters R, D, C, O, (S),
// E/I, I/E, E, E/X, W, U, X in calling order), whether the end-state reader
// calls the module, and the line under which the reset dispatcher calls it (0: not called).
struct ReadDispatchRow {
    std::string_view module;
    std::string_view runSteps;
    bool inEndState = false;
    std::int16_t resetLine = 0;
};

// A row of the write table: the code of a failed WriteUnits (0: not called), the
// run-data writers (D, C, O, I, W, U, X in calling order), the code of a failed
// DeleteWorksData, and the line and code of DeleteRunData (line 0: not called).
struct WriteDispatchRow {
    std::string_view module;
    MessageNumber writeWorksCode = 0;
    std::string_view runSteps;
    MessageNumber deleteWorksCode = 0;
    std::int16_t deleteRunLine = 0;
    MessageNumber deleteRunCode = 0;
};

std::span<const ReadDispatchRow> ReadDispatchTable();
// Rows of the unit modules, then the influents and the streams.
std::span<const WriteDispatchRow> WriteDispatchTable();

const ReadDispatchRow* FindReadRow(std::string_view module);
const WriteDispatchRow* FindWriteRow(std::string_view module);
// True for every unit module of the tables (not the influents and streams).
bool IsKnownModule(std::string_view module);

enum class ReadStep {
    Reset,         // R
    Distribution,  // D
    Recycle,       // C
    Operation,     // O
    Shift,         // (S)
    EndOrInitial,  // E/I
    InitialOrEnd,  // I/E
    EndState,      // E
    EndOrRunData,  // E/X
    CalibSwg,      // W
    CalibUnit,     // U
    RunData,       // X
};

enum class WriteStep { Distribution, Recycle, Operation, Initial, CalibSwg, CalibUnit, RunData };

// Raise std::invalid_argument for a letter that the tables do not use.
std::vector<ReadStep> ParseReadSteps(std::string_view letters);
std::vector<WriteStep> ParseWriteSteps(std::string_view letters);

// One call of an order: the module (or other entry), the line number under
// which it is called and the number it reports, where the dispatcher has them.
struct OrderEntry {
    std::string_view name;
    std::int16_t line = 0;
    MessageNumber code = 0;
    bool operator==(const OrderEntry&) const = default;
};

struct DispatchOrders {
    std::vector<OrderEntry> readWorks;     // READ.ReadWorksModelData: every module, then the influents
    std::vector<OrderEntry> readRun;       // READ.ReadRunModelData
    std::vector<OrderEntry> readEndState;  // READ.ReadEndStateModelData
    std::vector<OrderEntry> initialise;    // READ.giInitialiseRunData, by line (influents and streams included)
    std::vector<OrderEntry> writeWorks;    // WRITE.WriteWorksModelData, then the influents
    std::vector<OrderEntry> writeRun;      // WRITE.WriteRunModelData, then the influents and streams
    std::vector<OrderEntry> deleteWorks;   // WRITE.DeleteWorksModelData, ambient data and tariffs first
    std::vector<OrderEntry> deleteRun;     // WRITE.DeleteRunModelData, by line
};

const DispatchOrders& Orders();

}  // namespace velda::frontend
