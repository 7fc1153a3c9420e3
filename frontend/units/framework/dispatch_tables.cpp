/*
 * Holds the fixed read and write tables of the unit modules and derives from them the sequences in
 * which the dispatchers call those modules. The first call of Orders() runs MakeOrders, which
 * filters table rows into lists, shifts the entries that depart from table order and sorts the
 * lists that go by line number; the result is then kept and shared. The look-up functions search
 * the same tables by module name, and the two parsers turn a row's step letters into enum values.
 * A module's name is the only key between the tables, the moves and the look-ups, so its spelling
 * must agree in all of them.
 */
#include "units/framework/dispatch_tables.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace velda::frontend {

namespace {

// The read table, in the order of READ.ReadWorksModelData.
constexpr ReadDispatchRow kReadRows[] = {
    {"STORM", "R O (S) E/I W U", true, 100},
    {"BLIND", "R O (S) E/I W U", true, 110},
    {"SURFACE", "R E/I W U", true, 120},
    {"INLINE", "R O (S) E/I W U", true, 130},
    {"OFFLINE", "R O (S) E/I W U", true, 140},
    {"PRIMARY", "R O (S) E/I W U", true, 150},
    {"VESKSED", "R O (S) E/I W U", true, 160},
    {"TricklingFilter", "R E/I W U", true, 170},
    {"HUMUS", "R X", false, 180},
    {"ACTSLDGE", "R D C O (S) E/I W U", true, 190},
    {"ACTSLDGE2", "R D C O (S) E/I W U", false, 200},
    {"VITOX", "R D C O (S) E/I W U", false, 210},
    {"VITOX2", "R D C O (S) E/I W U", false, 220},
    {"UV", "R O (S) W", false, 230},
    {"Chlorination", "R O (S) W", false, 240},
    {"SAND", "R O (S) E/I", false, 250},
    {"GritTrap", "R O (S)", false, 260},
    {"Screening", "R X", false, 270},
    {"OXIDITCH", "R D O (S) E/I W U", true, 280},
    {"SECONDRY", "R O (S) E/I W U", true, 290},
    {"FST", "R O (S) E/I W U", true, 300},
    {"BUGKILL", "R W O (S)", false, 740},
    {"CHEMOLYSIS", "R O (S) E/I W", false, 750},
    {"pH_Adjust", "R O (S)", false, 760},
    {"pH_Adjust2", "R", false, 770},
    {"BMAD1", "R E/I W", true, 310},
    {"BMAD2", "R O (S) E/I W", true, 320},
    {"AnaerobicDigestion", "R O (S) E/I W", true, 330},
    {"ADM1", "R O (S) E/I W U", true, 330},
    {"Pumps", "R O I/E U", true, 330},
    {"InTankPump", "R O I/E U", true, 330},
    {"Blowers", "R O E U", true, 330},
    {"SurfaceAerator", "R E X", true, 330},
    {"ElectricityDemand", "R U O (S)", false, 330},
    {"HeatDemand", "R O (S)", false, 330},
    {"FuzzyLogic", "R X", false, 330},
    {"FoodWaste", "R X", false, 330},
    {"GasMonitor", "R E/I U", true, 330},
    {"CHP", "R O (S) U", false, 330},
    {"Boiler", "R O (S) U", false, 330},
    {"GasHolder", "R O (S) U E/I", true, 330},
    {"FlowDividerGasHolder", "R", false, 330},
    {"ADM2AS", "R X", false, 330},
    {"AS2ADM", "R X", false, 330},
    {"TAD", "R O (S) E/I W U", true, 340},
    {"PID", "R O U (S) E/I", true, 350},
    {"LADDER", "R O U", false, 360},
    {"ParamSetter", "R O U", false, 370},
    {"O3_PEROXIDE", "R O W", false, 380},
    {"BALANCE", "R O (S) E/I U", true, 390},
    {"CSO", "R O (S) E/I U", true, 400},
    {"BLACKBOX", "R X", false, 410},
    {"FLOWDIV2", "R O (S)", false, 420},
    {"FLOWDIV3", "R O (S)", false, 430},
    {"ALTERDIV", "R O (S)", false, 440},
    {"SLUDGDIV", "R O (S)", false, 450},
    {"FLOWMIX2", "", false, 0},
    {"StreamModifier", "", false, 0},
    {"FLOWMIX3", "", false, 0},
    {"OVERFLOW", "R O (S)", false, 460},
    {"SEPARATR", "R X", false, 470},
    {"WETWELL", "R O (S) E/I", true, 480},
    {"DISINFEC", "R O (S) E/I W", true, 500},
    {"DEWATER", "R X", false, 510},
    {"Thickener", "R X", false, 520},
    {"PIPELINE", "R E/X", true, 530},
    {"StreamMonitor", "R U E/I", true, 540},
    {"PROBE", "R O U (S) E/I", true, 550},
    {"SBR", "R O (S) E/I W U", true, 560},
    {"CASS", "R D O (S) E/I W U", true, 570},
    {"IDEA", "R D O (S) E/I W U", true, 580},
    {"DEEPSHAFT", "R O (S) E/I W U", true, 600},
    {"HeatExchanger", "R E/I U", true, 590},
    {"Degasser", "R O (S)", false, 610},
    {"BAF", "R O (S) E/I W U", true, 620},
    {"FluidBed", "R E/I W U", true, 630},
    {"Oxygenator", "R E/I O (S)", true, 640},
    {"RBC", "R O (S) E/I W U", true, 650},
    {"SBC", "R O (S) E/I W U", true, 660},
    {"DAF", "R O (S) E/I W U", true, 710},
    {"DirectDrier", "R O (S) E/I U", true, 670},
    {"IndirectDrier", "R O (S) E/I U", true, 680},
    {"Incinerator", "R O (S) W U", false, 690},
    {"Lamella", "R O (S) E/I W U", true, 700},
    {"ChemicalPRemoval", "R O (S) E/I W", true, 720},
    {"ChemicalSed", "R O (S) E/I W U", true, 730},
    {"UserStub", "U W R D C O (S) E/I", true, 780},
};
// The write table, in the order of WRITE.WriteWorksModelData; the last two rows
// are the influents and the streams.
constexpr WriteDispatchRow kWriteRows[] = {
    {"STORM", 32759, "O I W U", 32758, 120, 32755},
    {"BLIND", 32759, "O I W U", 32758, 130, 32755},
    {"SURFACE", 10039, "I W U", 10038, 140, 10035},
    {"INLINE", 10019, "O I W U", 10018, 150, 10015},
    {"OFFLINE", 9999, "O I W U", 9998, 160, 9995},
    {"PRIMARY", 32739, "O I W U", 32738, 170, 32735},
    {"VESKSED", 12549, "O I W U", 12548, 180, 12545},
    {"TricklingFilter", 32719, "I W U", 32718, 190, 32715},
    {"HUMUS", 32699, "X", 32698, 200, 32695},
    {"ACTSLDGE", 32679, "D C O I W U", 32678, 210, 32675},
    {"ACTSLDGE2", 32679, "D C O I W U", 32678, 220, 32675},
    {"VITOX", 12609, "D C O I W U", 12608, 230, 12605},
    {"VITOX2", 12639, "D C O I W U", 12638, 240, 12635},
    {"UV", 12679, "O W", 12678, 250, 12675},
    {"Chlorination", 12699, "O W", 12698, 260, 12695},
    {"SAND", 12659, "O I", 12658, 270, 12655},
    {"GritTrap", 12699, "X", 12698, 280, 12695},
    {"Screening", 12699, "X", 12698, 290, 12695},
    {"OXIDITCH", 32659, "D O I W U", 32658, 300, 32655},
    {"SECONDRY", 32639, "O I W U", 32638, 310, 32635},
    {"FST", 32639, "O I W U", 32638, 320, 32635},
    {"BUGKILL", 32519, "W O", 32515, 550, 32515},
    {"CHEMOLYSIS", 12583, "O I W", 12582, 560, 12577},
    {"pH_Adjust", 32519, "X", 32515, 570, 32515},
    {"pH_Adjust2", 32519, "", 32515, 580, 32515},
    {"BMAD1", 32619, "I W", 32618, 330, 32615},
    {"BMAD2", 32599, "O I W", 32598, 340, 32595},
    {"AnaerobicDigestion", 32599, "O I W", 12318, 350, 12315},
    {"ADM1", 12251, "O I W U", 12252, 360, 12254},
    {"Pumps", 12094, "O I U", 12095, 370, 12098},
    {"InTankPump", 12126, "O I U", 12127, 380, 12128},
    {"SurfaceAerator", 12135, "I U", 12136, 400, 12139},
    {"Blowers", 12121, "O I U", 12122, 390, 12125},
    {"ElectricityDemand", 12162, "O U", 12163, 410, 12166},
    {"HeatDemand", 12176, "X", 12177, 420, 12180},
    {"FuzzyLogic", 12190, "X", 12191, 430, 12193},
    {"FoodWaste", 12149, "X", 12150, 440, 12152},
    {"GasMonitor", 12221, "I U", 12222, 450, 12224},
    {"CHP", 12198, "O U", 12199, 460, 12201},
    {"Boiler", 12265, "O U", 12266, 470, 12268},
    {"GasHolder", 12209, "O I U", 12210, 480, 12213},
    {"FlowDividerGasHolder", 32499, "", 32498, 490, 32495},
    {"AS2ADM", 12233, "X", 12234, 500, 12236},
    {"ADM2AS", 12242, "X", 12243, 510, 12245},
    {"TAD", 32579, "O I W U", 32578, 520, 32575},
    {"PID", 32559, "O I U", 32558, 530, 32555},
    {"LADDER", 10059, "O U", 10058, 540, 10055},
    {"ParamSetter", 10059, "O U", 10058, 930, 10055},
    {"O3_PEROXIDE", 32519, "O W", 32518, 940, 32515},
    {"BALANCE", 32539, "O I U", 32538, 590, 32535},
    {"CSO", 32529, "O I U", 32528, 600, 32525},
    {"BLACKBOX", 32519, "X", 32518, 610, 32515},
    {"FLOWDIV2", 32499, "X", 32498, 620, 32495},
    {"FLOWDIV3", 32479, "X", 32478, 630, 32475},
    {"ALTERDIV", 32459, "X", 32458, 640, 32455},
    {"SLUDGDIV", 32439, "X", 32438, 650, 32435},
    {"FLOWMIX2", 32419, "", 32418, 0, 0},
    {"StreamModifier", 32419, "", 32418, 0, 0},
    {"FLOWMIX3", 32399, "", 32398, 0, 0},
    {"OVERFLOW", 32379, "X", 32378, 660, 32375},
    {"SEPARATR", 32359, "X", 32358, 670, 32355},
    {"WETWELL", 32339, "O I", 32338, 680, 32335},
    {"DISINFEC", 10999, "O I W", 10998, 690, 10995},
    {"DEWATER", 11019, "X", 11018, 700, 11015},
    {"Thickener", 12276, "X", 12277, 710, 12275},
    {"PIPELINE", 10079, "X", 10078, 720, 10075},
    {"StreamMonitor", 10079, "I U", 10078, 730, 10075},
    {"PROBE", 11039, "O I U", 11038, 740, 11035},
    {"SBR", 11079, "O I W U", 11078, 750, 11075},
    {"CASS", 12039, "D O I W U", 12038, 760, 12035},
    {"IDEA", 12529, "D O I W U", 12528, 770, 12525},
    {"DEEPSHAFT", 12169, "O I W U", 12168, 780, 12165},
    {"HeatExchanger", 12119, "I U", 12118, 790, 12115},
    {"Degasser", 12181, "X", 12178, 800, 12175},  // 12179 says "read"
    {"BAF", 12239, "O I W U", 12238, 810, 12235},
    {"FluidBed", 12209, "I W U", 12208, 820, 12205},
    {"Oxygenator", 12509, "I O", 12508, 825, 12507},
    {"DirectDrier", 12379, "O I U", 12378, 840, 12375},
    {"IndirectDrier", 12349, "O I U", 12348, 830, 12345},
    {"DAF", 12429, "O I W U", 12428, 850, 12425},
    {"RBC", 12269, "O I W U", 12268, 860, 12265},
    {"SBC", 12299, "O I W U", 12298, 870, 12295},
    {"Lamella", 12449, "O I W U", 12448, 880, 12445},
    {"Incinerator", 12409, "O W U", 12408, 890, 12405},
    {"ChemicalPRemoval", 12469, "O I W", 12468, 900, 12465},
    {"ChemicalSed", 12489, "O I W U", 12488, 910, 12485},
    {"UserStub", 12569, "D C O I W U", 12568, 920, 12565},
    {"INFLUENT", 32299, "X", 32298, 950, 32295},
    {"FLOWSTRM", 0, "X", 32318, 960, 32318},
};

// The unit modules fill the indexes below this value; the index itself is the influent row and the
// next one the stream row. MakeOrders relies on that, so a new module row has to go above those
// two.
constexpr std::size_t kWriteModuleRows = std::size(kWriteRows) - 2;

using Order = std::vector<OrderEntry>;

// Finds the first entry of that name by a linear search. A missing name raises an error instead of
// returning an end position, so a misspelt name in one of the moves of MakeOrders stops the
// building of the orders and cannot yield a silently wrong sequence.
std::size_t PositionOf(const Order& order, std::string_view name)
{
    // Names are compared exactly, case included, so "pH_Adjust" does not match "pH_Adjust2".
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i].name == name)
            return i;
    // Also reached when an anchor is itself among the names to move, because Place has taken it
    // out by the time it looks for it.
    throw std::logic_error("dispatch order without " + std::string(name));
}

