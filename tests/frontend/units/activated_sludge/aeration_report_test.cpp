// The process report of the aeration tank and the oxidation ditch on the
// shipped dialog rows: the sections of each menu entry as the report prints
// them, the calibration listed against the defaults with its 0.5 per cent rule,
// and the cost handed to the cost model.

#include "frontend/units/activated_sludge/aeration_fixture.h"

#include "units/activated_sludge/aeration_report.h"
#include "units/framework/run_services.h"
#include "dialogs/dialog_dates.h"

namespace velda::frontend::testing {
namespace {

class AerationReportTest : public AerationFixture {
protected:
    void SetUp() override
    {
        AerationFixture::SetUp();
        services.printSection = [this](const ReportSection& section) {
            sections.push_back(section);
            report.Add(section);
        };
    }

    template <class Module>
    auto& NewUnit(Module& module, std::int16_t model, int stages)
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(module.NewUnit(Works, id, name, -1));
        auto& unit = module.Units().At(module.Units().Count());
        unit.Model = model;
        unit.NumberOfStages = static_cast<std::int16_t>(stages);
        EXPECT_EQ(module.ResetRunData(), 0);
        return unit;
    }

    DialogItems Items(std::int16_t owner, std::int16_t number)
    {
        DialogItems items;
        EXPECT_TRUE(ReadDialogItems(*dialogs, owner, number, items)) << owner << "-" << number;
        return items;
    }

    std::vector<std::string> Lines() const { return report.Lines(); }
    void Clear()
    {
        sections.clear();
        report.Clear();
    }

    std::vector<ReportSection> sections;
    ProcessReport report;
};

std::vector<std::string> Slice(const std::vector<std::string>& lines, std::size_t first, std::size_t count)
{
    return {lines.begin() + static_cast<std::ptrdiff_t>(first),
            lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), first + count))};
}

TEST(AerationReportRules, ValuesDifferFromHalfAPerCentOfTheValueUsed)
{
    using aeration_report::ValuesDiffer;
    struct Case {
        DialogValue used, standard;
        bool differ;
    };
    const Case cases[] = {
        {200.0, 199.0, true},                            // exactly 0.5 per cent of the value used
        {200.0, 201.0, true},    {200.0, 199.2, false},  // 0.4 per cent
        {200.0, 200.98, false},                          // 0.49 per cent
        {200.0, 201.02, true},                           // 0.51 per cent
        {0.0, 0.0, false},       {0.0, 1e-9, true},      // anything against a value used of 0
        {1e-9, 0.0, true},       {"Normal", "Normal", false},
        {"Low", "Normal", true}, {"3", 3.0, false},  // a text against a number compares as text
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValuesDiffer(c.used, c.standard), c.differ) << c.used.text() << " against " << c.standard.text();
}

