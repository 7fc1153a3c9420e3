// The contactors' engine slices, operation values, results lines and values
// by number and name, on records set up in the test.

#include "units/biofilm/biofilm_lifecycle.h"
#include "units/biofilm/biofilm_models.h"
#include "units/biofilm/contactor.h"
#include "units/biofilm/fluid_bed.h"
#include "frontend/units/framework/stand_in_services.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace velda::frontend {
namespace {

// Checks how the biofilm contactors and the fluidised bed pack their records into the engine's
// arrays, unpack results, write results lines and answer values by number or name. Records come
// from one helper that applies the model's defaults first and then overwrites the geometry, so the
// expected counts follow from the arguments. Registration fills the state, parameter, output and
// process arrays. Unpacking walks the same arrays again, so their counts must be set back to zero
// first. Several tests change the module's own record between steps, which makes the order of
// statements part of the test.
BiofilmRecord Unit(BiofilmKind kind, std::int16_t model, int stages, int sectors, int layers)
{
    BiofilmRecord u;
    u.ID = 1;
    ProposeBiofilmUnit(kind, u);
    u.Model = model;
    SetBiofilmDefaults(kind, u, 12, 1);
    u.NumberOfStages = static_cast<std::int16_t>(stages);
    u.SectorsPerDisc = static_cast<std::int16_t>(sectors);
    u.BiofilmLayers = static_cast<std::int16_t>(layers);
    u.Diameter = 3;
    u.Area = 5000;
    u.TroughVolume = 40;
    u.TroughArea = 30;
    u.LinkIDs = {21, 22};
    return u;
}

struct Registered {
    EngineArrays arrays;
    MessageNumber status = 0;
};

// Runs one registration on fresh arrays. The stream number is simply the link number, and link 99
// stands for a link without a stream, so a test can provoke that failure by setting a link to 99.
Registered Register(Contactor& module)
{
    Registered r;
    EnginePass pass(r.arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = link == 99 ? 32082 : 0;
        return static_cast<std::int32_t>(link);
    };
    r.status = module.RegisterProcesses(pass);
    return r;
}

TEST(ContactorRegistration, CodesCountsAndTheOrderOfTheStates)
{
    // Model 11 is the second-generation routine, which reads the slice these modules pack.
    const std::pair<std::int16_t, std::int32_t> rbc[] = {{1, 3101}, {3, 3103}, {10, 3110}, {11, 3112}, {2, 0}};
    // The SBC code is the RBC code plus 100, except that 0, the answer for a model that is not
    // offered, stays 0 for both kinds.
    for (const auto& [model, code] : rbc) {
        EXPECT_EQ(Contactor::ModelCode(BiofilmKind::Rbc, model), code) << model;
        EXPECT_EQ(Contactor::ModelCode(BiofilmKind::Sbc, model), code == 0 ? 0 : code + 100) << model;
    }

    // An SBC on model 10, 1 stage of 2 sectors and 3 layers: 1 + 2 x (3 x 13 + 1 + 13) states, 9 + 26 parameters.
    Contactor sbc(testing::StandInServices(), BiofilmKind::Sbc);
    sbc.Units().Append(Unit(BiofilmKind::Sbc, 10, 1, 2, 3));
    Registered r = Register(sbc);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.arrays.states.count, 107);
    EXPECT_EQ(r.arrays.parameters.count, 35);
    EXPECT_EQ(r.arrays.outputs.count, 3);
    EXPECT_EQ(r.arrays.processTable.at(0).field(process_field::ModelCode), 3210);

