// The ADM1 digester: new units and their check, the slices of each solver
// form, the cleaning clock and the retention-time estimate, its long tables in
// a works of the shipped template, its dialogs, named values and report.

#include "frontend/units/digestion/digestion_fixture.h"

#include "units/digestion/adm1_digester.h"

#include <cmath>

namespace velda::frontend::testing {
namespace {

// Stands in for the lookup of streams by giving each link its own number as stream, so the
// expected fields of a process record can be written as link numbers. A status of 0 reports no
// error. The lambda captures nothing and stays valid after the return.
EnginePass Pass(EngineArrays& arrays)
{
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    return pass;
}

class Adm1Test : public DigestionTest {
protected:
    // The base fixture runs first because it fills the services that are extended here, and the
    // digester module is made last, from the finished set. The input step is a quarter of an hour,
    // and link 1 alone carries flow, read from inflow at the time of the call.
    void SetUp() override
    {
        DigestionTest::SetUp();
        services.inputStep = [] { return 0.25; };
        services.linkFlow = [this](LinkId link) { return link == 1 ? inflow : 0.0; };
        adm = std::make_unique<ADM1>(services);
    }

    // Returns a reference into the module's unit list, which a further unit may move. Tests with
    // two digesters therefore keep the IDs and look the records up again. The volume and five
    // links set here are what CheckConnections asks for.
    ADM1Record& Make(float volume = 1500)
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(adm->NewUnit(Works, id, name, 0));
        ADM1Record& u = *adm->Units().Find(id);
        u.SludgeVolume = volume;
        u.LinkIDs = {1, 2, 3, 4, 5};
        return u;
    }

    // Writes the units and their four kinds of run data in one transaction, so a write that throws
    // leaves none of them behind.
    void Save()
    {
        SQLite::Transaction transaction(*db);
        adm->WriteUnits(Works);
        adm->WriteOperationTables(Works, TheRun);
        adm->WriteInitialTables(Works, TheRun);
        adm->WriteCalibSwgTables(Works, TheRun);
        adm->WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }

    // Reads the works into a new module, so what the tests see comes from the tables and not from
    // memory. ResetRunData comes before the table reads: a value whose row is missing then keeps
    // its default. The flag chooses whether the start state is read from the saved start or from
    // the saved end.
    std::unique_ptr<ADM1> Reopened(bool warmStart = false)
    {
        auto again = std::make_unique<ADM1>(services);
        EXPECT_EQ(again->ReadUnits(Works), 0);
        EXPECT_EQ(again->ResetRunData(), 0);
        EXPECT_EQ(again->ReadOperationTables(Works, TheRun), 0);
        EXPECT_EQ(warmStart ? again->ReadEndState(Works, TheRun) : again->ReadInitialTables(Works, TheRun), 0);
        EXPECT_EQ(again->ReadCalibSwgTables(Works, TheRun), 0);
        EXPECT_EQ(again->ReadCalibUnitTables(Works, TheRun), 0);
        return again;
    }