// The first example of the report: "&All" of a model-1 tank of two stages and one recycle.
TEST_F(AerationReportTest, AllOfAnOwnModelTank)
{
    ACTSLDGE tanks(services);
    EXPECT_TRUE(tanks.Offers(UnitRole::PrintReport));
    auto& u = NewUnit(tanks, 1, 2);
    u.Name = "A3";
    u.Volume = 1500;
    u.NumberOfMLSSRecycles = 1;
    u.WastageMethod = 1;
    u.MLSSRecycles[0] = {2, 1, 25};
    tanks.PrintReport(10);

    const std::vector<std::string> lines = Lines();
    const DialogItems dims = Items(500, 0);
    ASSERT_EQ(dims.size(), 8u);
    const std::vector<std::string> dimensions = {"A3",
                                                 dims[0].Prompt + "\tA3",
                                                 dims[1].Prompt + "\tASAL1",
                                                 dims[2].Prompt + "\t1500",
                                                 dims[3].Prompt + "\t2",
                                                 dims[4].Prompt + "\t1",
                                                 dims[5].Prompt + "\t" + AllowableText(dims, 6, 2),
                                                 dims[6].Prompt + "\t" + std::to_string(u.WastageTank),
                                                 dims[7].Prompt + "\t" + std::to_string(u.MLSSControlTank)};
    EXPECT_EQ(Slice(lines, 0, 9), dimensions);
    EXPECT_EQ(lines[9], "") << "a blank row after each section";
    // Staged data: the two stages' columns and seven rows, then the recycle table.
    const DialogItems staged = Items(500, 60);
    EXPECT_EQ(lines[10], "\tStage 1\tStage 2");
    EXPECT_EQ(lines[11], staged[0].Prompt + "\t0.5\t0.5");
    EXPECT_EQ(lines[12], staged[1].Prompt + "\t1\t0");
    EXPECT_EQ(lines[17], staged[6].Prompt + "\t1\t2");
    const DialogItems recycle = Items(500, 70);
    EXPECT_EQ(Slice(lines, 19, 4), (std::vector<std::string>{"\tRecycle 1", recycle[0].Prompt + "\t2",
                                                             recycle[1].Prompt + "\t1", recycle[2].Prompt + "\t25"}));
    // Operation: one column; with a fixed wastage flow the set point is left out.
    const DialogItems op = Items(500, 10);
    EXPECT_EQ(Slice(lines, 24, 5), (std::vector<std::string>{"\tInitial", op[0].Prompt + "\t0", op[2].Prompt + "\t0",
                                                             op[3].Prompt + "\t24", op[4].Prompt + "\t24"}));
    // Sewage data: the nitrification rate alone; process data: four rows.
    const DialogItems sewage = Items(500, 30);
    const DialogItems process = Items(500, 40);
    EXPECT_EQ(Slice(lines, 30, 7), (std::vector<std::string>{sewage[0].Prompt + "\t" + AllowableText(sewage, 1, 2), "",
                                                             process[0].Prompt + "\t" + AllowableText(process, 1, 1),
                                                             process[1].Prompt + "\t0", process[2].Prompt + "\t0.01",
                                                             process[3].Prompt + "\t24", ""}));
    EXPECT_EQ(lines.size(), 37u) << "no calibration rows while the unit has its defaults";
    // Only the first section carries the name.
    ASSERT_GE(sections.size(), 2u);
    EXPECT_EQ(sections[0].title, "A3");
    for (std::size_t s = 1; s < sections.size(); ++s)
        EXPECT_TRUE(sections[s].title.empty()) << s;

    // A single entry is titled with the name; a deleted unit and an unknown code print nothing.
    Clear();
    tanks.PrintReport(60);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].title, "A3");
    Clear();
    tanks.PrintReport(100);
    EXPECT_TRUE(sections.empty());
    u.Deleted = FlagTrue;
    tanks.PrintReport(10);
    EXPECT_TRUE(sections.empty());
}