    // An RBC of 2 stages and 3 sectors: 2 temperatures, then compartments 1 to 6 stage by stage.
    BiofilmRecord u = Unit(BiofilmKind::Rbc, 1, 2, 3, 2);
    // Each compartment gets its own film value in the start slot and -1 in the end slot, so a
    // wrong order or a read from the wrong slot shows up in the packed states.
    for (int k = 1; k <= 6; ++k) {
        u.stages.At(k, StartSlot).Biofilm = static_cast<float>(100 + k);
        u.stages.At(k, EndSlot).Biofilm = -1;
    }
    // The temperature belongs to a stage, not to a compartment: entries 1 and 2 are read as stages
    // 1 and 2, although both compartments lie in stage 1.
    u.stages.At(1, StartSlot).Temperature = 11;
    u.stages.At(2, StartSlot).Temperature = 13;
    Contactor module(testing::StandInServices(), BiofilmKind::Rbc);
    module.Units().Append(u);
    BiofilmRecord deleted = u;
    deleted.ID = 2;
    deleted.Deleted = FlagTrue;
    module.Units().Append(deleted);
    r = Register(module);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.arrays.processCount, 1) << "a deleted unit takes no engine process";
    // A compartment's block on model 1 is 2 layers of 9 states, the film, then 12 bulk components:
    // 31 in all. The film follows the 18 layer states, so compartment 1 has it at index 2 + 18 =
    // 20 and compartment 2 at 51.
    const int block = 2 * 9 + 1 + 12;
    ASSERT_EQ(r.arrays.states.count, 2 + 6 * block);
    EXPECT_EQ(r.arrays.states.values[0], 11);
    EXPECT_EQ(r.arrays.states.values[1], 13);
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(r.arrays.states.values[static_cast<std::size_t>(2 + (k - 1) * block + 18)], 100 + k) << k;
    // The unit's nine dimension values come first in a fixed order, so the first sewage
    // calibration value stands at index 9. The total of 42 leaves 33 values after them.
    const std::vector<double> p(r.arrays.parameters.values.begin(), r.arrays.parameters.values.begin() + 9);
    EXPECT_EQ(p, (std::vector<double>{2, 3, 5000, 30, 40, 30, 1, 3, 2}));
    EXPECT_EQ(r.arrays.parameters.count, 42);
    EXPECT_FLOAT_EQ(static_cast<float>(r.arrays.parameters.values[9]), module.Units().At(1).Swg(1));

    // A link without a stream stops the registration; a unit without an outlet link stops the run before it.
    module.Units().At(1).LinkIDs[1] = 99;
    EXPECT_EQ(Register(module).status, 32082);
    module.Units().At(1).LinkIDs[1] = 0;
    EXPECT_EQ(module.CheckConnections(), 12251);

    // A model outside the list is the module's message.
    module.Units().At(1).LinkIDs[1] = 22;
    // The outlet link is valid again by now, so the message can only come from the model number.
    module.Units().At(1).Model = 4;
    EXPECT_EQ(Register(module).status, 32060);
}

// Each state is set to its position counted from 1, so an unpacked value tells which position it
// was read from. The unit has 1 + 2 x (2 x 13 + 1 + 13) = 81 states.
TEST(ContactorRegistration, UnpackingFillsTheCurrentSlotOnly)
{
    Contactor module(testing::StandInServices(), BiofilmKind::Rbc);
    module.Units().Append(Unit(BiofilmKind::Rbc, 10, 1, 2, 2));
    Registered r = Register(module);
    ASSERT_EQ(r.status, 0);
    for (std::size_t i = 0; i < r.arrays.states.values.size(); ++i)
        r.arrays.states.values[i] = static_cast<double>(i + 1);
    // The counts serve as read positions while unpacking. Without this reset it would start behind
    // the registered data; afterwards they must stand at 81 and 3 again, which shows that
    // everything was consumed.
    r.arrays.states.count = 0;
    r.arrays.outputs.count = 0;
    EnginePass pass(r.arrays);
    ASSERT_EQ(module.UnpackResults(pass), 0);
    const BiofilmRecord& u = module.Units().At(1);
    EXPECT_FLOAT_EQ(u.stages.At(1, EndSlot).Temperature, 1);
    EXPECT_FLOAT_EQ(u.stages.At(1, EndSlot).L(1, 1), 2);
    EXPECT_FLOAT_EQ(u.stages.At(1, EndSlot).Biofilm, 2 + 26);
    EXPECT_FLOAT_EQ(u.stages.At(2, EndSlot).C(13), 1 + 2 * 40);
    // The start slot keeps the 12 degrees given with the defaults, although the engine array held
    // 1 in the temperature's place.
    EXPECT_FLOAT_EQ(u.stages.At(1, StartSlot).Temperature, 12);
    EXPECT_EQ(r.arrays.states.count, 81);
    EXPECT_EQ(r.arrays.outputs.count, 3);
}

