// The linkable component's exchange items: their order over the works'
// influents, units and streams, how a stream's value is made up from its
// columns, and the conversions between the front end's units and SI.

#include "coupling/openmi/openmi_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

namespace velda::frontend::openmi {
namespace {

// Pins the index arithmetic, unit conversions and influent writes of the OpenMI items without an
// engine or a database, on processes, streams and records built in memory. The early cases go from
// an item's index to its quantity, element and record, and from column values to SI. The later
// ones play OpenMIQuantityValue and SetOpenMIQuantity against each other on one influent record,
// with the same FractionConstants steering both. A refusal comes back as text, and an empty string
// means success.
FlowsheetProcess Process(const char* name, ProcessTypeCode type, std::int16_t model = 1, std::int16_t stages = 0)
{
    FlowsheetProcess p;
    p.name = name;
    p.typeCode = type;
    p.model = model;
    p.numberOfStages = stages;
    return p;
}

Flowstreams Streams(std::initializer_list<const char*> names)
{
    Flowstreams streams;
    for (const char* name : names) {
        Flowstream s;
        s.link.name = name;
        streams.append(s);
    }
    return streams;
}

TEST(OpenMIItems, InfluentsUnitStagesAndStreamsInTheirOrder)
{
    // Two influents (types 0 and 15), a rainfall input and three streams.
    PositionList<FlowsheetProcess> processes;
    processes.append(Process("Town", 0));
    processes.append(Process("Rain", 10));
    processes.append(Process("Tanker", 15));
    // A deleted process stays in the list but adds no items: the output count below is 3 x 29 =
    // 87, from the streams alone.
    FlowsheetProcess gone = Process("Old", 5);
    gone.deleted = true;
    processes.append(gone);
    const Flowstreams streams = Streams({"A", "B", "C"});
    // Town and Tanker give 2 x 29 = 58 inputs; Rain, of type 10, adds none.
    EXPECT_EQ(InputItemCount(processes), 58);
    EXPECT_EQ(OutputItemCount(processes, streams), 87);
    RecordData record;
    // 30 = 29 + 1, so this is item 1, COD, of the second influent.
    const auto cod = InputItem(processes, 30, record);
    ASSERT_TRUE(cod);
    EXPECT_EQ(cod->Quantity.ID, "COD");
    EXPECT_EQ(cod->Element.ID, "Tanker");
    EXPECT_EQ(record.iType, ValueKind::Unit);
    // The unit number is the one-based place in the whole process list, so Rain is counted and
    // Tanker is 3 although it is the second influent.
    EXPECT_EQ(record.iUnit, 3);
    EXPECT_EQ(record.sLabel, "Tanker");
    // Valid indexes end at 57; one past the end and a negative one both give an empty result.
    EXPECT_FALSE(InputItem(processes, 58, record));
    EXPECT_FALSE(InputItem(processes, -1, record));

    // An activated-sludge unit of three stages on model 24 offers 39 items first.
    PositionList<FlowsheetProcess> works;
    works.append(Process("Town", 0));
    // Three stages of 13 quantities fill indexes 0 to 38: 12 ends stage 1, 13 opens stage 2, and
    // 38 = 2 x 13 + 12 ends stage 3.
    works.append(Process("Tank", 500, 24, 3));
    // A unit with 0 stages still counts as one stage, so it takes index 39 and the streams start
    // at 40.
    works.append(Process("Clarifier", 700, 1, 0));
    struct Case {
        int index;
        const char* quantity;
        const char* element;
        ValueKind type;
        int stage;
    } cases[] = {
        {12, "XA", "Tank: Stage 1", ValueKind::Unit, 1},
        {13, "SA", "Tank: Stage 2", ValueKind::Unit, 2},
        {38, "XA", "Tank: Stage 3", ValueKind::Unit, 3},
        {39, "TSS", "Clarifier: Stage 1", ValueKind::Unit, 1},
        {40, "Q", "A", ValueKind::Stream, 1},
        {40 + 29 + 28, "T", "B", ValueKind::Stream, 1},
    };
    for (const Case& c : cases) {
        const auto item = OutputItem(works, streams, c.index, record);
        ASSERT_TRUE(item) << c.index;
        EXPECT_EQ(item->Quantity.ID, c.quantity) << c.index;
        EXPECT_EQ(item->Element.ID, c.element) << c.index;
        EXPECT_EQ(record.iType, c.type) << c.index;
        EXPECT_EQ(record.iStage, c.stage) << c.index;
    }
    EXPECT_EQ(OutputItemCount(works, streams), 39 + 1 + 87);
    // The number is 100 plus the quantity's position in its family, names match whatever their
    // case, and 0 means that the family has no such quantity.
    EXPECT_EQ(UnitOutputNumber(2, "ALK"), 111);
    EXPECT_EQ(UnitOutputNumber(3, "alk"), 109);
    EXPECT_EQ(UnitOutputNumber(4, "SS"), 0);
}

TEST(OpenMIItems, QuantitiesCarryTheirUnitsAndDimensions)
{
    const CQuantity q = StreamQuantity(0);
    EXPECT_EQ(q.ID, "Q");
    EXPECT_EQ(q.Unit.ID, "m³/s");
    EXPECT_EQ(q.Dimension.Power(eLength), 3);
    EXPECT_EQ(q.Dimension.Power(eTime), -1);
    const CQuantity t = StreamQuantity(28);
    EXPECT_EQ(t.Unit.ID, "K");
    EXPECT_EQ(t.Dimension.Power(eTemperature), 1);
    const CQuantity snh = StreamQuantity(15);
    EXPECT_EQ(snh.Description, "Ammonia");
    EXPECT_EQ(snh.Unit.ID, "kg/m³");
    EXPECT_EQ(snh.Dimension.Power(eMass), 1);
    EXPECT_EQ(snh.Dimension.Power(eLength), -3);

    // Alkalinity is one quantity: a unit's "ALK" of either family has the
    // stream's unit text and dimension, and neither is scaled.
    const CQuantity salk = StreamQuantity(27);
    EXPECT_EQ(salk.Unit.ID, "M/m³");
    for (int family : {2, 3}) {
        // ALK sits at position 11 in family 2 and 9 in family 3, so it has to be looked up for
        // each family.
        const int position = UnitOutputNumber(family, "ALK") - 100;
        const CQuantity alk = FamilyQuantity(family, position);
        EXPECT_EQ(alk.ID, "ALK");
        EXPECT_EQ(alk.Unit, salk.Unit) << family;
        EXPECT_EQ(alk.Dimension, salk.Dimension) << family;
    }
    EXPECT_DOUBLE_EQ(ToSI("ALK", 5), ToSI("SALK", 5));
    EXPECT_DOUBLE_EQ(ToSI("ALK", 5), 5);
    EXPECT_DOUBLE_EQ(FromSI("ALK", 5), FromSI("SALK", 5));
    EXPECT_EQ(FamilyQuantity(1, 8).Description, "Heterotrophs");
}

TEST(OpenMIItems, StreamValuesFromTheirColumnsAndToSI)
{
    StreamValues v;
    v.Flow = 3600;
    v.Temperature = 20;
    // The component array starts at column 7, so column 9 lands at index 2. Columns 9 to 12 serve
    // as S_S, S_I, X_S and X_I.
    v.Component[9 - 7] = 250;
    v.Component[10 - 7] = 50;
    v.Component[11 - 7] = 100;
    v.Component[12 - 7] = 40;
    FractionConstants f;
    f.sol_xs = 0.1;
    f.sol_cod_to_bod = 0.5;
    f.part_cod_to_bod = 0.25;
    // sCOD is 250 + 50 = 300, and COD adds 100 + 40 to make 440. sol_xs moves a tenth of X_S to
    // the soluble side, so SS is 250 + 10 = 260 and XS is 90. BOD is 0.5 x 250 + 0.25 x 100 = 150,
    // taken on the columns before that move. Dividing by 1000 gives kg/m³. SALK is 0 because its
    // column is left unset, and an unknown name also reads 0.
    struct Case {
        const char* quantity;
        double si;
    } cases[] = {
        {"Q", 1},     {"T", 293.15},  {"sCOD", 0.3}, {"COD", 0.44}, {"SS", 0.26},
        {"XS", 0.09}, {"pCOD", 0.14}, {"BOD", 0.15}, {"SALK", 0},   {"Nothing", 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ToSI(c.quantity, StreamQuantityValue(v, c.quantity, f)), c.si, 1e-12) << c.quantity;
    // Into the front end's units.
    EXPECT_DOUBLE_EQ(FromSI("T", 288.15), 15);
    EXPECT_DOUBLE_EQ(FromSI("Q", 0.5), 0.5);  // the influent makes it 1800 m³/h
    EXPECT_DOUBLE_EQ(FromSI("SNH", 0.03), 30);
    // A missing value stays the missing value on its way out.
    EXPECT_EQ(ToSI("SNH", kMissingValue), kMissingValue);
    // The marker has to be recognised before the 273.15 offset is added, or it would come out as
    // an ordinary number.
    EXPECT_EQ(ToSI("T", kMissingValue), kMissingValue);
}

TEST(OpenMIItems, ValueSetsAndDimensions)
{
    IValueSet set;
    // Count gives the highest index held, not the number of values: -1 for an empty set, 0 for a
    // single value at index 0.
    EXPECT_EQ(set.Count(), -1);
    set.SetValues(0, 2.5);
    EXPECT_EQ(set.Count(), 0);
    // Setting past the end grows the set, and the skipped index 1 reads 0.
    set.SetValues(3, 7);
    EXPECT_EQ(set.Count(), 3);
    EXPECT_EQ(set.Values(3), 7);
    EXPECT_EQ(set.Values(1), 0);
    // A negative index is ignored, so the count stays at 3.
    set.SetValues(-1, 9);
    EXPECT_EQ(set.Count(), 3);
    CDimension d;
    d.SetAll(1, 2, 3, 4, 5, 6, 7, 8);
    EXPECT_EQ(d.Power(eCurrency), 8);
    // NUM_BASE_DIMENSIONS is not itself a dimension; asking for its power gives 0.
    EXPECT_EQ(d.Power(NUM_BASE_DIMENSIONS), 0);
    CQuantity q;
    q.SetDimension(d);
    EXPECT_EQ(q.Dimension.Power(eMass), 2);
}

// An influent record with every determinand an OpenMI quantity reads, all different.
InfluentRecord Influent()
{
    InfluentRecord r;
    r.Flow = 894.875f;
    r.Temperature = 15;
    // These values and the flow are exact in single precision, so records can be compared with ==.
    // None is 0: determinand 1 gets 8.75 and determinand 44 gets 320.5.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 26, 39, 40, 41, 42, 43, 44})
        r.Standard(n) = 1.5f + 7.25f * static_cast<float>(n);
    return r;
}

// The cast compiles only while FractionConstants is as large as kOpenMIFractionCount doubles, so a
// field added without raising the count stops the build here.
FractionConstants AllAt(double value)
{
    std::array<double, kOpenMIFractionCount> all;
    all.fill(value);
    return std::bit_cast<FractionConstants>(all);
}

// Listed in StreamQuantity's order, from Q at 0 to T at 28. The array's size is fixed, so an entry
// left out would become a null pointer, which the std::string built from it below cannot take.
constexpr std::array<const char*, kStreamQuantities> kInfluentQuantities = {
    "Q",   "COD", "SA",  "SS",  "SI",  "XS",  "XI",   "sCOD", "pCOD", "BOD", "sBOD", "pBOD", "TSS",  "VSS", "NVSS",
    "SNH", "SNO", "SNS", "SNI", "XNS", "XNI", "SPO4", "SPS",  "SPI",  "XPS", "XPI",  "SO2",  "SALK", "T"};

// There is no tolerance: a change in the last place of one determinand already counts as a
// difference.
bool SameRecord(const InfluentRecord& a, const InfluentRecord& b)
{
    return a.Flow == b.Flow && a.Temperature == b.Temperature && a.standard == b.standard;
}

TEST(OpenMIItems, AQuantitySetToWhatItReadsChangesNothingAndAnotherValueReadsBackAsSet)
{
    // At 0 and 1 one side of a split vanishes; 0.3 has no exact binary form, so rounding comes
    // into play too.
    for (double fraction : {0.0, 0.5, 1.0, 0.3}) {
        const FractionConstants f = AllAt(fraction);
        for (const char* q : kInfluentQuantities) {
            SCOPED_TRACE(std::string(q) + " at constants " + std::to_string(fraction));
            const InfluentRecord r = Influent();
            const double read = OpenMIQuantityValue(q, f, r);
            InfluentRecord same = r;
            std::vector<int> written;
            ASSERT_EQ(SetOpenMIQuantity(same, q, read, f, written), "");
            EXPECT_TRUE(SameRecord(same, r));
            // Half as much again reads back as set and moves only what the quantity is made of.
            if (read == 0)
                continue;
            // A quantity that reads 0 was skipped, since 1.5 x 0 would ask for no change.
            InfluentRecord changed = r;
            written.clear();
            ASSERT_EQ(SetOpenMIQuantity(changed, q, 1.5 * read, f, written), "");
            EXPECT_NEAR(OpenMIQuantityValue(q, f, changed), 1.5 * read, 1e-6 * read);
            for (int n = 1; n <= StandardCount; ++n) {
                // The setter reports the determinands it wrote; one that changed without being
                // reported fails here.
                if (std::find(written.begin(), written.end(), n) == written.end()) {
                    EXPECT_EQ(changed.Standard(n), r.Standard(n)) << "determinand " << n;
                }
            }
        }
    }
}

// Parts at 0 have no proportions of their own to scale, so the constants alone decide the split.
TEST(OpenMIItems, ACompositeOnPartsThatAreAll0TakesTheConstantsSplit)
{
    FractionConstants f;
    f.ss = 0.36, f.si = 0.04, f.xs = 0.56, f.xi = 0.04;  // the OMI creator's defaults
    f.sol_cod_to_bod = f.part_cod_to_bod = 0.68, f.sol_bod = 0.4;
    f.sol_xs = 0.5, f.sol_ss = 0.8;
    struct Case {
        const char* quantity;
        double value;
        std::vector<std::pair<int, double>> parts;
    };
    // COD 500 times 0.36, 0.04, 0.56 and 0.04 gives 180, 20, 280 and 20; the four fractions add up
    // to 1, so nothing is lost.
    const Case cases[] = {
        {"COD", 500, {{2, 180}, {3, 20}, {4, 280}, {5, 20}}},
        // BOD 200: 80 soluble BOD from 80 / 0.68 of S_S, 120 particulate from 120 / 0.68 of X_S.
        {"BOD", 200, {{2, 80 / 0.68}, {4, 120 / 0.68}}},
        // SS 90 of which 0.8 truly soluble: S_S + 0.5 X_S = 90 with S_S = 4 X_S.
        {"SS", 90, {{2, 80}, {4, 20}}},
        {"TSS", 200, {{6, 150}, {7, 50}}},
    };
    for (const Case& c : cases) {
        InfluentRecord r;
        std::vector<int> written;
        ASSERT_EQ(SetOpenMIQuantity(r, c.quantity, c.value, f, written), "") << c.quantity;
        for (const auto& [n, expected] : c.parts)
            EXPECT_NEAR(r.Standard(n), expected, 1e-5 * expected) << c.quantity << " determinand " << n;
        EXPECT_NEAR(OpenMIQuantityValue(c.quantity, f, r), c.value, 1e-5 * c.value) << c.quantity;
    }
}

// The record must be untouched after a refusal, so the setter has to know that every part can be
// stored before it stores the first.
TEST(OpenMIItems, AValueTheConstantsCannotSplitIsRefusedWithTheReasonAndNothingSet)
{
    FractionConstants noBod = AllAt(0.5);
    noBod.sol_cod_to_bod = noBod.part_cod_to_bod = 0;
    FractionConstants allSoluble = AllAt(0);
    allSoluble.sol_xs = 1;
    FractionConstants tiny = AllAt(0);
    // 100 / 1e-37 is 1e39, above the largest float of about 3.4e38: the split can be worked out in
    // double but not stored.
    tiny.sol_cod_to_bod = 1e-37;
    struct Case {
        const char* quantity;
        // A reference may be held here because brace initialisation of an aggregate extends the
        // life of the AllAt(0) temporary to that of cases; giving Case a constructor would leave
        // it dangling.
        const FractionConstants& f;
        bool emptyParts;
        double value;
        const char* why;
    };
    const Case cases[] = {
        {"BOD", noBod, false, 180, "no COD gives BOD"},
        {"sBOD", noBod, false, 100, "sol_cod_to_bod at 0"},
        {"pBOD", noBod, false, 100, "part_cod_to_bod at 0"},
        {"XS", allSoluble, false, 50, "sol_xs at 1"},
        {"COD", AllAt(0), true, 500, "COD fractions ss, si, xs and xi"},
        {"sBOD", tiny, false, 100, "beyond single precision"},
    };
    for (const Case& c : cases) {
        // COD needs the empty record to be refused: on the filled one, the round-trip test sets it
        // at constants of 0 without complaint.
        InfluentRecord r = c.emptyParts ? InfluentRecord{} : Influent();
        const InfluentRecord before = r;
        std::vector<int> written;
        const std::string why = SetOpenMIQuantity(r, c.quantity, c.value, c.f, written);
        EXPECT_NE(why.find(c.why), std::string::npos) << c.quantity << ": " << why;
        EXPECT_TRUE(SameRecord(r, before)) << c.quantity;
        EXPECT_TRUE(written.empty()) << c.quantity;
        // What such a quantity reads, 0, it takes back.
        if (OpenMIQuantityValue(c.quantity, c.f, before) == 0) {
            // Zero is accepted even where no other value can be split. The tiny row does not get
            // here, as its sBOD reads slightly above 0.
            EXPECT_EQ(SetOpenMIQuantity(r, c.quantity, 0, c.f, written), "") << c.quantity;
        }
    }
}

TEST(OpenMIItems, ConstantsOutsideTheirRangeAreRefusedByName)
{
    EXPECT_EQ(OpenMIFractionsRefusal(AllAt(0)), "");
    EXPECT_EQ(OpenMIFractionsRefusal(AllAt(1)), "");
    struct Case {
        std::size_t field;
        double value;
        const char* named;
    };
    // The field numbers are places in FractionConstants seen as an array of doubles. 1.0000001
    // needs eight significant digits in the message, as six would print 1. NaN compares false with
    // both bounds, so the check must not rely on finding it below 0 or above 1.
    const Case cases[] = {{0, -1, "ss is -1"},
                          {11, 1.0000001, "sol_xs is 1.0000001"},
                          {21, 1e30, "sol_cod_to_bod is 1e+30"},
                          {22, std::nan(""), "part_cod_to_bod is nan"}};
    for (const Case& c : cases) {
        // The other constants stay at 0, which is within range, so the refusal can come only from
        // the field under test.
        std::array<double, kOpenMIFractionCount> all{};
        all[c.field] = c.value;
        const std::string why = OpenMIFractionsRefusal(std::bit_cast<FractionConstants>(all));
        EXPECT_NE(why.find(c.named), std::string::npos) << why;
        EXPECT_NE(why.find("from 0 to 1"), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace velda::frontend::openmi