TEST_F(AerationReportTest, OperationColumnsAndRowsByModelAndWastage)
{
    OXIDITCH ditches(services);
    auto& d = NewUnit(ditches, 1, 1);
    d.Operation.rows.resize(3);
    d.Operation.rows[1].Hours = 10;
    d.Operation.rows[2].Hours = 20;
    d.Operation.rows[2].WastageFlow = 4.5f;
    ditches.PrintReport(30);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].columnTitles, (std::vector<std::string>{"Initial", "Change 1", "Change 2"}));
    ASSERT_EQ(sections[0].table.size(), 5u);
    EXPECT_EQ(sections[0].table[0][2].number(), 20);
    EXPECT_EQ(sections[0].table[2][2].number(), 4.5);

    // An IAWQ #2 tank without wastage control shows Hours, Stage, CMetal and QMetal.
    Clear();
    ACTSLDGE tanks(services);
    auto& t = NewUnit(tanks, 20, 2);
    t.WastageMethod = 0;
    tanks.PrintReport(30);
    ASSERT_EQ(sections.size(), 1u);
    const DialogItems op = Items(520, 10);
    std::vector<std::string> prompts;
    for (const DialogItem& item : sections[0].items)
        if (item.ItemEnabled)
            prompts.push_back(item.Prompt);
    EXPECT_EQ(prompts, (std::vector<std::string>{op[0].Prompt, op[5].Prompt, op[6].Prompt, op[7].Prompt}));
    // A fixed wastage flow leaves out the set point; MLSS control shows all eight.
    for (const auto& [method, shown] : {std::pair{1, 7}, std::pair{2, 8}, std::pair{3, 8}}) {
        Clear();
        t.WastageMethod = static_cast<std::int16_t>(method);
        tanks.PrintReport(30);
        ASSERT_EQ(sections.size(), 1u);
        EXPECT_EQ(std::count_if(sections[0].items.begin(), sections[0].items.end(),
                                [](const DialogItem& i) { return i.ItemEnabled; }),
                  shown)
            << "wastage method " << method;
    }

    // The industrial model's ten rows show the dose type by its text; a US tank its flows in US units.
    Clear();
    bool us = true;
    services.usUnits = &us;
    ACTSLDGE usTanks(services);
    auto& k = NewUnit(usTanks, 1, 1);
    k.Model = 41;
    k.Operation.rows[0].DoseType = 2;
    k.Operation.rows[0].WastageFlow = 157.725f;  // 1 million US gallons per day
    usTanks.PrintReport(30);
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0].table.size(), 10u);
    EXPECT_EQ(sections[0].table[5][0].text(), AllowableText(Items(541, 10), 6, 2));
    EXPECT_NEAR(sections[0].table[2][0].number(), 1.0, 1e-4);
}

TEST_F(AerationReportTest, StagedDataOfTheFullControlModels)
{
    OXIDITCH ditches(services);
    auto& d = NewUnit(ditches, 3, 3);
    d.Stages[1].Controller = 2;
    ditches.PrintReport(40);
    ASSERT_EQ(sections.size(), 1u) << "the ditch has no recycles";
    EXPECT_EQ(sections[0].columnTitles, (std::vector<std::string>{"Stage 1", "Stage 2", "Stage 3"}));
    ASSERT_EQ(sections[0].table.size(), 21u);
    const DialogItems staged = Items(603, 60);
    EXPECT_EQ(sections[0].table[3][1].text(), AllowableText(staged, 4, 2));
    EXPECT_EQ(sections[0].table[18][2].number(), 3) << "DOControlStage";
    EXPECT_FLOAT_EQ(static_cast<float>(sections[0].table[20][0].number()), 0.5f) << "IntegralTime";
}

TEST_F(AerationReportTest, SewageDataOfTheKineticModels)
{
    ACTSLDGE tanks(services);
    auto& t = NewUnit(tanks, 20, 1);
    t.Name = "Lane";
    t.KineticParameters[51] = 0.25f;  // the first stoichiometric value of the family
    tanks.PrintReport(50);
    // The first part, the switching coefficients and the stoichiometry, all titled.
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].values.size(), 30u);
    EXPECT_EQ(sections[1].values.size(), 21u);
    EXPECT_EQ(sections[2].values.size(), 27u);
    for (const ReportSection& s : sections)
        EXPECT_EQ(s.title, "Lane");
    EXPECT_EQ(sections[1].items[0].Prompt, Items(520, 80)[0].Prompt);
    EXPECT_EQ(sections[2].values[0].number(), 0.25);

    // The alkalinity models have no first part; their stoichiometry runs to 84.
    Clear();
    t.Model = 26;
    tanks.PrintReport(50);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].values.size(), 22u);
    EXPECT_EQ(sections[1].values.size(), 32u);

    // The reference temperature of a third-generation set reads in degrees F in US units.
    Clear();
    bool us = true;
    services.usUnits = &us;
    ACTSLDGE usTanks(services);
    auto& a = NewUnit(usTanks, 3, 1);
    a.KineticParameters[4] = 20;
    usTanks.PrintReport(50);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_NEAR(sections[0].values[4].number(), 68, 1e-4);
}