// Takes the entries out of the order and puts them, in the given sequence,
// right before (or after) the anchor.
void Place(Order& order, std::initializer_list<std::string_view> names, std::string_view anchor, bool after)
{
    // The entries are gathered in the sequence of the names, not in the one they had in the order.
    // That lets a single call both shift a group and rearrange it.
    Order moved;
    for (std::string_view name : names) {
        const std::size_t i = PositionOf(order, name);
        // The whole entry is copied before the erase, so its line and code travel with the name.
        moved.push_back(order[i]);
        order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The anchor is looked up only after the erasures, since these shift the positions behind
    // them. Moving A after C in A, B, C leaves B, C; C is now at 1, the insertion point is 2 and
    // the result is B, C, A. The position from before the erasure would give 3, beyond the end of
    // the shortened list.
    std::size_t at = PositionOf(order, anchor) + (after ? 1 : 0);
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), moved.begin(), moved.end());
}

void MoveBefore(Order& order, std::initializer_list<std::string_view> names, std::string_view anchor)
{
    // The entries end up directly in front of the anchor, the last name given being its neighbour.
    Place(order, names, anchor, false);
}

void MoveAfter(Order& order, std::initializer_list<std::string_view> names, std::string_view anchor)
{
    // The first name given becomes the anchor's direct successor, and whatever followed the anchor
    // comes after the whole group.
    Place(order, names, anchor, true);
}

