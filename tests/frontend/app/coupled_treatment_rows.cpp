// The coupled table's rows of the treatment kinds: what each takes and gives, and
// what each of its inputs must do.

#include "coupled_kinds.h"

#include "units/activated_sludge/activated_sludge.h"
#include "units/chemicals/phosphorus_removal.h"
#include "units/digestion/adm1_digester.h"
#include "units/secondary/final_settlers.h"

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

// The settler returns 400 m3/h and wastes 20 m3/h.
void Settling(DesktopShell& shell, int index)
{
    SECONDRYRecord* settler = Units<SECONDRY>(shell, "SECONDRY").Units().Find(index);
    QVERIFY(settler != nullptr && !settler->operation.rows.empty());
    settler->RecycleRateOrRatio = 0;
    settler->WastageMethod = 1;
    settler->operation.rows.resize(1);
    settler->operation.rows[0].RASFlow = 400;
    settler->operation.rows[0].WastageFlow = 20;
}

// The chemical phosphorus removal tank doses 2 m3/h of a solution of 20 000 g/m3 of metal.
void Dosing(DesktopShell& shell, int index)
{
    PRemovalRecord* tank = Units<ChemicalPRemoval>(shell, "ChemicalPRemoval").Units().Find(index);
    QVERIFY(tank != nullptr && !tank->operation.rows.empty());
    tank->operation.rows.resize(1);
    tank->operation.rows[0].MetalDose = 20000;
    tank->operation.rows[0].MetalFlow = 2;
}

// A thickened sludge of 7.4 m3/h, the digester's feed through the converter.
void SludgeFeed(std::ostream& out)
{
    for (double hours : {0, 4800})
        out << hours
            << ", 7.4, 15, 7, 0, 300, 100, 25000, 12000, 25000, 6000, 100, 0, 50, 1500, 30, 0, 0, 0, 0, 0, 0, 0, 8000, "
               "0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300, 0, 10, 0\n";
}

// A settler's input that must return and waste the shares given of its 400 and 20 m3/h.
Input Flows(const char* name, const char* text, double returned, double wasted)
{
    return {name, 1, text, Both(Reads(0, 400 * returned, 1e-3), Reads(1, 20 * wasted, 1e-4))};
}

}  // namespace