// The report names each kinetic parameter as the sewage calibration dialogs do,
// never "Kinetic parameter 1": a line of the printed text per parameter, its name
// then its value; the parts of the IAWQ #2 family too.
TEST_F(AerationReportTest, KineticsAreNamedAsTheirDialogsNameThem)
{
    struct Case {
        std::int16_t model;
        std::size_t section, item;
        const char* name;
    };
    const Case cases[] = {
        {10, 0, 0,
         "Heterotroph growth rate @ 15\xC2\xB0"
         "C"},
        {10, 0, 25, "Endogenous fraction of biomass"},
        {3, 0, 4, "Reference temperature"},
        {20, 0, 29, "Dissolution temperature coefficient"},
        {20, 1, 0, "O2 half-rate constant (hydrolysis)"},
        {24, 1, 6, "NO3 half-rate constant (PAO)"},
        {20, 2, 26, "TSS to metal phosphate ratio"},
        {30, 0, 30, "Heterotroph yield (aerobic)"},
        {30, 0, 45, "Fraction of inert COD in particulate substrate"},
    };
    ACTSLDGE tanks(services);
    auto& t = NewUnit(tanks, 10, 1);
    t.Name = "Lane";
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "model " << c.model << " item " << c.item);
        Clear();
        t.Model = c.model;
        tanks.PrintReport(50);
        ASSERT_GT(sections.size(), c.section);
        ASSERT_GT(sections[c.section].items.size(), c.item);
        EXPECT_EQ(sections[c.section].items[c.item].Prompt, c.name);
        for (const ReportSection& section : sections)
            for (const DialogItem& item : section.items)
                EXPECT_EQ(item.Prompt.find(" parameter "), std::string::npos) << item.Prompt;
        const std::vector<std::string> lines = Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.find(c.name) != std::string::npos; }));
    }
    // The lane's 26 of IAWQ #1, printed one a line under their names.
    Clear();
    t.Model = 10;
    tanks.PrintReport(50);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].items.size(), 26u);
    // Each name beside its own value: IAWQ #3's defaults give its aerobic
    // heterotroph yield 0.63 and its nitrogen content of biomass 0.07.
    Clear();
    auto& asm3 = NewUnit(tanks, 30, 1);
    tanks.PrintReport(50);
    ASSERT_EQ(asm3.Model, 30);
    ASSERT_FALSE(sections.empty());
    const ReportSection& iawq3 = sections.back();
    ASSERT_EQ(iawq3.items.size(), 46u);
    EXPECT_EQ(iawq3.items[30].Prompt, "Heterotroph yield (aerobic)");
    EXPECT_NEAR(iawq3.values[30].number(), 0.63, 1e-6);
    EXPECT_EQ(iawq3.items[40].Prompt, "N content of biomass");
    EXPECT_NEAR(iawq3.values[40].number(), 0.07, 1e-6);
    // In US units the rates are named at 59 F, as the US dialogs name them.
    std::unique_ptr<DialogDatabase> usDialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOGUS.MDB");
    usDialogs->OpenCursors();
    DialogItems us;
    ASSERT_TRUE(ReadDialogItems(*usDialogs, 510, 30, us));
    ASSERT_EQ(us.size(), 26u);
    EXPECT_EQ(us[0].Prompt, "Heterotroph growth rate @ 59\xC2\xB0"
                            "F");
    EXPECT_EQ(us[1].Prompt, "Heterotroph temperature coefficient");
}