// Entries by their line numbers; entries that share a line keep their order.
void SortByLine(Order& order)
{
    std::stable_sort(order.begin(), order.end(),
                     [](const OrderEntry& a, const OrderEntry& b) { return a.line < b.line; });
}

// Builds each list separately from the tables. The entries hold views of names, not copies; those
// views point at string literals, which live as long as the program, so the orders can be kept and
// copied freely. An order that has no line or code for an entry leaves that field at 0.
DispatchOrders MakeOrders()
{
    DispatchOrders orders;

    // READ.ReadWorksModelData: every module reads its units, in table order.
    for (const ReadDispatchRow& row : kReadRows)
        orders.readWorks.push_back({row.module});
    // The read table has no row for the influents or the streams, so each read order that needs
    // them must add them by hand.
    orders.readWorks.push_back({dispatch_entry::Influents});
    orders.readWorks.push_back({dispatch_entry::Streams});

    // READ.ReadRunModelData: the works-wide data first, then the modules with
    // run data in table order, except that AS2ADM comes before ADM2AS and DAF
    // between Oxygenator and RBC.
    orders.readRun.push_back({dispatch_entry::Industry});
    orders.readRun.push_back({dispatch_entry::Ambient});
    orders.readRun.push_back({dispatch_entry::Tariffs});
    // A working list of modules only. The moves are made here before the list is copied behind the
    // works-wide entries; a move made on this list after the copy would not reach the order.
    Order modules;
    // An empty step string means that the module has no run data to read. This leaves out
    // FLOWMIX2, StreamModifier and FLOWMIX3, which are still in the order for reading the works.
    for (const ReadDispatchRow& row : kReadRows)
        if (!row.runSteps.empty())
            modules.push_back({row.module});
    // The read table has ADM2AS directly before AS2ADM, so this swaps the two. The write table
    // already has them the other way round, which is why the write orders need no such move.
    MoveBefore(modules, {"AS2ADM"}, "ADM2AS");
    // The table's Oxygenator, RBC, SBC, DAF becomes Oxygenator, DAF, RBC, SBC.
    MoveBefore(modules, {"DAF"}, "RBC");
    orders.readRun.insert(orders.readRun.end(), modules.begin(), modules.end());
    orders.readRun.push_back({dispatch_entry::Influents});
    orders.readRun.push_back({dispatch_entry::Streams});

    // READ.ReadEndStateModelData: its own list.
    for (std::string_view name : {"STORM",
                                  "BLIND",
                                  "SURFACE",
                                  "INLINE",
                                  "OFFLINE",
                                  "PRIMARY",
                                  "VESKSED",
                                  "TricklingFilter",
                                  "ACTSLDGE",
                                  "OXIDITCH",
                                  "SECONDRY",
                                  "FST",
                                  "BMAD1",
                                  "BMAD2",
                                  "AnaerobicDigestion",
                                  "ADM1",
                                  "GasMonitor",
                                  "GasHolder",
                                  "Pumps",
                                  "InTankPump",
                                  "SurfaceAerator",
                                  "Blowers",
                                  "TAD",
                                  "PID",
                                  "BALANCE",
                                  "CSO",
                                  "WETWELL",
                                  "DISINFEC",
                                  "PIPELINE",
                                  "StreamMonitor",
                                  "PROBE",
                                  "SBR",
                                  "CASS",
                                  "IDEA",
                                  "DEEPSHAFT",
                                  "HeatExchanger",
                                  "BAF",
                                  "FluidBed",
                                  "Oxygenator",
                                  "DAF",
                                  "RBC",
                                  "SBC",
                                  "DirectDrier",
                                  "IndirectDrier",
                                  "Lamella",
                                  "ChemicalPRemoval",
                                  "ChemicalSed",
                                  "UserStub"})
        orders.readEndState.push_back({name});

    // READ.giInitialiseRunData: by line; the modules of line 330 in table order
    // except that AS2ADM comes before ADM2AS; the influents under line 490 and
    // the streams under 790.
    Order resets;
    for (const ReadDispatchRow& row : kReadRows)
        if (row.resetLine != 0)
            resets.push_back({row.module, row.resetLine});
    MoveBefore(resets, {"AS2ADM"}, "ADM2AS");
    // Appended at the end but sorted into place: 490 falls between WETWELL at 480 and DISINFEC at
    // 500.
    resets.push_back({dispatch_entry::Influents, 490});
    // With 790 the streams come last, behind UserStub at 780.
    resets.push_back({dispatch_entry::Streams, 790});
    SortByLine(resets);
    orders.initialise = resets;

    // WRITE.WriteWorksModelData: table order, then the influents.
    for (std::size_t i = 0; i < kWriteModuleRows; ++i)
        if (kWriteRows[i].writeWorksCode != 0)
            orders.writeWorks.push_back({kWriteRows[i].module, 0, kWriteRows[i].writeWorksCode});
    // The index is that of the influent row, so the entry gets code 32299. The stream row has a
    // code of 0 here, meaning not called, and is therefore not added.
    orders.writeWorks.push_back({dispatch_entry::Influents, 0, kWriteRows[kWriteModuleRows].writeWorksCode});

    // WRITE.WriteRunModelData: the works-wide data, then the modules in table
    // order except that Blowers comes before SurfaceAerator and RBC, SBC, DAF,
    // Lamella, Incinerator, DirectDrier, IndirectDrier follow Oxygenator.
    orders.writeRun.push_back({dispatch_entry::Industry});
    orders.writeRun.push_back({dispatch_entry::Ambient});
    orders.writeRun.push_back({dispatch_entry::Tariffs});
    // The list still holds the modules of the read table; without the clearing they would be
    // written as well, in the wrong sequence.
    modules.clear();
    // The bound keeps the influent and stream rows out, although they have run steps too; they are
    // appended after the moves. Rows without steps, such as pH_Adjust2 and FlowDividerGasHolder,
    // are passed over.
    for (std::size_t i = 0; i < kWriteModuleRows; ++i)
        if (!kWriteRows[i].runSteps.empty())
            modules.push_back({kWriteRows[i].module});
    // The write table has SurfaceAerator first, unlike the read table, so only the write side
    // needs this move.
    MoveBefore(modules, {"Blowers"}, "SurfaceAerator");
    // The sequence of the names counts here. The table gives DirectDrier, IndirectDrier, DAF, RBC,
    // SBC, Lamella, Incinerator after Oxygenator; the call leaves them in the sequence listed,
    // with ChemicalPRemoval next.
    MoveAfter(modules, {"RBC", "SBC", "DAF", "Lamella", "Incinerator", "DirectDrier", "IndirectDrier"}, "Oxygenator");
    orders.writeRun.insert(orders.writeRun.end(), modules.begin(), modules.end());
    orders.writeRun.push_back({dispatch_entry::Influents});
    orders.writeRun.push_back({dispatch_entry::Streams});

    // WRITE.DeleteWorksModelData: the ambient data and tariffs, then every
    // module in table order except that Blowers comes before SurfaceAerator,
    // BUGKILL, CHEMOLYSIS, pH_Adjust and pH_Adjust2 follow CSO, IndirectDrier
    // comes before DirectDrier, and ParamSetter and O3_PEROXIDE follow UserStub;
    // then the influents and the streams.
    orders.deleteWorks.push_back({dispatch_entry::Ambient});
    orders.deleteWorks.push_back({dispatch_entry::Tariffs});
    modules.clear();
    // No row is filtered out here: FLOWMIX2, for instance, has no run-data delete but still gets
    // its entry with code 32418. Each entry carries its failure code from the start, and the moves
    // below keep it attached.
    for (std::size_t i = 0; i < kWriteModuleRows; ++i)
        modules.push_back({kWriteRows[i].module, 0, kWriteRows[i].deleteWorksCode});
    MoveBefore(modules, {"Blowers"}, "SurfaceAerator");
    // These four stand between FST and BMAD1 in the table. Afterwards FST is followed directly by
    // BMAD1, and pH_Adjust2 by BLACKBOX, the module that came after CSO.
    MoveAfter(modules, {"BUGKILL", "CHEMOLYSIS", "pH_Adjust", "pH_Adjust2"}, "CSO");
    MoveBefore(modules, {"IndirectDrier"}, "DirectDrier");
    // UserStub is the last module row, so these two close the module part of the order, just ahead
    // of the influents and the streams.
    MoveAfter(modules, {"ParamSetter", "O3_PEROXIDE"}, "UserStub");
    orders.deleteWorks.insert(orders.deleteWorks.end(), modules.begin(), modules.end());
    // Runs over the two rows behind the modules, giving the influents code 32298 and the streams
    // 32318.
    for (std::size_t i = kWriteModuleRows; i < std::size(kWriteRows); ++i)
        orders.deleteWorks.push_back({kWriteRows[i].module, 0, kWriteRows[i].deleteWorksCode});

    // WRITE.DeleteRunModelData: by line; the ambient data under 100 and the
    // tariffs under 110 report the error's own number.
    Order deletes = {{dispatch_entry::Ambient, 100, 0}, {dispatch_entry::Tariffs, 110, 0}};
    for (const WriteDispatchRow& row : kWriteRows)
        if (row.deleteRunLine != 0)
            deletes.push_back({row.module, row.deleteRunLine, row.deleteRunCode});
    // The line numbers alone bring about the departures from table order, without any moves:
    // Blowers at 390 comes before SurfaceAerator at 400, IndirectDrier at 830 before DirectDrier
    // at 840, and ParamSetter at 930 after UserStub at 920. A changed line number in the table
    // therefore changes the calling sequence.
    SortByLine(deletes);
    orders.deleteRun = deletes;

    return orders;
}

}  // namespace

