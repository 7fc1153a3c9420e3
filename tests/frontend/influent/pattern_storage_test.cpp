// The pattern tables of a works database made from the shipped template: the
// defaults, what is stored reads back value for value (industrial and
// digestion values included), a read keeps nothing of the pattern before,
// free IDs, Save As, and stores and deletes that fail leave the tables alone.

#include "pattern_fixture.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

using PatternStorageTest = PatternFixture;

// These are the values kept in the Type column, as the count on Type = 3 further down relies on.
constexpr std::int16_t Constant = 1, Diurnal = 2, Sinusoidal = 3;

// A pattern of the type whose every value differs.
InfluentPatternRecord Distinct(std::int16_t id, const std::string& name, std::int16_t type)
{
    InfluentPatternRecord r;
    r.ID = id;
    r.Name = name;
    r.Type = type;
    // Neighbouring slots differ, so a column read into the slot beside its own is noticed. Slot 2,
    // for example, gets Mean 12.5, Hourly[1] 0.512 and Coefficient[0] 3.25.
    for (int i = 0; i < PatternValues; ++i) {
        r.Mean[static_cast<std::size_t>(i)] = 10.5f + static_cast<float>(i);
        for (std::size_t h = 0; h < 24; ++h)
            r.Hourly[h][static_cast<std::size_t>(i)] =
                0.5f + 0.01f * static_cast<float>(h) + 0.001f * static_cast<float>(i);
        for (std::size_t k = 0; k < 3; ++k)
            r.Coefficient[k][static_cast<std::size_t>(i)] = 1.25f * static_cast<float>(k + 1) + static_cast<float>(i);
    }
    return r;
}

TEST_F(PatternStorageTest, DefaultsByInputKind)
{
    pattern->SetDefaultPattern(Sinusoidal, 0);
    // A reference, so the checks below see the record as each later SetDefaultPattern leaves it.
    const InfluentPatternRecord& p = pattern->Current();
    EXPECT_EQ(p.ID, -1);
    EXPECT_EQ(p.Name, "Default");
    EXPECT_EQ(p.Mean[0], 100);
    EXPECT_EQ(p.Mean[4], 150);    // SolBOD
    EXPECT_EQ(p.Mean[20], 0.1f);  // VAuto
    EXPECT_EQ(p.Mean[28], 8);     // Alkalinity
    EXPECT_EQ(p.Coefficient[1][5], 50);
    // This factor multiplies the time in hours inside the sine, so the flow repeats after about
    // 23.97 hours.
    EXPECT_EQ(p.Coefficient[2][0], 0.26216054f);
    EXPECT_EQ(p.Coefficient[2][1], 0.00071824808f);

    pattern->SetDefaultPattern(Constant, 3);
    // Input kind 3 has its own small set of defaults: slot 4, which was 150 for kind 0, is 0 here.
    EXPECT_EQ(p.Mean[0], 10);
    EXPECT_EQ(p.Mean[2], 7);
    EXPECT_EQ(p.Mean[3], 0) << "the UCWI of a rainfall default";
    EXPECT_EQ(p.Mean[28], 8);
    EXPECT_EQ(p.Mean[4], 0);

    pattern->Current().Mean[2] = 3;  // whatever the pattern before held in the pressure slot
    // Slot 60 has no default for this kind, so a 9 that survived would show that the old record
    // was not cleared.
    pattern->Current().Mean[60] = 9;
    pattern->SetDefaultPattern(Diurnal, 40);
    // For kind 40 slot 2 holds a pressure, where the liquid defaults have the pH. Slots 3 and 4
    // hold shares that add up to 1.
    EXPECT_EQ(p.Mean[2], DefaultGasPressure);
    EXPECT_EQ(p.Mean[3], 0.79f);
    EXPECT_EQ(p.Mean[4], 0.21f);
    EXPECT_EQ(p.Mean[60], 0) << "a default keeps nothing of the pattern before";
    // A factor of 1 leaves the mean as it is, so a default diurnal pattern starts out flat.
    EXPECT_EQ(p.Hourly[23][92], 1);
}