    // In volume per hour: the expected retention time in days is the volume divided by 24 times
    // this. Zero means no inflow, for which the estimate has a rule of its own.
    double inflow = 0;
    std::unique_ptr<ADM1> adm;
};

TEST_F(Adm1Test, ANewDigesterIsTheThirdFormOfNoVolumeAndEveryOneOfItsFiveLinksIsNeeded)
{
    // Cleared first, so that a true value afterwards can come only from NewUnit.
    state.codModelsInUse = false;
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(adm->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "ADM digester 1");
    EXPECT_TRUE(state.codModelsInUse) << "a digester sets the works' COD basis";
    ADM1Record& u = *adm->Units().Find(id);
    EXPECT_EQ(u.Model, 3);
    EXPECT_EQ(currentModel, 3);
    EXPECT_EQ(u.SludgeVolume, 0.0f);
    EXPECT_EQ(adm->ModelName(2), "ADM1");
    EXPECT_EQ(adm->CheckConnections(), 12262) << "no volume yet";
    u.SludgeVolume = 1500;
    // Links 2 and 4 are missing while 1, 3 and 5 are set, and two gaps are enough for 12261.
    u.LinkIDs = {1, 0, 3, 0, 5};
    EXPECT_EQ(adm->CheckConnections(), 12261) << "a digester without its heating circuit";
    u.LinkIDs = {1, 2, 3, 4, 5};
    EXPECT_EQ(adm->CheckConnections(), 0);
    EXPECT_FALSE(adm->Offers(UnitRole::EditOperation));
    EXPECT_FALSE(adm->Offers(UnitRole::SetParameter));

    // A paste keeps the form, volume and run data, and starts unconnected.
    u.parameters[0] = 0.15;
    UnitId copy = 0;
    // The last argument is the ID of the unit to copy; 0 asks for a new one. The two cases also
    // name the unit differently, "ADM digester 1" against "ADM 2".
    ASSERT_TRUE(adm->NewUnit(Works, copy, name, id));
    EXPECT_EQ(name, "ADM 2");
    const ADM1Record& pasted = *adm->Units().Find(copy);
    EXPECT_EQ(pasted.SludgeVolume, 1500.0f);
    // Exact comparison is right here, since the value is copied without any arithmetic.
    EXPECT_EQ(pasted.parameters[0], 0.15);
    EXPECT_EQ(pasted.LinkIDs, (std::array<LinkId, 5>{0, 0, 0, 0, 0}));
}

TEST_F(Adm1Test, TheDefaultsAreThePublishedParametersTheVesselsAreasAndRatesOfTheirDayValue)
{
    const ADM1Record& u = Make();
    const Adm1Block& start = u.state[StartSlot];
    // At counts from 1, while parameters and operating are indexed from 0. Value 1 is the liquid
    // volume of the state and keeps its default of 1000, although Make set SludgeVolume to 1500.
    EXPECT_EQ(start.At(1), 1000);
    EXPECT_EQ(start.At(2), 35);
    EXPECT_EQ(start.At(26), 17.2162);
    EXPECT_EQ(start.At(37), 0.0135);
    EXPECT_EQ(u.state[EndSlot].At(36), 1.6535);
    EXPECT_NEAR(u.parameters[5], 0.0376 / 14, 1e-15);
    EXPECT_EQ(u.parameters[57], 1e-4);
    // Rates are held per hour: 0.02 per day is stored as 0.02 / 24, about 0.00083.
    EXPECT_NEAR(u.parameters[103], 0.02 / 24, 1e-15);
    EXPECT_NEAR(u.parameters[104], 0.069314718055995, 1e-12);
    EXPECT_NEAR(u.parameters[122], 1e10 / 24, 1e-3);
    // Each rate quartet gives its rate per day at 35 degrees C, per hour.
    auto rate = [&u](int first, double T) {
        // A rate is the difference of two exponentials in the temperature above 30 degrees C, so
        // at 30 degrees it is simply p[i] - p[i + 2]. The parameter number counts from 1: number
        // 42 uses elements 41 to 44.
        const auto& p = u.parameters;
        const std::size_t i = static_cast<std::size_t>(first - 1);
        return p[i] * std::exp(p[i + 1] * (T - 30)) - p[i + 2] * std::exp(p[i + 3] * (T - 30));
    };
    // The factor 24 turns the hourly rate back into a daily one, and the tolerance scales with it:
    // for 0.5 per day the sum must give about 0.020833 per hour at 35 degrees C.
    for (auto [first, perDay] : std::vector<std::pair<int, double>>{{42, 0.5}, {46, 10}, {59, 30}, {97, 35}})
        EXPECT_NEAR(rate(first, 35) * 24, perDay, perDay * 1e-6) << "parameter " << first;
    EXPECT_NEAR(u.operating[26], 83.87, 0.01);
    EXPECT_NEAR(u.operating[27], 167.74, 0.01);
    EXPECT_NEAR(u.operating[28], 335.47, 0.01);
    EXPECT_EQ(u.operating[29], u.operating[26]);
    EXPECT_EQ(u.operating[32], 86400);
}

TEST_F(Adm1Test, EachFormPacksItsSlicesAndTheCleaningClockKeepsItsMeaningBothWays)
{
    ADM1Record& u = Make(1500);
    u.operating[33] = 5;  // five hours since the last cleaning
    for (std::int16_t form : {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}}) {
        u.Model = form;
        EngineArrays arrays;
        EnginePass pass = Pass(arrays);
        ASSERT_EQ(adm->RegisterProcesses(pass), 0);
        const ProcessRecord& pr = arrays.processTable[0];
        // The process record carries the form, 851 to 853, while the process map keeps the plain
        // type code 850 for all three.
        EXPECT_EQ(pr.field(process_field::ModelCode), 850 + form);
        EXPECT_EQ(arrays.processMap[0].typeCode, 850);
        // The five links go to six fields with a 0 in the third, so links 3, 4 and 5 sit one field
        // higher than their number.
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(pr.field(k), (std::array<int, 6>{1, 2, 0, 3, 4, 5})[static_cast<std::size_t>(k - 1)]);
        // The volume and 123 parameters make 124 values, so parameters[n] lands at n + 1 and the
        // 0.1 of parameters[0] is second.
        ASSERT_EQ(arrays.parameters.count, 124);
        EXPECT_EQ(arrays.parameters.values[0], 1500) << "the tank volume first";
        EXPECT_EQ(arrays.parameters.values[1], 0.1);
        EXPECT_EQ(arrays.states.count, 43);
        EXPECT_EQ(arrays.states.values[1], 35);
        // The first ten outputs are common to the three forms. Form 2 adds six and form 3 one
        // more, because values these forms solve algebraically travel as outputs.
        ASSERT_EQ(arrays.outputs.count, form == 1 ? 10 : form == 2 ? 16 : 17);
        // The record counts hours since the last cleaning, the engine gets the time it started,
        // measured from the start of the run: 5 hours ago becomes -5.
        EXPECT_EQ(arrays.outputs.values[9], -5) << "the last cleaning started five hours before the start";
        if (form == 3) {
            EXPECT_EQ(arrays.outputs.values[10], u.state[StartSlot].At(10)) << "dissolved hydrogen";
            EXPECT_EQ(arrays.outputs.values[11], 0.0123);
        }
        arrays.processCount = 0;
        ASSERT_EQ(adm->PackOperation(pass), 0);
        ASSERT_EQ(arrays.operation.count, 34);
        EXPECT_EQ(arrays.operation.values[0], 1000);
        EXPECT_EQ(arrays.operation.values[33], 5);
    }