std::vector<KindRow> TreatmentRows()
{
    return {
        // A lane on its defaults, one stage under DO control, wasting a fixed flow.
        {.type = 500,
         .operate =
             [](DesktopShell& shell, int index) {
                 ACTSLDGERecord* lane = Units<ACTSLDGE>(shell, "ACTSLDGE").Units().Find(index);
                 QVERIFY(lane != nullptr);
                 lane->WastageMethod = 1;
             },
         .watch = {"DO", "FLOW@2", "BLOWER-STATUS#2", "BLOWER-STATUS#3"},
         .inputs =
             {
                 {"KLA_MAX", 1, "1", Both(Moves(0), InForce(1))},
                 {"DO_SP", 1, "0.5", Both(Moves(0), InForce(0.5))},
                 {"DO-Setpoint", 1, "0.7", Both(Moves(0), InForce(0.7))},
                 {"KLA_MIN", 1, "2", InForce(2)},
                 // Its wastage flow, read back and stored.
                 {"WASTE", 1, "40",
                  Both(InForce(40),
                       Saved("SELECT WastageFlow FROM ActivatedSludgeOperation WHERE RunID = ?1 AND TimeIndex = 0",
                             40))},
                 {"WASTE_RUN", 1, "12", InForce(12)},
                 {"WASTE_CYCLE", 1, "24", InForce(24)},
                 {"Manual-KLa", 1, "True", Moves(0)},
                 {"BLOWER-STATUS-ON", 2, "fault", ReadsText(2, "FAULT")},
                 {"BLOWER-STATUS-OFF", 3, "now", ReadsText(3, "STOPPED")},
             },
         .takes = {"DO_SP", "KLA_MAX", "KLA_MIN", "WASTE", "Manual-KLa", "BLOWER-STATUS-ON"},
         .gives = {"DO", "AMMONIA", "MIXER-STATUS", "BLOWER-STATUS", "TOTAL-AIR-FLOW"},
         .refused = {{"KLA_MAX", 1, "1001", "from 0 to 1000 1/h"},
                     {"DO_SP", 1, "DONE", "DO_SP takes a number"},
                     {"BLOWER-STATUS-ON", 1, "BROKEN", "\"RUNNING\", \"STOPPED\" or \"FAULT\""}}},
        // A ditch of twelve stages, wasting a fixed flow: the recirculation mixes them.
        {.type = 600,
         .operate =
             [](DesktopShell& shell, int index) {
                 OXIDITCHRecord* ditch = Units<OXIDITCH>(shell, "OXIDITCH").Units().Find(index);
                 QVERIFY(ditch != nullptr);
                 ditch->WastageMethod = 1;
             },
         .watch = {"DO", "AMMONIA#12"},
         .inputs =
             {
                 {"KLA_MAX", 1, "1", Both(Moves(0), StoresValue(1))},
                 {"DO_SP", 1, "0.5", StoresValue(0.5)},
                 {"KLA_MIN", 1, "2", StoresValue(2)},
                 {"WASTE", 1, "40", StoresValue(40)},
                 {"WASTE_RUN", 1, "12", StoresValue(12)},
                 {"WASTE_CYCLE", 1, "36", StoresValue(36)},
                 {"RECYCLE", 1, "50000", Moves(1)},
             },
         .takes = {"DO_SP", "KLA_MAX", "KLA_MIN", "WASTE", "WASTE_RUN", "WASTE_CYCLE", "RECYCLE"},
         .gives = {"DO", "AMMONIA", "SS"},
         .refused = {{"KLA_MAX", 1, "2000", "from 0 to 1000 1/h"}}},
        {.type = 700,
         .operate = Settling,
         .watch = {"FLOW@2", "FLOW@3", "RAS-PUMP-STATUS", "SCRAPER-STATUS", "SAS-PUMP-STATUS"},
         .inputs =
             {
                 // The flows, under every name of each, read back and pumped.
                 {"RAS_FLOW", 1, "300", Both(Reads(0, 300, 1e-3), InForce(300))},
                 {"RAS flow", 1, "250", Both(Reads(0, 250, 1e-3), InForce(250))},
                 {"RAS-FLOW", 1, "200", Both(Reads(0, 200, 1e-3), InForce(200))},
                 {"WASTE_FLOW", 1, "10", Both(Reads(1, 10, 1e-4), InForce(10))},
                 {"SAS flow", 1, "11", Reads(1, 11, 1e-4)},
                 {"SAS_FLOW", 1, "12", Reads(1, 12, 1e-4)},
                 {"SAS-FLOW", 1, "13", Reads(1, 13, 1e-4)},
                 {"WAS flow", 1, "14", Reads(1, 14, 1e-4)},
                 {"WAS_FLOW", 1, "15", Reads(1, 15, 1e-4)},
                 {"WAS-FLOW", 1, "16", Reads(1, 16, 1e-4)},
                 {"FLOW", 1, "17", Reads(1, 17, 1e-4)},
                 // The return is set as a flow and the wastage is a fixed flow: a ratio and an MLSS
                 // set point, which they do not read, are refused (below).
                 {"WASTE_RUN", 1, "3", InForce(3)},
                 {"WASTE_CYCLE", 1, "12", InForce(12)},
                 // The return pump stopped, off or at fault returns nothing, blocked half.
                 Flows("RAS-PUMP-STATUS", "STOPPED", 0, 1),
                 Flows("RAS-PUMP-STATUS", "OFF", 0, 1),
                 Flows("RAS-STATUS", "fault", 0, 1),
                 Flows("RAS-STATUS", "BLOCKED", 0.5, 1),
                 Flows("RAS-PUMP-STATUS", "RESET", 1, 1),
                 Flows("RAS-PUMP-STATUS", "RUNNING", 1, 1),
                 // The surplus pump wastes half blocked, its schedule's flow otherwise.
                 Flows("SAS-PUMP-STATUS", "BLOCKED", 1, 0.5),
                 Flows("SAS-STATUS", "STOPPED", 1, 1),
                 // A scraper at rest or at fault quarters both flows.
                 Flows("SCRAPER-MOTOR", "OFF", 0.25, 0.25),
                 Flows("SCRAPER-MOTOR", "STOP", 0.25, 0.25),
                 {"SCRAPER-STATUS", 1, "FAULT-2",
                  Both(Reads(0, 100, 1e-3), ReadsText(3, "FAULT"))},  // read back as a fault
                 Flows("SCRAPER-STATUS", "RESET", 1, 1),
                 // The actions change no flow; a clean of the return pumps clears both pumps.
                 {"CLEAN-RAS", 1, "now", Both(Reads(0, 400, 1e-3), ReadsText(2, "RUNNING"))},
                 Flows("CLEAN-WEIR", "now", 1, 1),
                 Flows("CLEAN-SCUM-TRAP", "now", 1, 1),
                 Flows("DO-NOTHING", "now", 1, 1),
                 Flows("FLOW", "REPAIR", 1, 1),
             },
         .takes = {"RAS_FLOW", "WASTE_FLOW", "WASTE_CYCLE", "SCRAPER-MOTOR", "RAS-PUMP-STATUS", "CLEAN-RAS"},
         .gives = {"SSVI", "BLANKET-HEIGHT", "SCRAPER-STATUS", "RAS-PUMP-STATUS", "SAS-PUMP-STATUS", "RAS_FLOW"},
         .refused = {{"RAS_FLOW", 1, "-1", "from 0 to 1000000 m3/h"},
                     {"RAS-PUMP-STATUS", 1, "JAMMED", "\"BLOCKED\" or \"RESET\""},
                     {"SCRAPER-MOTOR", 1, "7", "\"FAULT-2\" or \"RESET\""}},
         .refusedNames = {"RAS_RATIO", "MLSS_SP"}},
        {.type = 750,
         .watch = {"FLOW@2", "FLOW@3"},
         .inputs =
             {
                 {"RAS_FLOW", 1, "300", Both(Moves(0), StoresValue(300))},
                 {"RAS_RATIO", 1, "0.5", StoresValue(0.5)},
                 {"WASTE_FLOW", 1, "10", Both(Moves(1), StoresValue(10))},
                 {"WASTE_RUN", 1, "3", StoresValue(3)},
                 {"WASTE_CYCLE", 1, "12", StoresValue(12)},
                 {"MLSS_SP", 1, "2500", StoresValue(2500)},
             },
         .takes = {"RAS_FLOW", "RAS_RATIO", "WASTE_FLOW", "WASTE_RUN", "WASTE_CYCLE", "MLSS_SP"},
         .gives = {"DISSOLVED_BOD", "SS", "COD"},
         .refused = {{"RAS_FLOW", 1, "-2", "0 m3/h or more"}}},
        // A sequencing tank, a cyclic tank and an intermittently decanted one: every set
        // point, threshold, KLa and flow they take is held as their run's setting.
        {.type = 1700,
         .watch = {"DO", "VOLUME"},
         .inputs =
             {
                 {"DO_SP", 1, "1.5", StoresValue(1.5)},
                 {"DO_ON", 1, "0.25", StoresValue(0.25)},
                 {"DO_OFF", 1, "2.5", StoresValue(2.5)},
                 {"NO3_ON", 1, "3.5", StoresValue(3.5)},
                 {"NO3_OFF", 1, "0.75", StoresValue(0.75)},
                 {"ANOXIC_KLA", 1, "0.5", StoresValue(0.5)},
                 {"KLA", 1, "7.5", StoresValue(7.5)},
                 {"AEROBIC_KLA", 1, "8.5", StoresValue(8.5)},
                 {"DECANT1", 1, "3000", StoresValue(3000)},
                 {"DECANT2", 1, "3500", StoresValue(3500)},
                 {"WASTE1", 1, "60", StoresValue(60)},
                 {"WASTE2", 1, "70", StoresValue(70)},
             },
         .takes = {"DO_SP", "DO_ON", "NO3_OFF", "ANOXIC_KLA", "KLA", "DECANT1", "WASTE2"},
         .gives = {"VOLUME", "TEMPERATURE", "DO"},
         .refused = {{"KLA", 1, "DONE", "KLA takes a number"},
                     {"DECANT1", 1, "-1", "DECANT1 must be 0 m3/h or more"},
                     {"NO3_OFF", 1, "-0.5", "NO3_OFF must be 0 mg/l or more"}}},
        {.type = 2000,
         .watch = {"DO", "VOLUME"},
         .inputs =
             {
                 {"DO_SP", 1, "1.5", StoresValue(1.5)},
                 {"DO_ON", 1, "0.25", StoresValue(0.25)},
                 {"DO_OFF", 1, "2.5", StoresValue(2.5)},
                 {"NO3_ON", 1, "3.5", StoresValue(3.5)},
                 {"NO3_OFF", 1, "0.75", StoresValue(0.75)},
                 {"KLA", 1, "7.5", StoresValue(7.5)},
                 {"FILL_KLA", 1, "8.5", StoresValue(8.5)},
                 {"DECANT", 1, "3000", StoresValue(3000)},
                 {"WASTE", 1, "60", StoresValue(60)},
             },
         .takes = {"DO_SP", "DO_ON", "NO3_OFF", "KLA", "FILL_KLA", "DECANT", "WASTE"},
         .gives = {"VOLUME", "TEMPERATURE", "DO"},
         .refused = {{"WASTE", 1, "-1", "WASTE must be 0 m3/h or more"},
                     {"DO_ON", 1, "21", "DO_ON must be from 0 to 20 mg/l"}}},
        {.type = 2050,
         .watch = {"DO", "VOLUME"},
         .inputs =
             {
                 {"DO_SP", 1, "1.5", StoresValue(1.5)},
                 {"DO_ON", 1, "0.25", StoresValue(0.25)},
                 {"DO_OFF", 1, "2.5", StoresValue(2.5)},
                 {"NO3_ON", 1, "3.5", StoresValue(3.5)},
                 {"NO3_OFF", 1, "0.75", StoresValue(0.75)},
                 {"KLA", 1, "7.5", StoresValue(7.5)},
                 {"FILL_KLA", 1, "8.5", StoresValue(8.5)},
                 {"WASTE", 1, "60", StoresValue(60)},
             },
         .takes = {"DO_SP", "DO_ON", "NO3_OFF", "KLA", "FILL_KLA", "WASTE"},
         .gives = {"VOLUME", "TEMPERATURE", "DO"},
         .refused = {{"KLA", 1, "1001", "KLA must be from 0 to 1000 1/h"},
                     {"DO_SP", 1, "-1", "DO_SP must be from 0 to 20 mg/l"}}},
    };
}

