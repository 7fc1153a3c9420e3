// The coupled table's rows of the storage and routing kinds and the settlers that
// take nothing: what each takes and gives, and what each of its inputs must do.

#include "coupled_kinds.h"

#include <array>

#include "units/routing/routing_modules.h"
#include "units/storage/holding_tanks.h"
#include "units/storage/storm.h"

namespace coupled_kinds {

namespace {

template <class Module>
Module& Units(DesktopShell& shell, const char* name)
{
    auto* module = dynamic_cast<Module*>(shell.works().modules().registry().Find(name));
    if (module == nullptr)
        qFatal("no module %s", name);
    return *module;
}

// A storm tank's (or a blind one's) schedule: its pump returns 300 m3/h while the
// control stream (its feed, 768.6 m3/h) runs below 1000 m3/h, so it pumps from the start.
void Pumping(DesktopShell& shell, int index, const char* module)
{
    STORMRecord* tank = Units<STORM>(shell, module).Units().Find(index);
    QVERIFY(tank != nullptr && !tank->operation.rows.empty());
    tank->operation.rows.resize(1);
    tank->operation.rows[0].PumpRate = 300;
    tank->operation.rows[0].ControlFlowForReturns = 1000;
}

// A CSO or balancing tank's schedule pumps 400 m3/h; a balancing tank pumps it from the
// start (mode 1, its lower volume 0).
void Pumps400(DesktopShell& shell, int index, const char* module)
{
    HoldingTankRecord* tank = Units<HoldingTank>(shell, module).Units().Find(index);
    QVERIFY(tank != nullptr && !tank->operation.rows.empty());
    tank->operation.rows.resize(1);
    tank->operation.rows[0].PumpRate = 400;
    if (std::string(module) == "BALANCE") {
        tank->calibration.Mode = 1;
        tank->calibration.MinVolume = 0;
        tank->DefaultCalibration = FlagFalse;
    }
}

// The feed of every row, the benchmark's constant flow (m3/h).
constexpr double Feed = 768.5833;

// A divider's schedule splits 0.6 and 0.4, or 0.5, 0.3 and 0.2.
template <std::size_t N>
void Splits(DesktopShell& shell, int index, const char* module, std::array<float, N> shares)
{
    DividerRecord<N>* divider = Units<FlowDivider<N>>(shell, module).Units().Find(index);
    QVERIFY(divider != nullptr && !divider->operation.rows.empty());
    divider->operation.rows.resize(1);
    divider->operation.rows[0].Proportion = shares;
}

// An overflow passes up to 10 000 m3/h, all of its feed.
void Limits(DesktopShell& shell, int index)
{
    OVERFLOWRecord* weir = Units<OVERFLOW>(shell, "OVERFLOW").Units().Find(index);
    QVERIFY(weir != nullptr && !weir->operation.rows.empty());
    weir->operation.rows.resize(1);
    weir->operation.rows[0].FlowLimit = 10000;
}

const char* const StormRow = "SELECT %s FROM StormTankOperation WHERE RunID = ?1 AND TimeIndex = 0";

std::string StormColumn(const char* column)
{
    char text[160];
    std::snprintf(text, sizeof text, StormRow, column);
    return text;
}

}  // namespace

std::vector<KindRow> StorageRows()
{
    // The return (outlet 1) and the pump's status; the blind tank has none.
    enum { Return, Status };
    return {
        {.type = 100,
         .operate = [](DesktopShell& shell, int index) { Pumping(shell, index, "STORM"); },
         .watch = {"FLOW@1", "PUMP-STATUS"},
         .inputs =
             {
                 // The pump's rate, and the control flow below which it returns, under
                 // either name of the control flow.
                 {"PUMP_RATE", 1, "200", Both(Reads(Return, 200, 1e-3), Saved(StormColumn("PumpRate"), 200))},
                 {"RETURN_RATE", 1, "700", Both(Reads(Return, 0), Saved(StormColumn("ControlFlowForReturns"), 700))},
                 {"RETURN-FLOW", 1, "500", Both(Reads(Return, 0), InForce(500))},
                 // OFF and FAULT stop the pump; ON runs it whatever the control flow; AUTO
                 // leaves it to the control flow. Each reads back as the tank's own word.
                 {"PUMP-STATUS", 1, "off", Both(Reads(Return, 0), ReadsText(Status, "OFF"))},
                 {"PUMP-STATUS", 1, "FAULT", Both(Reads(Return, 0), ReadsText(Status, "FAULT"))},
                 {"PUMP-STATUS", 1, "On", Both(Reads(Return, 300, 1e-3), ReadsText(Status, "ON"))},
                 {"PUMP-STATUS", 1, "AUTO", Both(Reads(Return, 300, 1e-3), ReadsText(Status, "AUTO"))},
             },
         .takes = {"PUMP_RATE", "RETURN_RATE", "RETURN-FLOW", "PUMP-STATUS"},
         .gives = {"VOLUME", "DEPTH", "HYDRAULIC_AGE", "PUMP-STATUS"},
         .refused = {{"PUMP_RATE", 1, "-1", "0 m3/h or more"},
                     {"RETURN_RATE", 1, "1e39", "0 m3/h or more"},
                     {"PUMP-STATUS", 1, "RUNNING", "\"AUTO\", \"ON\", \"OFF\" or \"FAULT\""}}},
        {.type = 150,
         .operate = [](DesktopShell& shell, int index) { Pumping(shell, index, "BLIND"); },
         .watch = {"FLOW@1"},
         .inputs =
             {
                 {"PUMP_RATE", 1, "200", Both(Reads(Return, 200, 1e-3), InForce(200))},
                 {"RETURN_RATE", 1, "700", Both(Reads(Return, 0), InForce(700))},
             },
         .takes = {"PUMP_RATE", "RETURN_RATE"},
         .gives = {"VOLUME", "HYDRAULIC_AGE"},
         .refused = {{"RETURN_RATE", 1, "-5", "0 m3/h or more"}}},
        // A CSO tank pumps at its rate; an in-line tank returns at most at its rate; an
        // off-line one returns what lifts its control stream to its total flow.
        {.type = 20,
         .operate = [](DesktopShell& shell, int index) { Pumps400(shell, index, "CSO"); },
         .watch = {"FLOW@1"},
         .inputs = {{"PUMP_RATE", 1, "300", Both(Reads(0, 300, 1e-3), StoresValue(300))}},
         .takes = {"PUMP_RATE"},
         .gives = {"VOLUME", "HYDRAULIC_AGE"},
         .refused = {{"PUMP_RATE", 1, "-1", "0 m3/h or more"}},
         .refusedNames = {"pump_rate"}},
        {.type = 30,
         .watch = {"FLOW@1"},
         .inputs = {{"PUMP_RATE", 1, "200", StoresValue(200)}},
         .takes = {"PUMP_RATE"},
         .gives = {"VOLUME", "HYDRAULIC_AGE"},
         .refused = {{"PUMP_RATE", 1, "-1", "0 m3/h or more"}},
         .refusedNames = {"Pump_Rate"}},
        {.type = 40,
         .watch = {"FLOW@1"},
         .inputs = {{"RETURN_RATE", 1, "200", StoresValue(200)}, {"TOTAL_FLOW", 1, "1000", StoresValue(1000)}},
         .takes = {"RETURN_RATE", "TOTAL_FLOW"},
         .gives = {"VOLUME", "HYDRAULIC_AGE"},
         .refused = {{"TOTAL_FLOW", 1, "-1", "0 m3/h or more"}},
         .refusedNames = {"return_rate", "PUMP_RATE"}},
        // A balancing tank pumps its schedule's 400 m3/h while no pump is switched; a pump
        // switched on (its capacity the stage) or off by a coupled program sets what it pumps.
        {.type = 1100,
         .operate = [](DesktopShell& shell, int index) { Pumps400(shell, index, "BALANCE"); },
         .watch = {"FLOW@1", "PUMP1-STATUS", "PUMP2-STATUS"},
         .inputs =
             {
                 {"PUMP_RATE", 1, "300", Both(Reads(0, 300, 1e-3), InForce(300))},
                 {"PUMP1-STATUS", 250, "on", Both(Reads(0, 250, 1e-3), ReadsText(1, "ON"))},
                 {"PUMP1-STATUS", 250, "OFF", Both(Reads(0, 0), ReadsText(1, "OFF"))},
                 {"PUMP2-STATUS", 100, "OFF", ReadsText(2, "OFF")},
                 {"PERCENT-FLOW", 1, "50", Both(Reads(0, 200, 1e-3), InForce(50))},
                 {"DIGESTER-FEED-PUMP", 150, "ON", Both(Reads(0, 150, 1e-3), ReadsText(2, "ON"))},
             },
         .takes = {"PUMP_RATE", "PUMP1-STATUS", "PERCENT-FLOW", "DIGESTER-FEED-PUMP"},
         .gives = {"VOLUME", "PUMP1-STATUS", "PERCENT-FLOW"},
         .refused = {{"PUMP1-STATUS", 1, "JAMMED", "\"ON\", \"OFF\" or \"\""},
                     {"PERCENT-FLOW", 1, "150", "from 0 to 100 %"},
                     {"PUMP_RATE", 1, "-5", "0 m3/h or more"}}},
        // A wet well's two pumps, their rates and the volumes they start and stop at.
        {.type = 1300,
         .watch = {"FLOW@1", "VOLUME"},
         .inputs =
             {
                 {"FLOW1", 1, "500", Both(Moves(0), StoresValue(500))},
                 {"START1", 1, "50", StoresValue(50)},
                 {"STOP1", 1, "10", StoresValue(10)},
                 {"FLOW2", 1, "300", StoresValue(300)},
                 {"START2", 1, "150", StoresValue(150)},
                 {"STOP2", 1, "30", StoresValue(30)},
             },
         .takes = {"FLOW1", "START1", "STOP1", "FLOW2", "START2", "STOP2"},
         .gives = {"VOLUME", "AMMONIA"},
         .refused = {{"FLOW1", 1, "-1", "0 m3/h or more"}}},
        // A two-way divider: any name but STATUS sets the first outlet's share in the row in
        // force; STATUS opens, closes, faults or bypasses an outlet (the stage) in the first row.
        {.type = 10000,
         .operate =
             [](DesktopShell& shell, int index) {
                 Splits<2>(shell, index, "FLOWDIV2", {0.6f, 0.4f});
             },
         .watch = {"FLOW@1", "FLOW@2", "STATUS#1", "STATUS#2"},
         .inputs =
             {
                 {"SHARE", 1, "0.3", Both(Reads(0, 0.3 * Feed, 1e-3), Reads(1, 0.7 * Feed, 1e-3))},
                 {"STATUS", 2, "CLOSED", Both(Reads(1, 0), ReadsText(3, "CLOSED"))},
                 {"STATUS", 1, "FAULT", Both(Reads(0, 0), ReadsText(2, "FAULT"))},
                 {"STATUS", 2, "BYPASS-ON", Reads(0, Feed, 1e-3)},
                 {"STATUS", 1, "OPEN", Reads(0, 0.6 * Feed, 1e-3)},
             },
         .gives = {"STATUS"},
         .refused = {{"SHARE", 1, "1.5", "from 0 to 1"}},
         .anyName = true},
        // A three-way divider's valve closes, fails or opens an outlet (the stage), the others
        // sharing its flow in proportion; any other text closes it.
        {.type = 10100,
         .operate =
             [](DesktopShell& shell, int index) {
                 Splits<3>(shell, index, "FLOWDIV3", {0.5f, 0.3f, 0.2f});
             },
         .watch = {"FLOW@1", "FLOW@2", "FLOW@3", "STATUS#1", "STATUS#3"},
         .inputs =
             {
                 {"VALVE-SETTING", 3, "CLOSED", Both(Reads(2, 0), Reads(0, 0.625 * Feed, 1e-3))},
                 {"VALVE-SETTING", 3, "1", Both(Reads(2, 0), ReadsText(4, "1"))},
                 {"VALVE-SETTING", 1, "FAILED", Both(Reads(1, 0.6 * Feed, 1e-3), ReadsText(3, "FAILED"))},
                 {"VALVE-SETTING", 1, "REPAIRED", Both(Reads(0, 0.5 * Feed, 1e-3), ReadsText(3, "OPEN"))},
             },
         .takes = {"VALVE-SETTING"},
         .gives = {"STATUS"},
         .refusedNames = {"STATUS"}},
        // An overflow passes its flow limit and spills the rest; stopped or at fault it spills all.
        {.type = 10600,
         .operate = Limits,
         .watch = {"FLOW@1", "STATUS"},
         .inputs =
             {
                 {"OVERFLOW", 1, "200", Both(Reads(0, 200, 1e-3), InForce(200))},
                 {"STATUS", 1, "OFF", Both(Reads(0, 0), ReadsText(1, "STOPPED"))},
                 {"STATUS", 1, "fault", Both(Reads(0, 0), ReadsText(1, "FAULT"))},
                 {"STATUS", 1, "ON", Both(Reads(0, Feed, 1e-3), ReadsText(1, "RUNNING"))},
                 {"STATUS", 1, "RESET", ReadsText(1, "RUNNING")},
             },
         .takes = {"OVERFLOW", "STATUS"},
         .gives = {"STATUS"},
         .refused = {{"STATUS", 1, "STOP", "\"ON\", \"OFF\", \"FAULT\" or \"RESET\""},
                     {"OVERFLOW", 1, "-5", "0 m3/h or more"}}},
        // A screen's inlet and outlet factors set the depths of every screen's channel; its
        // status takes it on line or to its bypass.
        {.type = 4900,
         .watch = {"INLET-DEPTH", "OUTLET-DEPTH", "STATUS", "BYPASS-STATUS"},
         .inputs =
             {
                 {"K-FACTOR-INLET", 1, "FOUL", Both(Moves(0), Moves(1))},
                 {"K-FACTOR-INLET", 1, "0.002", Both(Moves(0), Moves(1))},
                 {"K-FACTOR-OUTLET", 1, "0.01", Moves(0)},
                 {"STATUS", 1, "BYPASS", Both(ReadsText(2, "BYPASS"), ReadsText(3, "OPEN"))},
                 {"STATUS", 1, "open", Both(ReadsText(2, "ONLINE"), ReadsText(3, "CLOSED"))},
             },
         .takes = {"K-FACTOR-INLET", "K-FACTOR-OUTLET", "STATUS"},
         .gives = {"INLET-DEPTH", "OUTLET-DEPTH", "STATUS", "BYPASS-STATUS"},
         .refused = {{"K-FACTOR-OUTLET", 1, "FOUL", "K-FACTOR-OUTLET takes a number"},
                     {"K-FACTOR-INLET", 1, "-1", "0 or more"}}},
        // A black box's coefficients, named by their letter (any other name the first), at
        // the determinand the stage names: the eighth is the ammonia.
        {.type = 1200,
         .watch = {"AMMONIA@1"},
         .inputs = {{"A", 8, "2", Moves(0)}, {"B", 8, "3", Moves(0)}, {"ANY", 8, "0.5", Moves(0)}},
         .refused = {{"A", 8, "FAULT", "A takes a number"}},
         .anyName = true},
        // Settlers that a coupled program reads and sets nothing of.
        {.type = 200, .watch = {"SS"}, .gives = {"DISSOLVED_BOD", "SS", "COD"}},
        {.type = 250, .watch = {"SS"}, .gives = {"DISSOLVED_BOD", "SS", "COD"}},
    };
}

}  // namespace coupled_kinds