// The calibration listing of the report's example, just below and just above the limit.
TEST_F(AerationReportTest, CalibrationListsWhatDiffersFromTheDefaults)
{
    ACTSLDGE tanks(services);
    auto& u = NewUnit(tanks, 2, 1);
    u.Name = "T2";
    const float standard = 0.125f;
    const DialogItems sewage = Items(500, 30);
    for (const auto& [used, listed] :
         {std::pair{standard / (1 - 0.004f), false}, std::pair{standard / (1 - 0.0049f), false},
          std::pair{standard / (1 - 0.0051f), true}, std::pair{standard / (1 - 0.006f), true},
          std::pair{standard / (1 + 0.0049f), false}, std::pair{standard / (1 + 0.0051f), true}}) {
        Clear();
        u.SolidsDegradationRate = used;
        tanks.PrintReport(80);
        if (!listed) {
            // Below the tolerance: the section is headed but lists nothing.
            EXPECT_EQ(Lines(), (std::vector<std::string>{"T2", "\tValue used\tDefault", ""})) << used;
            continue;
        }
        EXPECT_EQ(Lines(), (std::vector<std::string>{
                               "T2", "\tValue used\tDefault",
                               sewage[1].Prompt + "\t" + aeration_report::Single(used).text() + "\t0.125", ""}))
            << used;
    }

    // The process calibration follows without a title, also after an unlisted sewage part.
    Clear();
    u.SolidsDegradationRate = standard;
    u.CalculateSaturationDO = FlagFalse;
    u.SaturationDO = 8;
    tanks.PrintReport(80);
    const DialogItems process = Items(500, 40);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"\tValue used\tDefault",
                                                 process[0].Prompt + "\t" + AllowableText(process, 1, 2) + "\t" +
                                                     AllowableText(process, 1, 1),
                                                 process[1].Prompt + "\t8\t0", ""}));

    // A model-41 tank compares its 75 values without touching the works' compound names.
    state.compoundNames[0] = "Mine";
    auto& k = NewUnit(tanks, 1, 1);
    k.Model = 41;
    k.Name = "K";
    const std::vector<ReportSection> industrial = tanks.ReportSections(k, 80);
    EXPECT_EQ(state.compoundNames[0], "Mine");
    ASSERT_FALSE(industrial.empty());
    EXPECT_EQ(industrial[0].title, "K");
    EXPECT_LE(industrial[0].items.size(), 75u);
    EXPECT_GT(industrial[0].items.size(), 10u) << "a model-1 set against the industrial defaults";
}

TEST_F(AerationReportTest, TankContentsRowsAreTheStartStateItems)
{
    ACTSLDGE tanks(services);
    auto& u = NewUnit(tanks, 28, 2);
    u.Temperature[StartSlot] = 14;
    u.StageState.At(2, StartSlot).Comp[36] = 7;
    tanks.PrintReport(70);
    ASSERT_EQ(sections.size(), 1u);
    const DialogItems items = Items(528, 20);
    ASSERT_EQ(items.size(), 38u);
    const ReportSection& s = sections[0];
    EXPECT_EQ(s.columnTitles, (std::vector<std::string>{"Stage1", "Stage2"}));
    ASSERT_EQ(s.items.size(), 38u) << "37 components and the temperature";
    for (std::size_t i = 0; i < 38; ++i)
        EXPECT_EQ(s.items[i].Prompt, items[i].Prompt) << i;
    EXPECT_EQ(s.table[36][1].number(), 7);
    EXPECT_EQ(s.table[37][0].number(), 14);
    EXPECT_EQ(s.table[37][1].number(), 14);

    // Models 23 to 25 put the temperature item in place of item 18; model 41 has 35 components.
    const DialogItems asm2 = Items(520, 20);
    Clear();
    u.Model = 23;
    tanks.PrintReport(70);
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0].items.size(), 18u);
    EXPECT_EQ(sections[0].items[17].Prompt, asm2[22].Prompt);
    Clear();
    u.Model = 41;
    tanks.PrintReport(70);
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0].items.size(), 36u);
    EXPECT_EQ(sections[0].items[35].Prompt, Items(541, 20)[35].Prompt);

    // The own models show twelve values, the extra ones greyed by model, and no temperature.
    Clear();
    u.Model = 7;
    tanks.PrintReport(70);
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0].items.size(), 12u);
    EXPECT_TRUE(sections[0].items[10].ItemEnabled);
    EXPECT_FALSE(sections[0].items[11].ItemEnabled);
}

