/*
 * Checks which flowsheet units, and which stages of a unit, each study dialog offers in its lists.
 * The unit tests build one flowsheet and ask for the names once per kind of list, so that the
 * differences come from the list kind alone; the stage test passes single units. The expected
 * vectors also fix the order, which is that of the flowsheet and not of name or type.
 */
#include "units/framework/study_lists.h"

#include <gtest/gtest.h>

namespace velda::frontend::calibration {
namespace {

TEST(StudyLists, EachDialogOffersTheUnitsItCanVary)
{
    PositionList<FlowsheetProcess> processes;
    const std::pair<std::int16_t, const char*> units[] = {{1, "Influent"}, {500, "Tank"},    {1200, "Box"},
                                                          {1800, "Pipe"},  {10000, "Split"}, {5400, "Setter"},
                                                          {700, "Settler"}};
    for (const auto& [type, name] : units) {
        FlowsheetProcess p;
        p.typeCode = type, p.name = name;
        processes.append(p);
    }
    // It has the same type as Tank, which all three lists offer, so only the deleted flag can keep
    // it out.
    FlowsheetProcess gone;
    gone.typeCode = 500, gone.name = "Gone", gone.deleted = true;
    processes.append(gone);
    using V = std::vector<std::string>;
    EXPECT_EQ(StudyUnitNames(processes, UnitListFor::Calibration),
              (V{"Influent", "Tank", "Box", "Split", "Setter", "Settler"}));
    EXPECT_EQ(StudyUnitNames(processes, UnitListFor::ParameterSetter),
              (V{"Influent", "Tank", "Box", "Split", "Settler"}));
    // Optimisation gains the type 1800 unit that the other two leave out, and loses types 1200 and
    // 10000.
    EXPECT_EQ(StudyUnitNames(processes, UnitListFor::Optimisation),
              (V{"Influent", "Tank", "Pipe", "Setter", "Settler"}));
}

TEST(StudyLists, EachOutputWindowOffersItsOwnUnits)
{
    PositionList<FlowsheetProcess> processes;
    const std::pair<std::int16_t, const char*> units[] = {{500, "Tank"},    {1200, "Box"},    {1800, "Pipe"},
                                                          {2300, "Dosing"}, {3500, "Other"},  {10600, "Overflow"},
                                                          {400, "Node"},    {5400, "Setter"}, {0, "Influent"}};
    for (const auto& [type, name] : units) {
        FlowsheetProcess p;
        p.typeCode = type, p.name = name;
        processes.append(p);
    }
    using V = std::vector<std::string>;
    EXPECT_EQ(StudyUnitNames(processes, UnitListFor::DataEntry), (V{"Tank", "Other", "Setter"}));
    // Constraints take the narrowest choice: type 3500 can be picked for data entry but not here.
    EXPECT_EQ(StudyUnitNames(processes, UnitListFor::Constraint), (V{"Tank", "Setter"}));
    EXPECT_EQ(StudyUnitNames(processes, UnitListFor::SensitivityOutput),
              (V{"Tank", "Pipe", "Dosing", "Other", "Node", "Setter"}));
}

TEST(StudyLists, StagesOfTheRowsUnit)
{
    FlowsheetProcess tank;
    tank.typeCode = 500, tank.numberOfStages = 3;
    // Stage numbers carry a leading blank, which is part of the text to match.
    EXPECT_EQ(StudyStageList(&tank, UnitListFor::Calibration, {}), (std::vector<std::string>{" 1", " 2", " 3"}));
    std::vector<std::string> captions;
    for (int k = 1; k <= 44; ++k)
        captions.push_back("Determinand " + std::to_string(k));
    FlowsheetProcess box;
    box.typeCode = 1200;
    // For type 1200 the captions stand in for stages, so the list has 44 entries although no stage
    // count was set.
    const auto stages = StudyStageList(&box, UnitListFor::Calibration, captions);
    ASSERT_EQ(stages.size(), 44u);
    EXPECT_EQ(stages[43], "Determinand 44");
    EXPECT_TRUE(StudyStageList(&box, UnitListFor::Optimisation, captions).empty());
    FlowsheetProcess settler;
    settler.typeCode = 700, settler.numberOfStages = 10;
    // Ten stages are set, yet type 700 offers none to choose; a row without a unit gives an empty
    // list too.
    EXPECT_TRUE(StudyStageList(&settler, UnitListFor::Calibration, {}).empty());
    EXPECT_TRUE(StudyStageList(nullptr, UnitListFor::Calibration, {}).empty());
}

}  // namespace
}  // namespace velda::frontend::calibration