    // Pass 3 of a model-3 unit after the interval from 24 h: the cleaning clock the
    // engine kept (unchanged) gives 29.25 hours since the cleaning; the solved
    // values come from the outputs.
    EngineArrays arrays;
    EnginePass pass = Pass(arrays);
    ASSERT_EQ(adm->RegisterProcesses(pass), 0);
    for (int i = 0; i < 43; ++i)
        arrays.states.values[static_cast<std::size_t>(i)] = 100 + i;
    // The states were filled with 100 + i, so each value can be traced to its place. Output 0
    // belongs to block value 44, and outputs 10 and 16 replace values 10 and 34, which from the
    // states alone would be 109 and 133.
    arrays.outputs.values[0] = 1e-7;
    arrays.outputs.values[10] = 3e-7;
    arrays.outputs.values[16] = 0.0042;
    // The counts serve as the running position in the arrays. Registering moved them past this
    // unit's slices, and UnpackResults has to start at the front again to read them.
    arrays.states.count = 0;
    arrays.outputs.count = 0;
    pass.simulatedHours = 24;
    pass.stateHours = 24.25;
    ASSERT_EQ(adm->UnpackResults(pass), 0);
    const Adm1Block& end = u.state[EndSlot];
    EXPECT_EQ(end.At(1), 100);
    EXPECT_EQ(end.At(44), 1e-7);
    EXPECT_EQ(end.At(53), -5);
    // The cleaning started at -5 h and the state is that of 24.25 h: 24.25 - (-5) = 29.25. The
    // interval's start at 24 h plays no part in it.
    EXPECT_EQ(u.operating[33], 29.25) << "hours since the last cleaning";
    EXPECT_EQ(end.At(10), 3e-7) << "dissolved hydrogen from output 11";
    EXPECT_EQ(end.At(34), 0.0042) << "free ammonia from output 17";
    // With no inflow the estimate grows by the time step.
    EXPECT_NEAR(u.HrtEstimate, 12 + 0.25 / 24, 1e-12);
    inflow = 10;
    ASSERT_EQ(adm->RegisterProcesses(pass), 0);
    arrays.states.count = 0;
    arrays.outputs.count = 0;
    // Taken before the call, since UnpackResults overwrites the estimate and the expected value is
    // built on the old one.
    const double before = u.HrtEstimate;
    ASSERT_EQ(adm->UnpackResults(pass), 0);
    const double V = u.state[EndSlot].At(1);
    const double H = V / (24 * 10.0);
    // With inflow the estimate closes in on H, the volume over the daily flow. For V = 1000, H is
    // 1000 / 240 = 4.17 days, and the factor exp(-2.5 / 1000) closes about 0.25 % of the gap in
    // one step.
    EXPECT_NEAR(u.HrtEstimate, H + (before - H) * std::exp(-10 * 0.25 / V), 1e-12);
    // The run's start, evaluated by a call of no length before its first interval, moves
    // neither clock: the first interval then starts them where the run starts.
    ASSERT_EQ(adm->RegisterProcesses(pass), 0);
    arrays.states.count = 0;
    arrays.outputs.count = 0;
    // Equal times make an interval of no length. The hours since the cleaning are then 0 minus its
    // start time, and the retention estimate must stay exactly as it was.
    pass.simulatedHours = pass.stateHours = 0;
    const double held = u.HrtEstimate;
    ASSERT_EQ(adm->UnpackResults(pass), 0);
    EXPECT_EQ(u.operating[33], -u.state[EndSlot].At(53)) << "no time since the start";
    EXPECT_EQ(u.HrtEstimate, held);