TEST(ContactorOperation, TheRowInForceTheDriveAndTheSbcsAeration)
{
    BiofilmRecord u = Unit(BiofilmKind::Rbc, 10, 1, 2, 2);
    // Parameter n holds n x 10, so each value in the slice names the parameter it came from.
    for (int n = 1; n <= 22; ++n)
        u.Unit(n) = static_cast<float>(n * 10);
    BiofilmOperationRow later = u.operation.rows.at(0);
    later.TimeIndex = 1;
    later.Hours = 5;
    later.RPM = 3;
    u.operation.rows.push_back(later);
    EngineArrays arrays;
    EnginePass pass(arrays);

    // The second row starts at hour 5. At 4.9 the first row still holds; at exactly 5 the second
    // one does, so a row's start time belongs to the row.
    pass.simulatedHours = 4.9;
    std::vector<double> v = Contactor::OperationSlice(BiofilmKind::Rbc, u, pass);
    ASSERT_EQ(v.size(), 27u);
    EXPECT_EQ(v[0], 10);
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(v[6], 20) << "parameters 2 to 22 after four empty slots";
    EXPECT_EQ(v[26], 220);
    pass.simulatedHours = 5;
    EXPECT_EQ(Contactor::OperationSlice(BiofilmKind::Rbc, u, pass)[1], 3);
    u.DriveState = "fault";
    EXPECT_EQ(Contactor::OperationSlice(BiofilmKind::Rbc, u, pass)[1], 0) << "a faulty drive turns nothing";
    u.DriveState = "RUNNING";

    // The own kinetics leave out parameters 8 and 14.
    u.Model = 1;
    // With 8 left out, parameter 7 at index 11 is followed directly by parameter 9 at index 12.
    // Dropping 8 and 14 shortens the slice from 27 to 25.
    v = Contactor::OperationSlice(BiofilmKind::Rbc, u, pass);
    ASSERT_EQ(v.size(), 25u);
    EXPECT_EQ(v[11], 70);
    EXPECT_EQ(v[12], 90);

    // The SBC adds the KLa of the row in force, and a run without rows packs its reset row.
    u.operation.rows.clear();
    // The 25 values of the own kinetics plus the KLa make 26. The speed is 1 again and not the 3
    // of the cleared later row.
    v = Contactor::OperationSlice(BiofilmKind::Sbc, u, pass);
    ASSERT_EQ(v.size(), 26u);
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(v[25], 10);
}

TEST(ContactorResults, LinesPerSectorAndLayer)
{
    BiofilmRecord u = Unit(BiofilmKind::Rbc, 1, 2, 2, 1);
    const std::string block = Contactor::ResultsBlock(u, EndSlot, 6);
    std::istringstream lines(block);
    std::vector<std::string> keys;
    // The first field, h, is read only to get past it. The other three keep their leading blanks,
    // which is why the expected keys contain spaces.
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string h, k, s, j;
        std::getline(fields, h, ',');
        std::getline(fields, k, ',');
        std::getline(fields, s, ',');
        std::getline(fields, j, ',');
        keys.push_back(k + s + j);
        int commas = 0;
        for (char c : line)
            commas += c == ',';
        EXPECT_EQ(commas, 4 + 12) << "12 values and the film, the layers padded to the bulk's width: " << line;
    }
    // Four compartments with two lines each, one for the bulk and one for the single layer, give 8
    // lines, with the stage changing slowest.
    EXPECT_EQ(keys, (std::vector<std::string>{" 1 1 1", " 1 1 2", " 1 2 1", " 1 2 2", " 2 1 1", " 2 1 2", " 2 2 1",
                                              " 2 2 2"}));
}

