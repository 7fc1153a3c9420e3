#include "works/connection_binding.h"
#include "works/process_types.h"
#include "works/table_values.h"

#include "frontend/shell/temp_folder.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace velda::frontend {
namespace {

std::filesystem::path DataFolder() { return VELDA_TEST_DATA_FOLDER; }

// A dialog database holding the catalogue as the program ships it.
class ShippedCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.exec(testing::ReadFile(DataFolder() / "dialogs" / "process_types.sql"));
        catalogue.LoadProcessTypes(db);
    }
    SQLite::Database db{":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE};
    ProcessTypeCatalogue catalogue;
};

TEST_F(ShippedCatalogueTest, TypesAreInCodeOrderWithTheirConnectorsAndPictures)
{
    ASSERT_GT(catalogue.count(), 90);
    for (int i = 2; i <= catalogue.count(); ++i)
        EXPECT_LT(catalogue[i - 1].typeCode, catalogue[i].typeCode);

    const int tank = catalogue.FindProcessTypeIndex(500);
    ASSERT_GT(tank, 0);
    EXPECT_EQ(catalogue[tank].name, "Activated sludge tank");
    EXPECT_TRUE(catalogue[tank].HasInlet(2));
    EXPECT_FALSE(catalogue[tank].HasInlet(3));
    EXPECT_TRUE(catalogue[tank].available);
    EXPECT_EQ(catalogue.FindProcessTypeIndex(12345), -1);

    const ProcessTypeInfo& gasHolder = catalogue[catalogue.FindProcessTypeIndex(880)];
    EXPECT_EQ(gasHolder.typeIn[0], 1);
    EXPECT_EQ(gasHolder.typeOut[2], 1);
    const ProcessTypeInfo& rain = catalogue[catalogue.FindProcessTypeIndex(10)];
    EXPECT_EQ(rain.typeOut[0], 2);

    // A mixer's second palette entry makes a unit of model 2, which the engine runs as
    // the gas mixer: its connectors take gas, the first entry's liquid.
    constexpr std::int16_t liquid = 0, gas = 1;
    for (const auto& [code, kind] :
         {std::pair<std::int16_t, std::int16_t>{10400, liquid}, {10450, gas}, {10500, liquid}, {10550, gas}}) {
        const ProcessTypeInfo& mixer = catalogue[catalogue.FindProcessTypeIndex(code)];
        for (int k = 1; k <= 3; ++k) {
            if (mixer.HasInlet(k))
                EXPECT_EQ(mixer.typeIn[static_cast<std::size_t>(k - 1)], kind) << code << " inlet " << k;
            if (mixer.HasOutlet(k))
                EXPECT_EQ(mixer.typeOut[static_cast<std::size_t>(k - 1)], kind) << code << " outlet " << k;
        }
    }

    // Every group has its pictures in both styles.
    struct Case {
        std::int16_t type;
        int pictures;
    };
    for (const Case c : {Case{0, 8}, Case{60, 8}, Case{10000, 8}, Case{10800, 8}, Case{10600, 12}, Case{2750, 4},
                         Case{10700, 4}, Case{500, 2}, Case{1000, 2}})
        EXPECT_EQ(catalogue[catalogue.FindProcessTypeIndex(c.type)].pictureCount, c.pictures) << c.type;
}