    // Forms 1 to 3 are packed; another number is refused with 32045 when the unit is registered.
    u.Model = 4;
    EngineArrays other;
    EnginePass next = Pass(other);
    EXPECT_EQ(adm->RegisterProcesses(next), 32045);
}

TEST_F(Adm1Test, NamedValuesAnswerTheEndStateAndTheRetentionTimeBeforeTheFirstInterval)
{
    ADM1Record& u = Make();
    EXPECT_EQ(adm->GetNamedValue(u.ID, 1, "hrt"), "12") << "no inflow yet";
    inflow = 10;
    // Before an estimate exists the answer is the liquid volume over the inflow, 1000 / 10 / 24 =
    // 4.17 days, with the state's 1000 and not the 1500 of SludgeVolume. Once HrtEstimate is set,
    // it is used instead. Names are matched without regard to case.
    EXPECT_EQ(adm->GetNamedValue(u.ID, 1, "HRT"), ShortestText(static_cast<float>(1000.0 / 10 / 24)));
    u.HrtEstimate = 3.5;
    EXPECT_EQ(adm->GetNamedValue(u.ID, 1, "HRT"), "3.5");
    u.state[EndSlot].At(44) = 1e-7;
    u.state[EndSlot].At(36) = 1.25;
    // The block holds the hydrogen ion concentration, and the pH is its negative decimal
    // logarithm: 1e-7 gives 7.
    EXPECT_EQ(adm->GetNamedValue(u.ID, 1, "ph"), "7");
    EXPECT_EQ(adm->GetNamedValue(u.ID, 1, "CH4"), "1.25");
    EXPECT_EQ(adm->GetNamedValue(u.ID, 1, "t"), "35");
    // A name that is not known gives "0" rather than an error.
    EXPECT_EQ(adm->GetNamedValue(u.ID, 1, "anything"), "0");
}