std::vector<KindRow> FilmAndSludgeRows()
{
    return {
        // A contactor's drive takes its commands under any name, and a stopped or faulted
        // disc lifts no liquid and takes no oxygen in.
        {.type = 3100,
         .watch = {"ROTATION", "DO"},
         .inputs =
             {
                 {"DRIVE", 1, "off", Both(ReadsText(0, "STOPPED"), Moves(1))},
                 {"ROTATION", 1, "FAULT", Both(ReadsText(0, "FAULT"), Moves(1))},
                 {"ANY", 1, "ON", ReadsText(0, "RUNNING")},
                 {"ROTATION", 1, "Reset", ReadsText(0, "RUNNING")},
             },
         .gives = {"DO", "ROTATION"},
         .refused = {{"DRIVE", 1, "STOP", "\"ON\", \"OFF\", \"FAULT\" or \"RESET\""}},
         .anyName = true},
        // A trickling filter holds its rotation's state as handed in; no pass of it reads it.
        {.type = 300,
         // A method that carries what it learnt of the works from one interval to the next: a
         // change of the works would start it afresh and move the results.
         .operate = [](DesktopShell& shell, int) { shell.runs().simulate().run().IntegrationMethod = 9; },
         .watch = {"ROTATION"},
         .inputs = {{"ROTATION", 1, "Stopped for repair",
                     Both(ReadsText(0, "Stopped for repair"), ChangesNoResults())}},
         .takes = {"ROTATION"},
         .gives = {"DISSOLVED_BOD", "ROTATION"}},
        // The aerated filters' air, and a shaft's downcomer and riser air, of the schedule row in
        // force, each set by its exact name.
        {.type = 2800,
         .watch = {"DO"},
         .inputs = {{"GAS_FLOW", 1, "300", Both(Moves(0), StoresValue(300))}},
         .takes = {"GAS_FLOW"},
         .gives = {"DISSOLVED_BOD", "DO"},
         .refused = {{"GAS_FLOW", 1, "-1", "0 m3/h or more"}},
         .refusedNames = {"gas_flow"}},
        {.type = 2900,
         .watch = {"DO"},
         .inputs = {{"GAS_FLOW", 1, "300", Both(Moves(0), StoresValue(300))}},
         .takes = {"GAS_FLOW"},
         .gives = {"DISSOLVED_BOD", "DO"},
         .refused = {{"GAS_FLOW", 1, "DONE", "GAS_FLOW takes a number"}},
         .refusedNames = {"Gas_Flow"}},
        {.type = 2700,
         .watch = {"DO"},
         .inputs = {{"DOWN_GAS", 1, "900", Both(Moves(0), StoresValue(900))},
                    {"RISE_GAS", 1, "300", Both(Moves(0), StoresValue(300))}},
         .takes = {"DOWN_GAS", "RISE_GAS"},
         .gives = {"DISSOLVED_BOD", "DO"},
         .refused = {{"RISE_GAS", 1, "-1", "0 m3/h or more"}},
         .refusedNames = {"down_gas"}},
        // A flotation tank's desludging and recycle flows, set by their exact names.
        {.type = 260,
         .watch = {"FLOW@1", "FLOW@2"},
         .inputs = {{"DESLUDGE_FLOW", 1, "20", Both(Moves(1), StoresValue(20))},
                    {"RECYCLE_FLOW", 1, "60", StoresValue(60)}},
         .takes = {"DESLUDGE_FLOW", "RECYCLE_FLOW"},
         .gives = {"DISSOLVED_BOD", "SS"},
         .refused = {{"DESLUDGE_FLOW", 1, "-1", "0 m3/h or more"}},
         .refusedNames = {"desludge_flow"}},
        // A dewatering unit's status, polymer dose and belt speed, each read back; a belt
        // that is not running reads no speed and forms no cake.
        {.type = 1600,
         .watch = {"STATUS", "POLY-DOSE", "BELT-SPEED", "FLOW@2"},
         .inputs = {{"STATUS", 1, "STOPPED", Both(Both(ReadsText(0, "STOPPED"), ReadsText(2, "0")), Reads(3, 0))},
                    {"POLY-DOSE", 1, "2", Both(ReadsText(1, "2"), Moves(3))},
                    {"BELT-SPEED", 1, "4.8", Both(ReadsText(2, "4.8"), Moves(3))}},
         .takes = {"STATUS", "POLY-DOSE", "BELT-SPEED"},
         .gives = {"STATUS", "POLY-DOSE", "BELT-SPEED"},
         .refused = {{"BELT-SPEED", 1, "0", "above 0"}, {"POLY-DOSE", 1, "-1", "0 or more"}}},
        // A chemical phosphorus removal tank's dose and its pump, commanded by the pump's
        // commands and by the states it reports.
        {.type = 2300,
         .operate = Dosing,
         .watch = {"PUMP-STATUS", "DOSE-SETPOINT", "SOLUBLE_P@1"},
         .inputs =
             {
                 {"PUMP-STATUS", 1, "STOP", Both(ReadsText(0, "STOPPED"), Moves(2))},
                 {"PUMP-STATUS", 1, "stopped", Both(ReadsText(0, "STOPPED"), Moves(2))},
                 {"PUMP-STATUS", 1, "FAULT", Both(ReadsText(0, "FAULT"), Moves(2))},
                 {"PUMP-STATUS", 1, "START", ReadsText(0, "RUNNING")},
                 {"PUMP-STATUS", 1, "Running", ReadsText(0, "RUNNING")},
                 {"PUMP-STATUS", 1, "AUTO", ReadsText(0, "AUTO")},
                 {"PUMP-STATUS", 1, "RESET", ReadsText(0, "AUTO")},
                 {"DOSE-SETPOINT", 1, "5", Both(ReadsText(1, "5"), Moves(2))},
                 // No set point, as it reads while the schedule doses, handed back changes nothing.
                 {"DOSE-SETPOINT", 1, "0", Both(ReadsText(1, "0"), ChangesNoResults())},
             },
         .takes = {"DOSE-SETPOINT", "PUMP-STATUS"},
         .gives = {"DOSE-SETPOINT", "PUMP-STATUS"},
         .refused = {{"PUMP-STATUS", 1, "OFF", "\"STOPPED\", \"AUTO\", \"RESET\" or \"FAULT\""},
                     {"DOSE-SETPOINT", 1, "-2", "0 mg/l or more"}}},
        // A sand filter takes its backwash's period by name and the backwashes a day under any
        // other name.
        {.type = 4300,
         .watch = {"BACKWASH-PERIOD", "BACKWASH-CYCLES"},
         .inputs = {{"BACKWASH-PERIOD", 1, "6", Both(ReadsText(0, "6"), InForce(6))},
                    {"BACKWASH-CYCLES", 1, "3", Both(ReadsText(0, "8"), ReadsText(1, "3"))}},
         .gives = {"SS", "BACKWASH-PERIOD", "BACKWASH-CYCLES", "DEPTH", "CHECK-MEDIA"},
         .refused = {{"BACKWASH-PERIOD", 1, "0", "above 0 h"}, {"CYCLES", 1, "-4", "above 0 a day"}},
         .anyName = true},
        // An ADM1 digester of 3,400 m3 on the algebraic form fed a sludge through the converter,
        // its heating flow returned to it: it gives its temperature, gas and pH and takes nothing.
        {.type = 850,
         .watch = {"GAS-FLOW", "CH4"},
         .gives = {"TEMPERATURE", "CH4", "GAS-FLOW", "PH", "HRT"},
         .units = {{0, {}}, {860, {}}, {850, {}}},
         .pipes = {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 1, 0, 0}, {3, 2, 3, 2}, {3, 3, 0, 0}},
         .position = 3,
         .shape =
             [](DesktopShell& shell, int index) {
                 ADM1Record* digester = Units<ADM1>(shell, "ADM1").Units().Find(index);
                 QVERIFY(digester != nullptr);
                 digester->Model = 3;
                 digester->SludgeVolume = 3400;
             },
         .feed = SludgeFeed},
        // A contactor without a drive: it gives its values and takes none.
        {.type = 3200, .watch = {"DO"}, .gives = {"DISSOLVED_BOD", "DO", "AMMONIA"}},
    };
}

}  // namespace coupled_kinds
