// The OMI Creator window: its defaults pass, a failed check keeps it open with
// its message, the base runs follow the run creation option, and OK hands on
// what the controls hold.

#include "coupling/ui/omi_creator.h"
#include "coupling/ui/pfs_creator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace velda::frontend::ui {
namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "omi_creator_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

TEST(OmiCreatorDialog, ChecksOptionsAndTheComposition)
{
    App();

    OmiCreatorDialog dialog({{1, "Base", false}, {2, "Done", true}, {3, "Other", true}});
    std::vector<std::string> messages;
    std::vector<OmiComposition> written;
    dialog.showMessage = [&messages](const std::string& m) { messages.push_back(m); };
    dialog.write = [&written](const OmiComposition& c) {
        written.push_back(c);
        return true;
    };
    EXPECT_EQ(dialog.baseRuns()->count(), 3);
    EXPECT_FALSE(dialog.existingRuns()->isEnabled());
    EXPECT_FALSE(dialog.option(1)->isEnabled());  // the first base run is not finished
    dialog.option(1)->setChecked(true);
    EXPECT_EQ(dialog.baseRuns()->count(), 2);  // finished runs only
    EXPECT_TRUE(dialog.option(2)->isEnabled());

    dialog.okButton()->click();
    EXPECT_EQ(messages, std::vector<std::string>{"No value specified for the run name"});
    dialog.runName()->setText(QStringLiteral("  Coupled  "));
    dialog.fraction(4)->setText(QStringLiteral("0.01"));
    dialog.okButton()->click();
    EXPECT_EQ(messages.back(), "COD fractions must sum to 1.0");
    EXPECT_TRUE(written.empty());

    dialog.fraction(4)->setText(QStringLiteral("0"));
    dialog.useExisting()->setChecked(true);
    dialog.existingRuns()->setCurrentIndex(2);
    dialog.okButton()->click();
    ASSERT_EQ(written.size(), 1u);
    const OmiComposition& c = written[0];
    EXPECT_EQ(c.runName, "Coupled");
    EXPECT_EQ(c.startCondition, 1);
    EXPECT_EQ(c.oldRunId, 2);
    EXPECT_EQ(c.runId, 3);
    EXPECT_TRUE(c.reuseExistingRun);
    EXPECT_DOUBLE_EQ(c.fractions.cod[2], 0.56);
    EXPECT_DOUBLE_EQ(c.fractions.bod[3], 0.4);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The hidden option "Use base run directly" offers every run and writes the
// base run as the run itself, from its start, with no base run; Help opens the
// window's topic.
TEST(OmiCreatorDialog, UseBaseRunDirectlyAndHelp)
{
    App();
    OmiCreatorDialog dialog({{1, "Base", false}, {2, "Done", true}, {3, "Other", true}});
    EXPECT_FALSE(dialog.option(3)->isVisibleTo(&dialog));
    std::vector<OmiComposition> written;
    dialog.write = [&written](const OmiComposition& c) {
        written.push_back(c);
        return true;
    };
    std::vector<int> topics;
    dialog.showHelp = [&topics](int topic) { topics.push_back(topic); };
    dialog.option(1)->setChecked(true);
    EXPECT_EQ(dialog.baseRuns()->count(), 2);
    dialog.option(3)->setChecked(true);
    EXPECT_EQ(dialog.baseRuns()->count(), 3);  // every run again
    dialog.baseRuns()->setCurrentIndex(1);
    dialog.runName()->setText(QStringLiteral("Direct"));
    dialog.okButton()->click();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].startCondition, 0);
    EXPECT_EQ(written[0].runId, 2);
    EXPECT_EQ(written[0].oldRunId, -1);
    const std::string text = OmiFileText(written[0], "/opt/velda");
    EXPECT_NE(text.find("<Argument Key = \"RunID\" Value = \"2\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("<Argument Key = \"OldRunID\" Value = \"-1\" />"), std::string::npos);

    dialog.helpButton()->click();
    EXPECT_EQ(topics, std::vector<int>{OmiCreatorDialog::HelpTopic});
    PfsCreatorDialog pfs({{1, "Base", false}});
    pfs.showHelp = [&topics](int topic) { topics.push_back(topic); };
    pfs.helpButton()->click();
    EXPECT_EQ(topics.back(), PfsCreatorDialog::HelpTopic);
    EXPECT_NE(pfs.result(), QDialog::Accepted);  // Help closes nothing
}

TEST(PfsCreatorDialog, TheDefaultsAndTheBaseRuns)
{
    App();
    PfsCreatorDialog dialog({{1, "Base", false}, {2, "Done", true}});
    PfsChoices c = dialog.Choices();
    EXPECT_EQ(c.baseRun, 1);
    EXPECT_TRUE(c.startOfBaseRun);
    EXPECT_TRUE(c.runImmediately);
    EXPECT_TRUE(c.closeAutomatically);
    dialog.create(1)->click();
    EXPECT_EQ(dialog.baseRuns()->count(), 1);  // finished runs only, none chosen
    EXPECT_EQ(dialog.Choices().baseRun, 0);
    dialog.baseRuns()->setCurrentIndex(0);
    dialog.start(0)->setChecked(true);
    dialog.stop(0)->setChecked(true);
    c = dialog.Choices();
    EXPECT_EQ(c.baseRun, 2);
    EXPECT_FALSE(c.startOfBaseRun);
    EXPECT_FALSE(c.runImmediately);
    EXPECT_FALSE(c.closeAutomatically);

    PfsCreatorDialog none({{1, "Base", false}});
    none.create(1)->click();
    EXPECT_EQ(none.baseRuns()->count(), 0);  // no finished run: the list is empty
}

}  // namespace
}  // namespace velda::frontend::ui