TEST_F(Adm1Test, TheLongTablesKeepEveryValueByItsNumberAndTheReportRowsGoWithTheRun)
{
    const UnitId a = Make().ID, b = Make().ID;
    ADM1Record& first = *adm->Units().Find(a);
    first.state[StartSlot].At(5) = 0.5;
    first.state[EndSlot].At(40) = 1.05;
    first.operating[2] = 2;
    ADM1Record& second = *adm->Units().Find(b);
    second.parameters[41] = 0.75;
    second.CalibSwgDefault = FlagFalse;
    Save();
    EXPECT_EQ(Rows("ADM"), 2);
    // Two digesters, two states and 43 values each make 172 rows. The ten outputs kept behind the
    // states in a block are not stored here.
    EXPECT_EQ(Rows("ADMInitial"), 2 * 2 * 43);
    EXPECT_EQ(Rows("ADMCalibUnit"), 2 * 34) << "every live digester writes its operating data";
    EXPECT_EQ(Rows("ADMCalibSwg"), 123) << "only the digester with its own parameters";
    EXPECT_EQ(Rows("ADMOperation"), 2);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 850"), 2);
    // A missing row leaves its value at the default and shifts no other.
    db->exec("DELETE FROM ADMInitial WHERE StartEndRun = 0 AND \"Value ID\" = 3");

    std::unique_ptr<ADM1> again = Reopened();
    const ADM1Record& u = *again->Units().Find(a);
    // Value 3 is back at its default while value 5 is still the saved 0.5: rows are placed by
    // their number, not by the order in which they are read.
    EXPECT_EQ(u.state[StartSlot].At(3), 0.0124) << "the default";
    EXPECT_EQ(u.state[StartSlot].At(5), 0.5);
    EXPECT_EQ(u.state[EndSlot].At(40), 1.05);
    EXPECT_EQ(u.operating[2], 2);
    // The first digester wrote no parameter rows, and the flag read back says that it runs on the
    // defaults.
    EXPECT_EQ(u.CalibSwgDefault, FlagTrue);
    EXPECT_EQ(again->Units().Find(b)->parameters[41], 0.75);
    EXPECT_EQ(again->Units().Find(b)->CalibSwgDefault, FlagFalse);
    EXPECT_EQ(again->Units().Find(b)->LinkIDs, (std::array<LinkId, 5>{1, 2, 3, 4, 5}));

    // A warm start takes the end state; a run deleted takes its report rows with it.
    std::unique_ptr<ADM1> warm = Reopened(true);
    EXPECT_EQ(warm->Units().Find(a)->state[StartSlot].At(40), 1.05);
    warm->DeleteRunData(Works, TheRun);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 850"), 0);
    EXPECT_EQ(Rows("ADMCalibUnit"), 0);
    messages.clear();
    std::unique_ptr<ADM1> fresh = Reopened(true);
    // The units outlive their run, so both are read again and each gives one 12258. ReadEndState
    // still answers 0, as Reopened checks, and the start state keeps its defaults.
    EXPECT_EQ(messages, (std::vector<MessageNumber>{12258, 12258})) << "no end state: the defaults";
    EXPECT_EQ(fresh->Units().Find(a)->state[StartSlot].At(5), 0.1074);

    db->exec("DROP TABLE ADM");
    ADM1 none(services);
    // A missing table is answered with a message number and not with an exception, which would end
    // the test here.
    EXPECT_EQ(none.ReadUnits(Works), 12260);
}