TEST(ContactorValues, NumbersNamesAndTheDrive)
{
    UnitServices services = testing::StandInServices();
    services.solidsRatios = [] { return std::make_pair(1.2f, 1.42f); };
    Contactor rbc(services, BiofilmKind::Rbc);
    BiofilmRecord u = Unit(BiofilmKind::Rbc, 10, 1, 2, 2);
    BiofilmStageState& s = u.stages.At(2, EndSlot);
    // Each component holds its own number, so a sum shows which components went into it.
    for (int n = 1; n <= 13; ++n)
        s.C(n) = static_cast<float>(n);
    BiofilmOperationRow later = u.operation.rows.at(0);
    later.TimeIndex = 1;
    later.Hours = 5;
    later.RPM = 3;
    u.operation.rows.push_back(later);
    rbc.Units().Append(u);
    auto text = [&rbc](std::int16_t number) { return std::get<std::string>(rbc.GetParameter(1, 2, number)); };
    EXPECT_EQ(text(8), "3");
    EXPECT_EQ(text(9), "44") << "the total COD includes the biomass: 1 + 2 + 8 + 10 + 11 + 12";
    const float iXB = u.Swg(24);
    // The 23 is components 11 and 12, the two biomasses. The sum is formed in double and rounded
    // to float once, because the shortest text depends on the last digit.
    EXPECT_EQ(text(10), ShortestText(static_cast<float>(5 + 6 + 9 + static_cast<double>(iXB) * 23)))
        << "Kjeldahl nitrogen: ammonia, organic and biomass nitrogen, no nitrate";
    EXPECT_EQ(rbc.GetNamedValue(1, 2, "ss"), text(3)) << "the RBC ignores case";
    EXPECT_EQ(rbc.GetNamedValue(1, 2, "VFA"), "-999");

    // SetParameter 6 changes the first row's speed only.
    rbc.SetParameter(1, 1, 6, 2.5f);
    EXPECT_FLOAT_EQ(rbc.Units().At(1).operation.rows[0].RPM, 2.5f);
    EXPECT_FLOAT_EQ(rbc.Units().At(1).operation.rows[1].RPM, 3);

    // The drive: a fault holds against ON and OFF; RESET runs again on the first row alone.
    std::string command = "fault";
    rbc.SetNamedValue(1, 1, "ROTATION", 0, command, false);
    command = "on";
    rbc.SetNamedValue(1, 1, "ROTATION", 0, command, false);
    EXPECT_EQ(rbc.GetNamedValue(1, 1, "rotation"), "FAULT");
    command = "Reset";
    // RESET also drops the later row for good, so the speed change planned for hour 5 no longer
    // happens.
    rbc.SetNamedValue(1, 1, "ROTATION", 0, command, false);
    EXPECT_EQ(rbc.Units().At(1).DriveState, "RUNNING");
    EXPECT_EQ(rbc.Units().At(1).operation.rows.size(), 1u);

    // The SBC compares names exactly and has no drive.
    Contactor sbc(services, BiofilmKind::Sbc);
    // This is the local record, still with both operation rows; the edits above went to the RBC
    // module's own record.
    sbc.Units().Append(u);
    EXPECT_EQ(sbc.GetNamedValue(1, 2, "ss"), "-999");
    EXPECT_EQ(sbc.GetNamedValue(1, 2, "ROTATION"), "-999");
    EXPECT_EQ(sbc.GetNamedValue(1, 2, "SS"), std::get<std::string>(sbc.GetParameter(1, 2, 3)));

    // Calibration by number and text: the unit's own set from then on.
    std::string value = "0.7";
    sbc.SetParameterText(1, 1, 5, value, false);
    EXPECT_FLOAT_EQ(sbc.Units().At(1).Swg(5), 0.7f);
    EXPECT_EQ(sbc.Units().At(1).CalibSwgDefault, FlagFalse);
}

}  // namespace
}  // namespace velda::frontend