TEST_F(ShippedCatalogueTest, ConnectorsAgreeWithTheBindingTableAndEveryPictureIsDrawn)
{
    for (int i = 1; i <= catalogue.count(); ++i) {
        const ProcessTypeInfo& type = catalogue[i];
        if (const LinkArgumentLayout* layout = LinkArgumentsOf(type.typeCode)) {
            for (int k = 1; k <= 3; ++k) {
                const bool boundIn = !LinkArgumentsFor(*layout, k, 1).empty();
                const bool boundOut = !LinkArgumentsFor(*layout, k + 3, 1).empty();
                EXPECT_EQ(type.HasInlet(k), boundIn) << type.typeCode << " inlet " << k;
                EXPECT_EQ(type.HasOutlet(k), boundOut) << type.typeCode << " outlet " << k;
            }
        }
        for (bool classic : {true, false}) {
            std::int16_t p = FirstPictureNumber(type.typeCode, classic);
            const int resource = PictureResource(type.typeCode, PictureResourceOffset(type.typeCode, classic));
            EXPECT_LE(p, type.pictureCount) << type.typeCode;
            EXPECT_TRUE(std::filesystem::exists(SymbolPictureFile(DataFolder() / "symbols", resource))) << resource;
            // Turning walks through pictures that are all drawn.
            for (int turn = 0; turn < 4 && PictureGroupOf(type.typeCode) != PictureGroup::Other; ++turn) {
                p = NextPictureNumber(type.typeCode, p, classic);
                bool stays = classic;
                const int turned = PictureResource(type.typeCode, StoredPictureOffset(type.typeCode, p, stays));
                EXPECT_EQ(stays, classic) << type.typeCode << " picture " << p;
                EXPECT_TRUE(std::filesystem::exists(SymbolPictureFile(DataFolder() / "symbols", turned))) << turned;
            }
        }
    }
    // Every type that binds links has a catalogue entry.
    for (std::int16_t code : {0, 20, 860, 2200, 4600, 5300, 10425, 11100})
        EXPECT_GT(catalogue.FindProcessTypeIndex(code), 0) << code;
}

TEST_F(ShippedCatalogueTest, TheCatchmentsRainfallPortBindsItsRainfallLink)
{
    // The catchment's links are (dry weather flow, rainfall, runoff); its drawn rainfall port is inlet 1.
    const ProcessTypeInfo& catchment = catalogue[catalogue.FindProcessTypeIndex(50)];
    ASSERT_EQ(catchment.nameIn[0], "Rainfall");
    ASSERT_EQ(catchment.nameIn[1], "Dry weather flow");
    const LinkArgumentLayout* layout = LinkArgumentsOf(50);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(LinkArgumentsFor(*layout, 1, 7), (std::vector<std::int16_t>{-1, 7, -1}));
    EXPECT_EQ(LinkArgumentsFor(*layout, 2, 8), (std::vector<std::int16_t>{8, -1, -1}));
    EXPECT_EQ(LinkArgumentsFor(*layout, 4, 9), (std::vector<std::int16_t>{-1, -1, 9}));
}

TEST_F(ShippedCatalogueTest, EveryPictureNumberIsDrawnFromItsOwnPictureAndTurnsWithinWhatExists)
{
    const std::filesystem::path symbols = DataFolder() / "symbols";
    for (int i = 1; i <= catalogue.count(); ++i) {
        const ProcessTypeInfo& type = catalogue[i];
        std::vector<int> resources;
        for (std::int16_t p = 1; p <= type.pictureCount; ++p) {
            // The picture drawn for number p is the p-th file of the type, as generated.
            const int resource = PictureResource(type.typeCode, PictureOffsetOf(type.typeCode, p));
            EXPECT_TRUE(std::filesystem::exists(SymbolPictureFile(symbols, resource))) << resource;
            EXPECT_TRUE(std::find(resources.begin(), resources.end(), resource) == resources.end()) << resource;
            resources.push_back(resource);
            // Turning never leaves the pictures of p's own style that the catalogue holds.
            const std::int16_t turned = TurnedPictureNumber(type.typeCode, p, type.pictureCount);
            EXPECT_GE(turned, 1);
            EXPECT_LE(turned, type.pictureCount) << type.typeCode << " " << p;
            EXPECT_EQ(IsClassicPicture(type.typeCode, turned), IsClassicPicture(type.typeCode, p));
        }
    }
    // A type of one picture per style keeps it; a catalogue with fewer pictures
    // than the style's turns cycles over those it has.
    EXPECT_EQ(TurnedPictureNumber(500, 2, 2), 2);
    EXPECT_EQ(TurnedPictureNumber(500, 1, 2), 1);
    EXPECT_EQ(TurnedPictureNumber(10000, 6, 6), 5);
    EXPECT_EQ(TurnedPictureNumber(10000, 5, 6), 6);
    EXPECT_EQ(TurnedPictureNumber(10000, 5, 4), 5);  // none of the new style held: unchanged
    EXPECT_EQ(TurnedPictureNumber(10600, 8, 12), 1);
}