TEST_F(PatternStorageTest, StoredPatternsReadBackValueForValueAndNothingCarriesOver)
{
    // The type doubles as the ID, which gives three rows with IDs 1 to 3 and one pattern of each
    // type.
    for (std::int16_t type : {Constant, Diurnal, Sinusoidal}) {
        pattern->Current() = Distinct(type, "p" + std::to_string(type), type);
        ASSERT_TRUE(pattern->WritePattern());
    }
    // A second works of the database sees the same patterns.
    PATTERN other(Ports());
    EXPECT_EQ(other.PatternsOfType(Diurnal).size(), 1u);
    EXPECT_EQ(other.PatternsOfType(Diurnal)[0].Name, "p2");
    for (std::int16_t type : {Constant, Diurnal, Sinusoidal}) {
        other.Current() = Distinct(99, "junk", 1);
        // Distinct gives the same means whatever the ID, so the junk record would match the
        // expected one. Overwriting the means with 123 exposes a slot that the read leaves out.
        for (auto& v : other.Current().Mean)
            v = 123;
        ASSERT_EQ(other.ReadPattern(type), 0);
        const InfluentPatternRecord want = Distinct(type, "p" + std::to_string(type), type);
        const InfluentPatternRecord& got = other.Current();
        EXPECT_EQ(got.Name, want.Name);
        EXPECT_EQ(got.Type, type);
        EXPECT_EQ(got.Mean, want.Mean) << type;
        // The factors are compared for diurnal patterns and the coefficients for sinusoidal ones,
        // since a pattern stores just the rows its type uses.
        if (type == Diurnal) {
            EXPECT_EQ(got.Hourly, want.Hourly);
        }
        if (type == Sinusoidal) {
            EXPECT_EQ(got.Coefficient, want.Coefficient);
        }
    }
    // Stored as diurnal over the sinusoidal one: its coefficient rows go.
    pattern->Current() = Distinct(3, "p3", Diurnal);
    // ID 3 already exists, so this store replaces a pattern and must also clear the rows of its
    // former type.
    ASSERT_TRUE(pattern->WritePattern());
    EXPECT_EQ(Count("SELECT count(*) FROM InfluentPatternSinusoidal WHERE InfluentID = 3"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM InfluentPatternDiurnal WHERE InfluentID = 3"), 24);

    // A pattern without its own industrial values reads them as 0.
    db->exec("UPDATE InfluentPattern SET Ind1 = NULL, ADM26 = NULL WHERE ID = 1");
    ASSERT_EQ(pattern->ReadPattern(1), 0);
    // Slot 47 is read from Ind1 and slot 92 from ADM26.
    EXPECT_EQ(pattern->Current().Mean[47], 0);
    EXPECT_EQ(pattern->Current().Mean[92], 0);
    // The neighbour keeps its 10.5 + 48 = 58.5, so a NULL here empties its own slot and not the
    // whole group.
    EXPECT_EQ(pattern->Current().Mean[48], Distinct(1, "", 1).Mean[48]);
}

TEST_F(PatternStorageTest, DefaultFrequencyKeepsItsSinglePrecisionValue)
{
    pattern->SetDefaultPattern(Sinusoidal, 0);
    pattern->Current().ID = 1;
    ASSERT_TRUE(pattern->WritePattern());
    // Clearing the row first makes sure that the value checked next was read from the database.
    pattern->Current().Coefficient[2].fill(0);
    ASSERT_EQ(pattern->ReadPattern(1), 0);
    // Exact equality is meant: the value must survive the trip through the column without losing a
    // bit of its single precision.
    EXPECT_EQ(pattern->Current().Coefficient[2][0], 0.26216054f);
    // 0.2617994 is 2 * pi / 24. The default is close to it but must not be replaced by it.
    EXPECT_NE(pattern->Current().Coefficient[2][0], 0.2617994f);
}

TEST_F(PatternStorageTest, BrokenRowsDoNotRead)
{
    pattern->Current() = Distinct(1, "d", Diurnal);
    ASSERT_TRUE(pattern->WritePattern());
    db->exec("DELETE FROM InfluentPatternDiurnal WHERE InfluentID = 1 AND Hours = 17");
    // A diurnal pattern needs its 24 rows. With one missing the read gives an error code and does
    // not fill the gap.
    EXPECT_EQ(pattern->ReadPattern(1), 32280) << "23 hourly rows";
    EXPECT_EQ(pattern->ReadPattern(7), 32280) << "no such pattern";

    pattern->Current() = Distinct(2, "old", Constant);
    ASSERT_TRUE(pattern->WritePattern());
    // Unlike the gap in the hours, these NULLs are accepted: a missing pH reads as the neutral 7.
    db->exec("UPDATE InfluentPattern SET pH = NULL, MeOH = NULL, sorgndpo4 = NULL WHERE ID = 2");
    ASSERT_EQ(pattern->ReadPattern(2), 0);
    EXPECT_EQ(pattern->Current().Mean[2], 7);
    // Two columns were set to NULL, yet slots 26 to 46 read 0 together, although their stored
    // means were not zero. A NULL here therefore empties a run of slots and not just its own.
    for (int p = 26; p <= 46; ++p)
        EXPECT_EQ(pattern->Current().Mean[static_cast<std::size_t>(p)], 0) << p;
    // Slot 25 lies just below that run and keeps its 35.5.
    EXPECT_EQ(pattern->Current().Mean[25], Distinct(2, "", 1).Mean[25]);
    db->exec("UPDATE InfluentPattern SET VFA = NULL WHERE ID = 2");
    // VFA has no such fallback, so a NULL in it makes the whole pattern unreadable.
    EXPECT_EQ(pattern->ReadPattern(2), 32280);
}

TEST_F(PatternStorageTest, FreeIdsAndSaveAs)
{
    EXPECT_EQ(pattern->NextFreePatternId(), 1);
    // IDs 1, 2 and 4 leave a gap, and the lowest free number, 3, is wanted rather than 5.
    for (std::int16_t id : {1, 2, 4}) {
        pattern->Current() = Distinct(id, "x", Constant);
        ASSERT_TRUE(pattern->WritePattern());
    }
    EXPECT_EQ(pattern->NextFreePatternId(), 3);

    pattern->Current() = Distinct(1, "x", Constant);
    // No name is queued, which acts as a cancelled question: the record must keep ID 1.
    EXPECT_FALSE(pattern->SavePatternAs()) << "no name given";
    EXPECT_EQ(pattern->Current().ID, 1);
    ASSERT_EQ(ui.inputRequests.size(), 1u);
    // The suggested name carries the free ID that the copy would get.
    EXPECT_EQ(ui.inputRequests[0].defaultAnswer, "Influent pattern 3");
    EXPECT_EQ(ui.inputRequests[0].prompt, "Please enter a name for the influent pattern");

    ui.inputAnswers.push_back("Copy");
    ASSERT_TRUE(pattern->SavePatternAs());
    EXPECT_EQ(pattern->Current().ID, 3);
    EXPECT_EQ(Count("SELECT count(*) FROM InfluentPattern WHERE ID = 3 AND Name = 'Copy'"), 1);
    // Save As adds a row, so the pattern it was copied from must still be there under its own ID
    // and name.
    EXPECT_EQ(Count("SELECT count(*) FROM InfluentPattern WHERE ID = 1 AND Name = 'x'"), 1);

    db->exec("DELETE FROM InfluentPattern WHERE ID = 1");
    // The number is worked out from the table at the time of the call, so a row removed directly
    // frees its ID at once.
    EXPECT_EQ(pattern->NextFreePatternId(), 1);
}

TEST_F(PatternStorageTest, StoresAndDeletesThatFailLeaveTheTablesAndSaySo)
{
    pattern->Current() = Distinct(1, "kept", Sinusoidal);
    ASSERT_TRUE(pattern->WritePattern());
    // The store fails after the pattern's row and some hourly rows went in.
    db->exec("CREATE TRIGGER fail AFTER INSERT ON InfluentPatternDiurnal WHEN NEW.Hours = 12 "
             "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // The same ID with another type makes the store replace the old row and its coefficients
    // before it reaches the failing hour.
    pattern->Current() = Distinct(1, "changed", Diurnal);
    EXPECT_FALSE(pattern->WritePattern());
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].first, 32281);
    // The old name and type being back shows that the steps done before the failure were undone as
    // one transaction.
    EXPECT_EQ(Count("SELECT count(*) FROM InfluentPattern WHERE ID = 1 AND Name = 'kept' AND Type = 3"), 1);
    // A sinusoidal pattern has three coefficient rows, one for each k in Distinct.
    EXPECT_EQ(Count("SELECT count(*) FROM InfluentPatternSinusoidal WHERE InfluentID = 1"), 3);
    EXPECT_EQ(Count("SELECT count(*) FROM InfluentPatternDiurnal"), 0);

    ui.inputAnswers.push_back("new");
    // The trigger is still in place and the current pattern is diurnal, so the copy fails in the
    // same way.
    EXPECT_FALSE(pattern->SavePatternAs());
    EXPECT_EQ(pattern->Current().ID, 1) << "the record keeps the pattern it was";
    // Neither the new ID nor the typed name may stay in the record, or a later store would go to
    // the wrong pattern.
    EXPECT_EQ(pattern->Current().Name, "changed");
    EXPECT_EQ(Count("SELECT count(*) FROM InfluentPattern"), 1);

    // The stored pattern is still the sinusoidal one, so deleting it has to touch this table and
    // runs into the trigger.
    db->exec("CREATE TRIGGER nodelete BEFORE DELETE ON InfluentPatternSinusoidal "
             "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_FALSE(pattern->DeletePattern(1));
    EXPECT_EQ(rec.messages.back().first, 32282);
    // Checks that a pattern is not left without its row when the deletion of its coefficients
    // fails.
    EXPECT_EQ(Count("SELECT count(*) FROM InfluentPattern WHERE ID = 1"), 1);
}

}  // namespace
}  // namespace velda::frontend::testing