namespace velda::frontend {
namespace {

TEST(FluidBedSlices, RegistrationOutputsAndResultsLines)
{
    // Model 1 of 1 stage and 4 layers: 1 + (4 x 9 + 1 + 12) states and 6 + 33 parameters.
    FluidisedBed module(testing::StandInServices());
    BiofilmRecord u = Unit(BiofilmKind::FluidBed, 1, 1, 1, 4);
    u.NumberOfStages = 1;
    u.PackedDepth = 2;
    u.DepthAbove = 3;
    // A value other than the 12 degrees of the defaults shows that the leading state is taken from
    // the bed's bulk temperature.
    u.BulkTemperature[StartSlot] = 17;
    module.Units().Append(u);
    Registered r;
    {
        EnginePass pass(r.arrays);
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link);
        };
        ASSERT_EQ(module.RegisterProcesses(pass), 0);
    }
    EXPECT_EQ(r.arrays.states.count, 50);
    EXPECT_EQ(r.arrays.parameters.count, 39);
    EXPECT_EQ(r.arrays.outputs.count, 3);
    EXPECT_EQ(r.arrays.states.values[0], 17) << "the bed temperature leads";
    EXPECT_EQ(r.arrays.processTable.at(0).field(process_field::ModelCode), 3001);
    // Model 11 does not follow the plain numbering: it gives 3012, just as the contactors' model
    // 11 gives 3112.
    EXPECT_EQ(FluidisedBed::ModelCode(11), 3012);
    EXPECT_EQ(FluidisedBed::OperationSlice(u).size(), 24u);
    module.Units().At(1).Model = 10;
    // Model 10 takes two values more than model 1, the same difference as between the contactors'
    // 27 and 25.
    EXPECT_EQ(FluidisedBed::OperationSlice(module.Units().At(1)).size(), 26u);

    // Unpacking reads the head loss, depth and voidage back.
    module.Units().At(1).Model = 1;
    r.arrays.outputs.values = {12.5, 2.75, 0.6};
    r.arrays.states.count = r.arrays.outputs.count = 0;
    EnginePass pass(r.arrays);
    ASSERT_EQ(module.UnpackResults(pass), 0);
    EXPECT_FLOAT_EQ(module.Units().At(1).BedDepth, 2.75f);

    // On ASM1 the COD and Kjeldahl sums stand at 11 to 13, after the bed's outputs at 8 to 10.
    BiofilmRecord& asm1 = module.Units().At(1);
    asm1.Model = 10;
    for (int n = 1; n <= 13; ++n)
        asm1.stages.At(1, EndSlot).C(n) = static_cast<float>(n);
    EXPECT_EQ(std::get<std::string>(module.GetParameter(1, 1, 9)), "2.75");
    // Components 1 + 2. Number 12 adds 8, 10, 11 and 12 to them, which gives 44.
    EXPECT_EQ(std::get<std::string>(module.GetParameter(1, 1, 11)), "3");
    EXPECT_EQ(std::get<std::string>(module.GetParameter(1, 1, 12)), "44");
    asm1.Model = 1;
    // The same number gives an empty text on the own kinetics, which have no such sum.
    EXPECT_EQ(std::get<std::string>(module.GetParameter(1, 1, 12)), "");

    // Own kinetics, 2 layers: 3 lines of 19 fields per output time.
    BiofilmRecord two = module.Units().At(1);
    two.BiofilmLayers = 2;
    const std::string block = FluidisedBed::ResultsBlock(two, EndSlot, 1, false);
    std::istringstream lines(block);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        int commas = 0;
        for (char c : line)
            commas += c == ',';
        EXPECT_EQ(commas, 18) << line;
    }
    // One line for the bulk and one for each of the two layers of the single stage.
    EXPECT_EQ(count, 3);
    // The 12.5 was unpacked from the outputs above and copied along with the record. The expected
    // text is made from the same float division, about 4.92, and may stand anywhere in the block.
    EXPECT_NE(FluidisedBed::ResultsBlock(two, EndSlot, 1, true).find(ShortestText(12.5f / 2.54f)), std::string::npos)
        << "the head loss in inches with US units";
}

}  // namespace
}  // namespace velda::frontend