// The span refers to the constant array itself, so it stays valid for the whole run and its rows
// cannot be changed through it.
std::span<const ReadDispatchRow> ReadDispatchTable() { return kReadRows; }
// A caller that wants unit modules only must leave out the last two rows.
std::span<const WriteDispatchRow> WriteDispatchTable() { return kWriteRows; }

// Returns a pointer into the constant table, which the caller must not delete, or null for a name
// without a row. The influents and the streams give null here, and IsKnownModule depends on that
// to refuse them.
const ReadDispatchRow* FindReadRow(std::string_view module)
{
    for (const ReadDispatchRow& row : kReadRows)
        if (row.module == module)
            return &row;
    return nullptr;
}

// Unlike the read look-up, this one also finds "INFLUENT" and "FLOWSTRM", so a non-null result
// does not prove that the name is a unit module.
const WriteDispatchRow* FindWriteRow(std::string_view module)
{
    for (const WriteDispatchRow& row : kWriteRows)
        if (row.module == module)
            return &row;
    return nullptr;
}

// The digester front keeps no tables and is called by no dispatcher: the
// flowsheet reaches it for new digesters, edits, deletes and links.
bool IsKnownModule(std::string_view module) { return FindReadRow(module) != nullptr || module == "CombinedMAD"; }

// Splits the string at spaces and compares whole words, keeping their sequence: "R O (S) E/I"
// gives Reset, Operation, Shift, EndOrInitial. An empty string gives no steps, and repeated spaces
// do no harm.
std::vector<ReadStep> ParseReadSteps(std::string_view letters)
{
    std::vector<ReadStep> steps;
    std::size_t i = 0;
    while (i < letters.size()) {
        if (letters[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = letters.find(' ', i);
        std::string_view word = letters.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        // The position is left on the space behind the word, which the next round skips, or at the
        // end of the string, which ends the loop. It must move on here, or the same word would be
        // read forever.
        i = end == std::string_view::npos ? letters.size() : end;
        // The full word has to match, because E, E/I and E/X start with the same letter but are
        // different steps, as are E/I and I/E.
        if (word == "R")
            steps.push_back(ReadStep::Reset);
        else if (word == "D")
            steps.push_back(ReadStep::Distribution);
        else if (word == "C")
            steps.push_back(ReadStep::Recycle);
        else if (word == "O")
            steps.push_back(ReadStep::Operation);
        else if (word == "(S)")
            steps.push_back(ReadStep::Shift);
        else if (word == "E/I")
            steps.push_back(ReadStep::EndOrInitial);
        else if (word == "I/E")
            steps.push_back(ReadStep::InitialOrEnd);
        else if (word == "E")
            steps.push_back(ReadStep::EndState);
        else if (word == "E/X")
            steps.push_back(ReadStep::EndOrRunData);
        else if (word == "W")
            steps.push_back(ReadStep::CalibSwg);
        else if (word == "U")
            steps.push_back(ReadStep::CalibUnit);
        else if (word == "X")
            steps.push_back(ReadStep::RunData);
        else
            throw std::invalid_argument("unknown read step " + std::string(word));
    }
    return steps;
}

// Every write step is a single character, so the string is read letter by letter and the spaces
// only help the reader: "O I W" and "OIW" give the same steps. The read notation does not fit
// here; its "R" or "(" raises the error.
std::vector<WriteStep> ParseWriteSteps(std::string_view letters)
{
    std::vector<WriteStep> steps;
    for (char letter : letters) {
        switch (letter) {
        case ' ': break;
        case 'D': steps.push_back(WriteStep::Distribution); break;
        case 'C': steps.push_back(WriteStep::Recycle); break;
        case 'O': steps.push_back(WriteStep::Operation); break;
        case 'I': steps.push_back(WriteStep::Initial); break;
        case 'W': steps.push_back(WriteStep::CalibSwg); break;
        case 'U': steps.push_back(WriteStep::CalibUnit); break;
        case 'X': steps.push_back(WriteStep::RunData); break;
        // The text is made a std::string first, because adding a char to a plain literal would
        // move the pointer instead of appending the letter.
        default: throw std::invalid_argument(std::string("unknown write step ") + letter);
        }
    }
    return steps;
}

// The orders are built once, on the first call, and the language makes that safe when several
// threads call at the same time. If the building throws, the error reaches the caller and the next
// call tries again. Everyone gets a reference to the same constant object.
const DispatchOrders& Orders()
{
    static const DispatchOrders orders = MakeOrders();
    return orders;
}

}  // namespace velda::frontend
