// The catalogue of user-defined models and the reader of their definition
// files, against files written by the test.

#include "frontend/units/user/user_fixture.h"
#include "units/user/user_catalogue.h"
#include "units/user/user_definition.h"
#include "units/user/user_model_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend::user_model {
namespace {

using testing::TempFolder;
using testing::WriteFile;
using testing::WriteSite;

// The tests write a site folder holding User.dat and its definition files, then read it back at
// three levels: single lines, the catalogue, and one definition. Lines are normalised first, and
// KeyedValue then finds each key in the normalised text. Load reports trouble as a fault number
// and keeps the models read before it, whereas ReadDefinition throws UserModelFileError.
// CatalogueOf supplies the list for many of the catalogue tests, with names from "Model 1", codes
// from 101 and one definition file shared by all entries.
std::string CatalogueOf(int models)
{
    std::string text = "[USER_MODELS]\n; the site's models\n";
    for (int i = 1; i <= models; ++i)
        text += "NAME=\"Model " + std::to_string(i) + "\", CODE=" + std::to_string(100 + i) +
                ", FILE=\"models/aerobic.def\"\n";
    return text;
}

TEST(UserModelLines, NormalisingKeepsQuotedTextAndEachKeyGetsItsOwnValue)
{
    // Outside quotes the blanks go and letters become capitals, even the exponent of 1e2; inside
    // quotes the text stays as written.
    EXPECT_EQ(NormaliseLine(R"(name = "Air flow", min=0 ,Max = 1e2)"), R"(NAME="Air flow",MIN=0,MAX=1E2)");
    EXPECT_EQ(NormaliseLine(""), "");
    const std::string line = NormaliseLine(R"(NAME="a, b", MIN=-1, MAX=2.5, DEFAULT=1, SUM=10)");
    struct Case {
        const char* key;
        const char* value;
    };
    // A key that is absent, as STAGED is here, gives "0" and no error, so a caller can't tell it
    // from a key set to 0.
    for (const Case& c : {Case{"NAME=", "a, b"}, Case{"MIN=", "-1"}, Case{"MAX=", "2.5"}, Case{"DEFAULT=", "1"},
                          Case{"SUM=", "10"}, Case{"STAGED", "0"}})
        EXPECT_EQ(KeyedValue(line, c.key), c.value) << c.key;
    // a key inside a quoted value is not the key
    EXPECT_EQ(KeyedValue(NormaliseLine(R"(NAME="CODE=5", CODE=7)"), "CODE="), "7");
    // Comments are cut at the first semicolon even inside quotes, so a quoted name cannot hold
    // one.
    EXPECT_EQ(CutComment(R"(NAME="a;b", CODE=1)"), "NAME=\"a");
    EXPECT_FLOAT_EQ(RealOf("MAX=1E2", "MAX="), 100.0f);
    EXPECT_THROW(RealOf("MAX=ABC", "MAX="), UserModelFileError);
    // Halves round to the even neighbour, 2.5 to 2 and 3.5 to 4. A number beyond the 16-bit range,
    // such as 40000, gives no value.
    EXPECT_EQ(ParseInteger("2.5"), std::int16_t{2});
    EXPECT_EQ(ParseInteger("3.5"), std::int16_t{4});
    EXPECT_FALSE(ParseInteger("40000"));
}

TEST(UserModelCatalogue, FortyModelsLoadAndAFortyFirstEndsTheReadingWith12564)
{
    TempFolder site;
    WriteSite(site, CatalogueOf(41));
    UserModelCatalogue catalogue;
    const CatalogueReading reading = catalogue.Load(site.path());
    EXPECT_EQ(reading.fault, 12564);
    // The fault does not undo the load: the first 40 models stay usable.
    EXPECT_TRUE(catalogue.Loaded());
    ASSERT_EQ(catalogue.Count(), 40);
    EXPECT_EQ(catalogue.At(40).name, "Model 40");
    EXPECT_EQ(catalogue.NewModelItems()[1].NumberOfAllowableValues, 40);
    // The choices of the second item are numbered from 1, so model 40 is at 40 and not 39.
    EXPECT_EQ(catalogue.NewModelItems()[1].AllowableValues[40].text(), "Model 40");

    TempFolder forty;
    WriteSite(forty, CatalogueOf(40));
    UserModelCatalogue full;
    // Exactly 40 is the limit itself and raises no fault.
    EXPECT_EQ(full.Load(forty.path()).fault, 0);
    EXPECT_EQ(full.Count(), 40);
}

TEST(UserModelCatalogue, IllegalLinesAreSkippedAndABadCodeKeepsTheModelsBefore)
{
    TempFolder site;
    // B lacks CODE=, so its line is noted and passed over. D has a code that is no number, which
    // ends the reading, so E is not reached although its line is good; A and C remain.
    WriteSite(site, "NAME=\"A\", CODE=101, FILE=\"models/aerobic.def\"\n"
                    "NAME=\"B\", FILE=\"models/aerobic.def\"\n"
                    "name=\"C\", code=102, file=\"models/aerobic.def\"\n"
                    "NAME=\"D\", CODE=x, FILE=\"models/aerobic.def\"\n"
                    "NAME=\"E\", CODE=104, FILE=\"models/aerobic.def\"\n");
    UserModelCatalogue catalogue;
    const CatalogueReading reading = catalogue.Load(site.path());
    ASSERT_EQ(reading.illegalLines.size(), 1u);
    // The line is reported as normalised, without the blanks that stood after its commas.
    EXPECT_EQ(reading.illegalLines[0], "Illegal line found in 'User.dat'\nReading "
                                       "NAME=\"B\",FILE=\"models/aerobic.def\"");
    EXPECT_EQ(reading.fault, 12564);
    ASSERT_EQ(catalogue.Count(), 2);
    EXPECT_EQ(catalogue.At(2).name, "C");
    EXPECT_EQ(catalogue.At(2).code, 102);
}

TEST(UserModelCatalogue, AMissingFileOrDefinitionFile)
{
    TempFolder site;
    UserModelCatalogue catalogue;
    // No User.dat is no fault, as a site need not have user models.
    EXPECT_EQ(catalogue.Load(site.path()).fault, 0);
    EXPECT_FALSE(catalogue.Loaded());  // the next use looks again
    WriteSite(site, CatalogueOf(1));
    catalogue.Load(site.path());
    EXPECT_TRUE(catalogue.Loaded());
    EXPECT_EQ(catalogue.Count(), 1);

    TempFolder broken;
    WriteFile(broken / "User.dat", "NAME=A, CODE=1, FILE=missing.def\n");
    UserModelCatalogue none;
    EXPECT_EQ(none.Load(broken.path()).fault, 12564);
    EXPECT_EQ(none.Count(), 0);
    // Once User.dat has been found the catalogue counts as loaded, even if its fault left it with
    // no model.
    EXPECT_TRUE(none.Loaded());
}

TEST(UserModelCatalogue, ConnectionPointsNamesAndCodes)
{
    TempFolder site;
    WriteSite(site, "NAME=First, CODE=7, FILE=models/aerobic.def\n"
                    "NAME=\"Second one\", CODE=7, FILE=\"models/aerobic.def\"\n");
    UserModelCatalogue catalogue;
    catalogue.Load(site.path());
    ASSERT_EQ(catalogue.Count(), 2);
    const CatalogueEntry& e = catalogue.At(1);
    EXPECT_EQ(e.name, "FIRST");  // unquoted text is upper-cased by the normalising
    EXPECT_EQ(catalogue.At(2).name, "Second one");
    EXPECT_EQ(e.imageFile, "tank.png");
    // The image and the connection points come from the definition file, not from the line in
    // User.dat.
    EXPECT_EQ(e.inlets[0].name, "Feed");
    EXPECT_EQ(e.inlets[0].x, 5);
    EXPECT_EQ(e.inlets[0].y, 7);
    EXPECT_TRUE(e.inlets[0].Available());
    EXPECT_FALSE(e.inlets[2].Available());       // "None"
    EXPECT_FALSE(e.outlets[1].Available());      // "none"
    EXPECT_FALSE(e.outlets[2].Available());      // not among the seven lines: preset "none"
    // Codes need not be unique. The lookup by code stops at the first match, so the second model
    // can be told apart only by its position or name.
    EXPECT_EQ(catalogue.ModelName(7), "FIRST");  // the first of two with one code
    EXPECT_EQ(catalogue.ModelName(8), "");
    EXPECT_EQ(catalogue.PositionOfName("Second one"), 2);
}

TEST(UserModelCatalogue, ConnectionSectionReadsExactlySevenLines)
{
    TempFolder site;
    // Blank and comment lines count toward the seven: a blank, a comment, INLET1, INLET2 and three
    // more blanks use them up before OUTLET1.
    WriteSite(site, CatalogueOf(1),
              "[CONNECTIONS]\n\n; comment\nINLET1 Y=3\nINLET2 X=1, Y=2, "
              "NAME=\"P\"\n\n\n\nOUTLET1 X=9, NAME=late\n");
    UserModelCatalogue catalogue;
    EXPECT_EQ(catalogue.Load(site.path()).fault, 0);
    const CatalogueEntry& e = catalogue.At(1);
    EXPECT_EQ(e.inlets[0].x, 0);
    EXPECT_EQ(e.inlets[0].y, 3);
    // The missing name takes the "0" that KeyedValue gives for an absent key, not the preset
    // "none".
    EXPECT_EQ(e.inlets[0].name, "0");  // NAME= absent
    EXPECT_EQ(e.inlets[1].name, "P");
    EXPECT_EQ(e.outlets[0].name, "none");  // the eighth line is not read

    TempFolder shortSite;
    // The file ends after one line of the seven, which is a fault and not a short section.
    WriteSite(shortSite, CatalogueOf(1), "[CONNECTIONS]\nINLET1 X=1\n");
    UserModelCatalogue shortCatalogue;
    EXPECT_EQ(shortCatalogue.Load(shortSite.path()).fault, 12564);
}

TEST(UserModelCatalogue, ScalingAccumulatesItsRoundingHalfToEven)
{
    TempFolder site;
    WriteSite(site, CatalogueOf(1));
    UserModelCatalogue catalogue;
    catalogue.Load(site.path());
    catalogue.ScaleConnectionPoints(0.5f);
    EXPECT_EQ(catalogue.At(1).inlets[0].x, 2);  // 5 -> 2.5 -> 2
    EXPECT_EQ(catalogue.At(1).inlets[0].y, 4);  // 7 -> 3.5 -> 4
    // The second scaling works on the rounded points, 2 and 4, and so gives 4 and 8. Scaling by
    // the inverse does not bring back the 5 and 7 of the file.
    catalogue.ScaleConnectionPoints(2.0f);
    EXPECT_EQ(catalogue.At(1).inlets[0].x, 4);
    EXPECT_EQ(catalogue.At(1).inlets[0].y, 8);
}

TEST(UserModelDefinition, TheSectionsOfADefinitionFile)
{
    TempFolder site;
    WriteSite(site, CatalogueOf(1));
    const UserModelDefinition d = ReadDefinition(site / "models/aerobic.def");
    EXPECT_EQ(d.numberOfStages, 2);
    // The numbers of stages and recycles also take the first two places of the unit specification,
    // ahead of the file's own items.
    EXPECT_EQ(d.numberOfRecycles, 2);
    EXPECT_TRUE(d.recyclesAllowed);
    // STAGEDEFAULT before an item leaves a place without a prompt whose value 0
    // reaches the engine
    ASSERT_EQ(d.unitSpecCount, 4);
    EXPECT_EQ(d.unitSpecItems[0].Prompt, "Number of stages");
    EXPECT_EQ(d.unitSpecItems[2].Prompt, "");
    EXPECT_EQ(d.unitSpecItems[3].Prompt, "Volume (m3)");
    // In order: 2 stages, 2 recycles, the empty place left by STAGEDEFAULT, and the volume of 500.
    // Dropping the empty place would shift the volume for the engine.
    EXPECT_EQ(d.unitSpecValues, (std::vector<float>{2, 2, 0, 500}));
    EXPECT_EQ(d.unitSpecItems[3].Validate, 1);

    ASSERT_EQ(d.operationCount, 2);
    EXPECT_EQ(d.operationItems[0].Prompt, "Air flow");
    EXPECT_EQ(d.operationItems[0].ControlType, "EDITBOX_REAL");
    EXPECT_EQ(d.operationItems[0].DecimalPlaces, 3);
    EXPECT_TRUE(d.operationStaged[0]);
    EXPECT_FALSE(d.operationStaged[1]);
    EXPECT_FLOAT_EQ(d.operationSum[0], 10.0f);
    EXPECT_FLOAT_EQ(d.operationDefaults[1], 12.0f);
    EXPECT_EQ(d.operationItems[1].Validate, 0);  // no MAX above MIN: no range test

    EXPECT_EQ(d.stateCount, 3);
    // Defaults are kept in the order of the lines, one for each state.
    EXPECT_EQ(d.stateDefaults, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(d.kineticValues, (std::vector<float>{6}));
    EXPECT_EQ(d.switchingValues, (std::vector<float>{20}));
    EXPECT_EQ(d.stoichiometryCount, 2);
    EXPECT_FLOAT_EQ(d.stoichiometryValues[1], 0.08f);
    EXPECT_EQ(d.distributionCount, 1);
    EXPECT_TRUE(d.distributionSum[0]);
    EXPECT_EQ(d.derivedCount, 1);
    EXPECT_EQ(d.derivedItems[0].Prompt, "OUR");
    ASSERT_EQ(d.recycleItems.size(), 3u);
    EXPECT_EQ(d.recycleItems[2].Prompt, "Flow (m³/h)");
    // The unit system changes the prompt of the recycle flow, so a definition has to be read for
    // the units in use.
    EXPECT_EQ(ReadDefinition(site / "models/aerobic.def", true).recycleItems[2].Prompt, "Flow (MGD)");
}

TEST(UserModelDefinition, AbsentSectionsBracketsAndBadValues)
{
    TempFolder site;
    // Headings are found whatever their case. The bracket in "X[1]" is taken for the next heading,
    // which loses that line and NAME=B after it.
    WriteFile(site / "a.def", "[initial conditions]\nNAME=\"X[1]\", DEFAULT=4\nNAME=B\n[unit "
                              "specification]\n"
                              "NAME=V, DEFAULT=3\nSTAGEDEFAULT=4\n[RECYCLES]\nENABLED, "
                              "DEFAULT=3\nDEFAULT=1\n");
    const UserModelDefinition d = ReadDefinition(site / "a.def");
    EXPECT_EQ(d.stateCount, 0);  // a quoted "[" ends the section at its line
    EXPECT_EQ(d.operationCount, 0);
    // The item list of an absent section is not empty, so loops must go by the count, which is 0,
    // and not by the size.
    EXPECT_EQ(d.operationItems.size(), 1u);  // one empty item
    // STAGEDEFAULT placed last leaves no gap
    EXPECT_EQ(d.unitSpecCount, 3);
    // Stages 4, recycles 0 and V at 3, with no empty place between them.
    EXPECT_EQ(d.unitSpecValues, (std::vector<float>{4, 0, 3}));
    EXPECT_FALSE(d.recyclesAllowed);  // the last line decides
    EXPECT_EQ(d.numberOfRecycles, 0);

    WriteFile(site / "none.def", "nothing here\n");
    // A file with no headings is a valid definition: it gives the two fixed places, one stage and
    // no recycles.
    const UserModelDefinition empty = ReadDefinition(site / "none.def");
    EXPECT_EQ(empty.unitSpecCount, 2);
    EXPECT_EQ(empty.numberOfStages, 1);
    EXPECT_EQ(empty.unitSpecValues, (std::vector<float>{1, 0}));

    // A default that is not a number makes the whole reading throw; it is not replaced by 0.
    WriteFile(site / "bad.def", "[KINETICS CALIBRATION]\nNAME=K, DEFAULT=fast\n");
    EXPECT_THROW(ReadDefinition(site / "bad.def"), UserModelFileError);
    EXPECT_THROW(ReadDefinition(site / "missing.def"), UserModelFileError);

    // A section longer than any dialog can show is refused, not stored.
    std::string longest = "[OPERATION]\n", tooLong;
    // A thousand items is the most a section may hold, so this file must read and the same file
    // with one more line must not.
    for (int line = 1; line <= 1000; ++line)
        longest += "NAME=Value" + std::to_string(line) + ", MIN=0, MAX=1, DEFAULT=0\n";
    tooLong = longest + "NAME=One more, MIN=0, MAX=1, DEFAULT=0\n";
    WriteFile(site / "longest.def", longest);
    const UserModelDefinition long1000 = ReadDefinition(site / "longest.def");
    EXPECT_EQ(long1000.operationCount, 1000);
    // A line costs its item and its texts: an item without a choice list or rules holds no
    // tables for them.
    for (const DialogItem& item : long1000.operationItems)
        EXPECT_FALSE(item.AllowableValues.Taken() || item.EnableItems.Taken() || item.DisableItems.Taken())
            << item.Prompt;
    WriteFile(site / "too_long.def", tooLong);
    try {
        ReadDefinition(site / "too_long.def");
        // Reached only if nothing was thrown; without it an accepted section would let the test
        // pass.
        ADD_FAILURE() << "a section of 1001 items was read";
    } catch (const UserModelFileError& e) {
        // The message has to name the section, so that the writer of a long file can find it.
        EXPECT_NE(std::string(e.what()).find("[OPERATION] of the definition file"), std::string::npos) << e.what();
    }
}

// The definition fuzzer's well-formed seed reads whole, each of its nine sections in SI and
// US units as the fuzzer reads them: written with blanks between its keys, every section
// refused it (the reader ends a value at a comma), and the fuzzer never began from a
// definition that reads.
TEST(UserModelDefinition, TheDefinitionFuzzersSeedReadsWhole)
{
    const std::filesystem::path seed = VELDA_DEFINITION_FUZZ_SEED;
    for (const bool us : {false, true}) {
        // Each unit system starts from a fresh definition, into which the nine sections are then
        // read one after another. A failure names the section by its number.
        UserModelDefinition parsed;
        for (const Section section : {Section::Operation, Section::InitialConditions, Section::KineticsCalibration,
                                      Section::UnitSpecification, Section::Distribution, Section::Recycles,
                                      Section::SwitchingParameters, Section::Stoichiometry, Section::DerivedParameters})
            EXPECT_NO_THROW(ParseSection(seed, section, parsed, us)) << static_cast<int>(section);
    }
    const UserModelDefinition d = ReadDefinition(seed);
    ASSERT_EQ(d.operationCount, 2);
    EXPECT_EQ(d.operationItems[0].Prompt, "Flow (m3/h)");
    EXPECT_EQ(d.operationItems[0].UpperLimit, 1000);
    EXPECT_EQ(d.operationDefaults, (std::vector<float>{10, 50}));
    EXPECT_EQ(d.operationStaged, (std::vector<bool>{false, true}));
    EXPECT_EQ(d.operationSum[1], 100);
    EXPECT_EQ(d.stateDefaults, (std::vector<float>{1}));
    EXPECT_EQ(d.kineticValues, (std::vector<float>{4}));
    EXPECT_EQ(d.numberOfStages, 3);
    // Three stages, one recycle, the empty place of STAGEDEFAULT, then the seed's own item at 4.5.
    EXPECT_EQ(d.unitSpecValues, (std::vector<float>{3, 1, 0, 4.5f}));
    EXPECT_EQ(d.distributionDefaults, (std::vector<float>{0.5f}));
    EXPECT_TRUE(d.distributionSum[0]);
    EXPECT_TRUE(d.recyclesAllowed);
    EXPECT_EQ(d.numberOfRecycles, 1);
    EXPECT_EQ(d.switchingValues, (std::vector<float>{0.1f}));
    EXPECT_EQ(d.stoichiometryValues, (std::vector<float>{0.6f}));
    ASSERT_EQ(d.derivedCount, 1);
    EXPECT_EQ(d.derivedItems[0].Prompt, "D");
}

}  // namespace
}  // namespace velda::frontend::user_model