TEST_F(ShippedCatalogueTest, ConnectionPointsComeBackAfterZoomingOutAndIn)
{
    const ProcessTypeInfo& tank = catalogue[catalogue.FindProcessTypeIndex(500)];
    const ProcessPictureInfo before = tank.pictures[1];
    for (int i = 0; i < 7; ++i)
        catalogue.RescaleConnectionPoints(0.8f);
    EXPECT_NE(tank.pictures[1].yIn[0], before.yIn[0]);
    for (int i = 0; i < 7; ++i)
        catalogue.RescaleConnectionPoints(1.25);
    EXPECT_EQ(catalogue.scale(), 1.0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(tank.pictures[1].yIn[k], before.yIn[k]);
        EXPECT_EQ(tank.pictures[1].xOut[k], before.xOut[k]);
        EXPECT_EQ(tank.pictures[1].yOut[k], before.yOut[k]);
    }
    // An offset of 3 at zoom 0.8 is 2 (2.4), and 3 again at zoom 1.
    ProcessTypeCatalogue small;
    ProcessTypeInfo t;
    t.typeCode = 1;
    t.pictureCount = 1;
    t.pictures[0].xIn[0] = 3;
    small.SetTypes({t});
    small.RescaleConnectionPoints(0.8f);
    EXPECT_EQ(small[1].pictures[0].xIn[0], 2);
    small.RescaleConnectionPoints(1.25);
    EXPECT_EQ(small[1].pictures[0].xIn[0], 3);
}