TEST_F(Adm1Test, TheDialogsShowTheFormByNameTheChoicesAsTextsAndALinkedUnitEditsItsMaster)
{
    ADM1Record& u = Make();
    const UnitId id = u.ID;
    std::string name;
    edit = [](DialogValues& values) {
        ASSERT_EQ(values.size(), 3u);
        EXPECT_EQ(values[1].text(), "pH and hydrogen solved algebraically");
        EXPECT_EQ(values[2].number(), 1500);
        // The form is chosen by its text, and the module turns the text back into the number, here
        // 2.
        values[1] = DialogValue("pH solved algebraically");
    };
    EXPECT_EQ(adm->EditStaticData(id, name), FlagTrue);
    EXPECT_EQ(adm->Units().Find(id)->Model, 2);
    EXPECT_EQ(titles.back(), "Edit ADM digester");

    // Set to 2 beforehand so that the dialog has to show the second text; choosing the other one
    // must store 1. Dialog values and operating share their indexes.
    adm->Units().Find(id)->operating[11] = 2;
    edit = [](DialogValues& values) {
        ASSERT_EQ(values.size(), 34u);
        EXPECT_EQ(values[2].text(), "Outflow follows inflow");
        EXPECT_EQ(values[11].text(), "Square root of overpressure");
        values[2] = DialogValue("Scheduled pumping");
        values[11] = DialogValue("Proportional to overpressure");
        values[3] = DialogValue(12.5);
    };
    EXPECT_EQ(adm->EditCalibUnit(id), FlagTrue);
    const ADM1Record& edited = *adm->Units().Find(id);
    EXPECT_EQ(edited.operating[2], 2);
    EXPECT_EQ(edited.operating[11], 1);
    EXPECT_EQ(edited.operating[3], 12.5);

    // A follower's calibration dialog edits its master's parameters and takes a copy.
    const UnitId follower = Make().ID;
    // A master answers 0, meaning that it follows no other unit, and any other unit gets the first
    // digester as its master.
    services.masterOf = [id](ProcessTypeCode, UnitId unit) { return unit == id ? UnitId{0} : id; };
    ADM1 linked(services);
    // The new module starts without units, so the records are copied over; it is a separate module
    // because masterOf was set after adm had been made.
    for (const ADM1Record& r : adm->Units())
        linked.Units().Append(r);
    edit = [](DialogValues& values) {
        ASSERT_EQ(values.size(), 123u);
        values[0] = DialogValue(0.12);
    };
    // The edit is asked for on the follower, but the master's parameters change and lose their
    // default flag, and the follower ends with the same 0.12.
    EXPECT_EQ(linked.EditCalibSwg(follower), FlagTrue);
    EXPECT_EQ(linked.Units().Find(id)->parameters[0], 0.12);
    EXPECT_EQ(linked.Units().Find(id)->CalibSwgDefault, FlagFalse);
    EXPECT_EQ(linked.Units().Find(follower)->parameters[0], 0.12);
}

TEST_F(Adm1Test, TheProcessReportHasTheSectionsOfEachMenuItemAndTheTimeSeriesHasNoStageColumn)
{
    ADM1Record& u = Make();
    u.parameters[0] = 0.2;  // differs from the default
    std::vector<ReportSection> printed;
    services.printSection = [&printed](const ReportSection& s) { printed.push_back(s); };
    services.resultsFilePath = [](const std::string& name) { return std::filesystem::path(name); };
    ADM1 reporting(services);
    reporting.Units().Append(u);
    reporting.PrintReport(10);
    // Item 10 prints the whole digester: static data under the unit's name, the start state as a
    // table of one column, the parameters, the operating data, and the parameters that differ from
    // their defaults.
    ASSERT_EQ(printed.size(), 6u);
    EXPECT_EQ(printed[0].title, u.Name);
    EXPECT_EQ(printed[1].title, "");
    EXPECT_EQ(printed[1].kind, ReportSection::Kind::Table);
    EXPECT_EQ(printed[1].columnTitles, (std::vector<std::string>{"Initial"}));
    EXPECT_EQ(printed[2].values.size(), 123u);
    EXPECT_EQ(printed[3].values.size(), 34u);
    EXPECT_EQ(printed[4].kind, ReportSection::Kind::NonDefault);
    // Values and defaults run in parallel, so the changed 0.2 stands beside its default of 0.1.
    EXPECT_EQ(printed[4].values[0], DialogValue(0.2));
    EXPECT_EQ(printed[4].defaults[0], DialogValue(0.1));
    printed.clear();
    reporting.PrintReport(40);
    EXPECT_TRUE(printed.empty());
    reporting.PrintReport(70);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].values.size(), 43u);
    printed.clear();
    reporting.PrintReport(90);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].kind, ReportSection::Kind::TimeSeries);
    EXPECT_EQ(printed[0].stages, 0) << "a line holds no stage after the hours";
    // 43 states and the ten outputs common to all forms make 53 columns, in the order of the
    // block: title n - 1 names the value At(n), so the last is the cleaning start held in At(53).
    ASSERT_EQ(printed[0].columnTitles.size(), 53u);
    EXPECT_EQ(printed[0].columnTitles[0], "Liquid volume (m³)");
    EXPECT_EQ(printed[0].columnTitles[52], "Start of the last cleaning cycle, h");
}

}  // namespace
}  // namespace velda::frontend::testing
