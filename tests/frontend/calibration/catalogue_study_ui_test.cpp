/*
 * Runs a study UI against a scripted person and a log callback, checking that questions open boxes
 * with the expected wording while notes only reach the log.
 */
#include "calibration/catalogue_study_ui.h"
#include "calibration/study_dispatch.h"
#include "calibration/study_messages.h"
#include "dialogs/scripted_user_interface.h"

#include <gtest/gtest.h>

namespace velda::frontend::calibration {
namespace {

TEST(CatalogueStudyUi, MessagesComeFromTheCatalogueOrGoToTheLog)
{
    ScriptedUserInterface person;
    std::vector<std::string> log;
    // The callback holds a reference to log, so log is declared first and outlives ui.
    CatalogueStudyUi ui(person, [&log](const std::string& line) { log.push_back(line); });
    person.answers = {kAnswerNo};
    EXPECT_EQ(ui.Ask(study_message::CalibrationLimit, "500 iterations"), kAnswerNo);
    ASSERT_EQ(person.boxes.size(), 1u);
    EXPECT_EQ(person.boxes[0].caption, "Calibration");
    // The detail passed to Ask, "500 iterations", is placed inside the sentence.
    EXPECT_EQ(person.boxes[0].text, "Failed to converge after 500 iterations. Do you wish to continue?");
    EXPECT_EQ(person.boxes[0].buttons, box_style::YesNo);
    ui.Ask(study_message::FewerDataThanParameters);
    EXPECT_EQ(person.boxes[1].text, "You must have more data than parameters for calibration");
    EXPECT_EQ(ui.Request(study_message::NoOptimisationParameter, {}).caption, "optimisation");
    // While the runs go on, a message is logged and nothing waits.
    ui.Note(kCostingNotSupportedMessage);
    // Still the two boxes from the two Ask calls: neither Request nor Note opened one.
    EXPECT_EQ(person.boxes.size(), 2u);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "VELDA: Costing not supported yet - please inform Zem to enable costing for anaerobic "
                      "digestion models");
}

}  // namespace
}  // namespace velda::frontend::calibration