// Every component model's start-state list: one item per component in the
// model's order, then the temperature, in degrees F in the US database.
TEST_F(AerationReportTest, StartStateListsOfTheComponentModels)
{
    std::unique_ptr<DialogDatabase> usDialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOGUS.MDB");
    usDialogs->OpenCursors();
    struct List {
        std::int16_t owner;
        std::size_t components;
        const char* first;
        const char* last;
    };
    const List lists[] = {
        {510, 13, "Soluble inert COD, SI (mg/l)", "Inorganic suspended solids, XII (mg/l)"},
        {610, 13, "Soluble inert COD, SI (mg/l)", "Inorganic suspended solids, XII (mg/l)"},
        {512, 15, "Soluble inert COD, SI (mg/l)", "Non-volatile solids, XNV (mg/l)"},
        {513, 16, "Soluble inert COD, SI (mg/l)", "Non-volatile solids, XNV (mg/l)"},
        {520, 22, "Dissolved oxygen, SO2 (mg/l)", "Particulate inert organic N (mg N/l)"},
        {620, 22, "Dissolved oxygen, SO2 (mg/l)", "Particulate inert organic N (mg N/l)"},
        {526, 18, "Dissolved oxygen, SO2 (mg/l)", "Alkalinity, SALK (mmol/l)"},
        {528, 37, "Dissolved oxygen, SO2 (mg/l)", "Industrial compound 20 (mg/l)"},
        {530, 14, "Dissolved oxygen, SO2 (mg/l)", "Soluble phosphate, SP (mg P/l)"},
        {630, 14, "Dissolved oxygen, SO2 (mg/l)", "Soluble phosphate, SP (mg P/l)"},
        {540, 26, "Soluble inert COD, SI (mg/l)", "1,1,2,2-Tetrachlorethan (mg/l)"},
        {541, 35, "Dissolved oxygen, SO (mg/l)", "Volatile fatty acids, SVFA (mg COD/l)"},
    };
    for (const List& l : lists) {
        SCOPED_TRACE(l.owner);
        const DialogItems si = Items(l.owner, 20);
        DialogItems us;
        ASSERT_TRUE(ReadDialogItems(*usDialogs, l.owner, 20, us));
        ASSERT_EQ(si.size(), l.components + 1);
        ASSERT_EQ(us.size(), si.size());
        EXPECT_EQ(si.front().Prompt, l.first);
        EXPECT_EQ(si[l.components - 1].Prompt, l.last);
        for (std::size_t i = 0; i < l.components; ++i) {
            EXPECT_EQ(si[i].LowerLimit, 0) << i;
            EXPECT_EQ(si[i].UpperLimit, 100000) << i;
            EXPECT_EQ(si[i].DecimalPlaces, 3) << i << ": the grid rounds a cell to its decimals";
            EXPECT_EQ(us[i].Prompt, si[i].Prompt) << i;
        }
        EXPECT_EQ(si.back().Prompt, "Temperature (\xC2\xB0"
                                    "C)");
        EXPECT_EQ(si.back().LowerLimit, -50);
        EXPECT_EQ(si.back().UpperLimit, 100);
        EXPECT_EQ(si.back().DecimalPlaces, 2);
        EXPECT_EQ(us.back().Prompt, "Temperature (\xC2\xB0"
                                    "F)");
        EXPECT_EQ(us.back().LowerLimit, -58);
        EXPECT_EQ(us.back().UpperLimit, 212);
    }
}

TEST_F(AerationReportTest, TheTwoFeedTankPrintsNoReport)
{
    ACTSLDGE2 twoFeed(services);
    NewUnit(twoFeed, 1, 1);
    EXPECT_FALSE(twoFeed.Offers(UnitRole::PrintReport));
    EXPECT_FALSE(twoFeed.Offers(UnitRole::CostParameters));
    for (std::int16_t code = 10; code <= 90; code += 10)
        EXPECT_TRUE(twoFeed.ReportSections(twoFeed.Units().At(1), code).empty()) << code;
}