TEST(ProcessTypeCatalogueTest, AtMostSixteenPicturesOfATypeAreKept)
{
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(testing::ReadFile(DataFolder() / "dialogs" / "process_types.sql"));
    db.exec("DELETE FROM ProcessPicture WHERE ProcessTypeID = 500");
    for (int n = 1; n <= 20; ++n)
        db.exec("INSERT INTO ProcessPicture VALUES (" + std::to_string(90000 + n) + ", 500, " + std::to_string(n) +
                ", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    ProcessTypeCatalogue catalogue;
    catalogue.LoadProcessTypes(db);
    const ProcessTypeInfo& tank = catalogue[catalogue.FindProcessTypeIndex(500)];
    EXPECT_EQ(tank.pictureCount, 16);
    EXPECT_EQ(tank.pictures[15].xIn[0], 16);
}

TEST(ProcessTypeCatalogueTest, ValuesOutsideTheirColumnTypeAreRefusedNamingTableRowAndColumn)
{
    struct Case {
        const char* update;
        const char* named;
    };
    for (const Case& c :
         {Case{"UPDATE ProcessType SET TypeOut1 = 70000 WHERE ID = 0",
               "in table ProcessType, row 1, column TypeOut1 is outside the range of a 16-bit integer"},
          Case{"UPDATE ProcessPicture SET YIn1 = -40000 WHERE ProcessTypeID = 500",
               "in table ProcessPicture, row 1, column YIn1 is outside the range of a 16-bit integer"}}) {
        SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(testing::ReadFile(DataFolder() / "dialogs" / "process_types.sql"));
        db.exec(c.update);
        ProcessTypeCatalogue catalogue;
        try {
            catalogue.LoadProcessTypes(db);
            ADD_FAILURE() << c.update << " was read";
        } catch (const ColumnOutOfRange& e) {
            EXPECT_NE(e.description().find(c.named), std::string::npos) << e.description();
            EXPECT_NE(e.description().find("the process types are not loaded"), std::string::npos);
        }
    }
}

TEST(PictureNumberingTest, NewProcessesAndStoredPicturesMapToTheirResources)
{
    // An activated-sludge tank: picture 2 from resource 504 (bitmap) in the new
    // style, picture 1 from resource 502 with classic symbols.
    EXPECT_EQ(FirstPictureNumber(500, false), 2);
    EXPECT_EQ(PictureResource(500, PictureResourceOffset(500, false)), 504);
    EXPECT_EQ(PictureResourceFormat(500, false), PictureFormat::Bitmap);
    EXPECT_EQ(FirstPictureNumber(500, true), 1);
    EXPECT_EQ(PictureResource(500, PictureResourceOffset(500, true)), 502);

    // An influent turns through pictures 5 to 8, drawn from resources 30002 to 30005.
    EXPECT_EQ(FirstPictureNumber(0, false), 5);
    EXPECT_EQ(PictureResourceOffset(0, false), 30002);
    std::vector<int> numbers;
    std::vector<int> resources;
    for (std::int16_t p = 5, i = 0; i < 5; ++i, p = NextPictureNumber(0, p, false)) {
        numbers.push_back(p);
        resources.push_back(PictureNumberOffset(0, p, false));
    }
    EXPECT_EQ(numbers, (std::vector<int>{5, 6, 7, 8, 5}));
    EXPECT_EQ(resources, (std::vector<int>{30002, 30003, 30004, 30005, 30002}));

    struct Turn {
        std::int16_t type;
        bool classic;
        std::int16_t from;
        std::int16_t to;
    };
    for (const Turn t : {Turn{2750, true, 1, 2}, Turn{2750, true, 2, 1}, Turn{10700, false, 3, 4},
                         Turn{10700, false, 4, 3}, Turn{10600, true, 8, 1}, Turn{10600, true, 4, 5},
                         Turn{10650, false, 12, 9}, Turn{10000, true, 4, 1}, Turn{10000, false, 8, 5}})
        EXPECT_EQ(NextPictureNumber(t.type, t.from, t.classic), t.to) << t.type << " " << t.from;

    EXPECT_EQ(FirstPictureNumber(10600, false), 9);
    EXPECT_EQ(PictureResourceOffset(10600, false), 10);
    EXPECT_EQ(FirstPictureNumber(2750, false), 3);
    EXPECT_EQ(PictureResourceOffset(2750, false), 4);
    EXPECT_EQ(PictureResourceOffset(10425, false), 6);

    EXPECT_EQ(PictureResourceFormat(5000, false), PictureFormat::Icon);
    EXPECT_EQ(PictureResourceFormat(10000, true), PictureFormat::Icon);
    EXPECT_EQ(PictureResourceFormat(10000, false), PictureFormat::Bitmap);
    EXPECT_EQ(PictureResourceFormat(6250, true), PictureFormat::Bitmap);
}

TEST(PictureNumberingTest, AStoredPictureOfTheOtherStyleSwitchesTheOption)
{
    struct Case {
        std::int16_t type;
        std::int16_t picture;
        bool classicBefore;
        bool classicAfter;
        int resource;
    };
    for (const Case c :
         {Case{500, 1, false, true, 502}, Case{500, 2, true, false, 504}, Case{500, 2, false, false, 504},
          Case{500, 3, true, true, 504},  // fits neither style: nothing switches
          Case{2750, 4, false, false, 2755}, Case{2750, 2, false, true, 2753}, Case{0, 7, true, false, 30004},
          Case{0, 3, false, true, 4}, Case{10600, 8, false, true, 10609}, Case{10600, 9, true, false, 10610},
          Case{10000, 6, false, false, 10007}}) {
        bool classic = c.classicBefore;
        const int resource = PictureResource(c.type, StoredPictureOffset(c.type, c.picture, classic));
        EXPECT_EQ(classic, c.classicAfter) << c.type << " picture " << c.picture;
        EXPECT_EQ(resource, c.resource) << c.type << " picture " << c.picture;
    }
}

// A picture in the other style: the same turn, counted from each style's first
// picture, cycling where that style has fewer (the overflow's eight classic
// pictures over its four modern ones).
TEST(PictureNumberingTest, APictureOfTheOtherStyleTakesItsCounterpart)
{
    struct Case {
        std::int16_t type, picture;
        bool classic;
        std::int16_t shown;
    };
    for (const Case c : {Case{500, 1, false, 2}, Case{500, 2, true, 1}, Case{500, 1, true, 1}, Case{0, 4, false, 8},
                         Case{0, 6, true, 2}, Case{2750, 2, false, 4}, Case{2750, 3, true, 1},
                         Case{10600, 6, false, 10}, Case{10600, 12, true, 4}, Case{10000, 5, false, 5}}) {
        EXPECT_EQ(PictureInStyle(c.type, c.picture, c.classic), c.shown) << c.type << " picture " << c.picture;
        EXPECT_EQ(IsClassicPicture(c.type, c.shown), c.classic) << c.type << " picture " << c.picture;
    }
}

}  // namespace
}  // namespace velda::frontend
