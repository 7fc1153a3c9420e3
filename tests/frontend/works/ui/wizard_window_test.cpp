// The wizard's window on the offscreen platform: typed entries reach the model through
// the boxes' key filter and their leaving, the buttons follow the marks, and Finish
// hands the entries on and closes the window.

#include "flowsheet/wizard/ui/wizard_window.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <optional>

using namespace velda::frontend;
using namespace velda::frontend::ui;

class WizardWindowTest : public QObject {
    Q_OBJECT
private slots:
    void aPrimarySchemeIsEnteredAndFinished()
    {
        std::optional<WizardInputs> handed;
        std::vector<std::string> messages;
        WizardPrompts prompts;
        prompts.message = [&](const std::string&, const std::string& text) { messages.push_back(text); };
        QPointer<WizardWindow> w = new WizardWindow(false, prompts, [&](const WizardInputs& in) { handed = in; });
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(!w->previousButton()->isEnabled());
        QVERIFY(w->schemeOption(0)->isChecked());
        QTest::mouseClick(w->nextButton(), Qt::LeftButton);
        QCOMPARE(w->pages().Page(), 2);
        QVERIFY(!w->nextButton()->isEnabled());

        auto type = [&](int box, const char* text) {
            QLineEdit* edit = w->box(box);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, QString::fromLatin1(text));
            QTest::keyClick(edit, Qt::Key_Tab);  // leaves the box
        };
        type(38, "5x00");  // the letter is dropped by the key filter
        QCOMPARE(w->box(38)->text(), QStringLiteral("500"));
        QVERIFY(!w->nextButton()->isEnabled());
        type(39, "0");
        QCOMPARE(messages, std::vector<std::string>{WizardPages::EntryMessage(100)});
        QVERIFY(!w->nextButton()->isEnabled());
        type(39, "200");
        QVERIFY(w->nextButton()->isEnabled());
        QTest::mouseClick(w->nextButton(), Qt::LeftButton);
        QCOMPARE(w->pages().Page(), 10);
        QVERIFY(!w->box(45)->isVisible());
        for (const auto& [box, text] : std::vector<std::pair<int, const char*>>{
                 {40, "100"}, {41, "15"}, {42, "250"}, {43, "200"}, {44, "30"}, {46, "8"}})
            type(box, text);
        QVERIFY(w->nextButton()->isEnabled());
        QTest::mouseClick(w->nextButton(), Qt::LeftButton);
        QCOMPARE(w->nextButton()->text(), QStringLiteral("&Finish"));
        QTest::mouseClick(w->nextButton(), Qt::LeftButton);
        QVERIFY(handed.has_value());
        QCOMPARE(handed->primary[0], 500.0F);
        QCOMPARE(handed->primary[1], 200.0F);
        QCOMPARE(handed->sewage[2], 250.0F);
        QCOMPARE(handed->sewage[7], 1.2F);
        QTRY_VERIFY(w.isNull());  // closed and gone
    }
};

QTEST_MAIN(WizardWindowTest)
#include "wizard_window_test.moc"