TEST_F(AerationReportTest, CostFromTheVolumeAndTheMeanHighestKLa)
{
    struct Call {
        std::int16_t mode;
        double volume, kla1, kla2;
    };
    std::vector<Call> calls;
    services.aerationTankCost = [&calls](std::int16_t mode, float& cost, double volume, double kla1, double kla2) {
        calls.push_back({mode, volume, kla1, kla2});
        cost = 111;
    };
    services.oxidationDitchCost = [&calls](std::int16_t mode, float& cost, double volume, double kla1, double kla2) {
        calls.push_back({static_cast<std::int16_t>(mode + 10), volume, kla1, kla2});
        cost = 222;
    };
    ACTSLDGE tanks(services);
    auto& t = NewUnit(tanks, 1, 2);
    t.Volume = 2000;
    t.Stages[0] = {0.25f, 1, 1, 2, 8};
    t.Stages[1] = {0.75f, 0, 0, 2, 12};
    float cost = 0;
    tanks.CostParameters(t.ID, 2, cost);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].mode, 2);
    EXPECT_EQ(calls[0].volume, 2000);
    EXPECT_DOUBLE_EQ(calls[0].kla1, 11);  // 0.25 x 8 + 0.75 x 12
    EXPECT_DOUBLE_EQ(calls[0].kla2, 11);
    EXPECT_EQ(cost, 111);

    OXIDITCH ditches(services);
    auto& d = NewUnit(ditches, 1, 1);
    d.Volume = 500;
    d.Stages[0].MaximumKLaOfStage = 6;
    d.Stages[0].FractionalVolumeOfStage = 1;
    ditches.CostParameters(d.ID, 0, cost);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].mode, 10);
    EXPECT_DOUBLE_EQ(calls[1].kla1, 6);
    EXPECT_EQ(cost, 222);
    // An unknown unit leaves the cost as it was.
    tanks.CostParameters(999, 0, cost);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(cost, 222);
}

// Contents progress: a short run's results file of each unit as a time series
// under the results window's columns, each line dated from the run's start.
TEST_F(AerationReportTest, ContentsProgressOfAShortRun)
{
    ResultsFiles files(folder.path());
    double hours = 0;
    const double start = *DateSerial(2026, 3, 1, 8, 0);
    services.openResultsFile = [&files](const std::string& name) { return files.Open(name); };
    services.resultsFile = [&files](std::int16_t number) { return files.Stream(number); };
    services.resultsFilePath = [&files](const std::string& name) { return files.PathOf(name); };
    services.elapsedHours = [&hours] { return hours; };
    services.printSection = [this, start](const ReportSection& section) {
        sections.push_back(section);
        report.Add(section, start, "dd/mm/yyyy hh:nn");
    };
    state.currentWorksId = 1;
    state.currentRunId = 1;

    ACTSLDGE tanks(services);
    auto& t = NewUnit(tanks, 1, 2);
    t.Name = "Lane 1";
    t.Volume = 1000;
    t.Report = 1;
    bool us = true;
    services.usUnits = &us;
    OXIDITCH ditches(services);
    auto& d = NewUnit(ditches, 3, 1);
    d.Name = "Ditch";
    d.Volume = 800;
    d.Report = 1;
    us = false;  // the ditch follows the unit system of the moment

    // Before the run has written anything neither prints a line.
    tanks.PrintReport(90);
    ditches.PrintReport(90);
    EXPECT_TRUE(Lines().empty());

    tanks.OpenResultsFiles();
    ditches.OpenResultsFiles();
    for (const double h : {1.5, 3.0}) {
        hours = h;
        t.StageState.At(1, EndSlot).BOD = static_cast<float>(12.34 * h);
        t.StageState.At(2, EndSlot).MLSS = 2500;
        ASSERT_EQ(tanks.WriteResultsLine(EndSlot), 0);
        ASSERT_EQ(ditches.WriteResultsLine(EndSlot), 0);
    }
    files.CloseAll();

    Clear();
    tanks.PrintReport(90);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u + 1 + 4 + 1);  // title, heading, a line per stage and step, blank row
    EXPECT_EQ(lines[0], "Lane 1");
    EXPECT_EQ(lines[1], "Date\tElapsed time (h)\tStage\tBOD (mg/l)\tNH3 (mg/l)\tNO3 (mg/l)\tPO4 (mg/l)\tDO (mg/l)"
                        "\tMLSS (mg/l)\tViable autotrophs (mg/l)\tNon-viable autotrophs (mg/l)"
                        "\tViable heterotrophs (mg/l)\tNon-viable heterotrophs (mg/l)\tParticulate BOD (mg/l)"
                        "\tParticulate PO4 (mg/l)\tKLa (/h)\tOxygen dissolved (kg/h)\tF/M ratio");
    auto cells = [](const std::string& line) {
        std::vector<std::string> out;
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            out.push_back(line.substr(from, tab - from));
        out.push_back(line.substr(from));
        return out;
    };
    const auto first = cells(lines[2]);
    ASSERT_EQ(first.size(), 3u + 15);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 4),
              (std::vector<std::string>{"01/03/2026 09:30", "1.50", "1", "18.5"}));
    EXPECT_EQ(first.back(), "0.000") << "the F/M ratio in its own format";
    const auto second = cells(lines[3]);
    EXPECT_EQ(second[2], "2");
    EXPECT_EQ(second[8], "2500.0");
    const auto later = cells(lines[4]);
    EXPECT_EQ(std::vector<std::string>(later.begin(), later.begin() + 4),
              (std::vector<std::string>{"01/03/2026 11:00", "3.00", "1", "37.0"}));
    EXPECT_EQ(lines[6], "");
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].file, files.PathOf(tanks.ResultFileName(1, 1, t.ID)));

    // A one-stage ditch has no stage column; its temperature carries its unit.
    Clear();
    us = true;
    ditches.PrintReport(90);
    const std::vector<std::string> ditch = Lines();
    ASSERT_EQ(ditch.size(), 1u + 1 + 2 + 1);
    EXPECT_EQ(ditch[0], "Ditch");
    const auto heading = cells(ditch[1]);
    ASSERT_EQ(heading.size(), 2u + 16);
    EXPECT_EQ(heading[2], "Soluble BOD (mg/l)");
    EXPECT_EQ(heading.back(), "Temperature (\xC2\xB0"
                              "F)");
    EXPECT_EQ(cells(ditch[3]).size(), 2u + 16);
    EXPECT_EQ(cells(ditch[3])[1], "3.00");

    // A model-2 tank heads its first column as soluble BOD; a model-41 tank has 40 value columns.
    auto& soluble = NewUnit(tanks, 2, 3);
    const std::vector<ReportSection> two = tanks.ReportSections(soluble, 90);
    ASSERT_EQ(two.size(), 1u);
    ASSERT_EQ(two[0].columnTitles.size(), 15u);
    EXPECT_EQ(two[0].columnTitles.front(), "Soluble BOD (mg/l)");
    EXPECT_EQ(two[0].stages, 3);
    auto& industrial = NewUnit(tanks, 1, 1);
    industrial.Model = 41;
    const std::vector<ReportSection> k = tanks.ReportSections(industrial, 90);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].columnTitles.size(), 40u);
    EXPECT_EQ(k[0].formats.size(), 40u);

    // Not part of "&All"; the two-feed tank prints none.
    Clear();
    tanks.PrintReport(10);
    for (const ReportSection& s : sections)
        EXPECT_NE(s.kind, ReportSection::Kind::TimeSeries);
    ACTSLDGE2 twoFeed(services);
    EXPECT_FALSE(twoFeed.Offers(UnitRole::PrintReport));
}

}  // namespace
}  // namespace velda::frontend::testing
