// The pick list and the notes dialog, on the offscreen platform.

#include "shell/ui/print_jobs.h"
#include "works/ui/edit_works_dialog.h"
#include "works/ui/select_works_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

// Runs the action on the modal window once it is up (its own event loop runs it).
void WhenModal(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start(10);
}

PickListRequest Request(bool multi, const std::string& language = "ENGLISH")
{
    return PickListRequest{"Open works", {"First", "Second", "Third"}, multi, language};
}

}  // namespace

class WorksWindowTest : public QObject {
    Q_OBJECT

private slots:
    void pickListStartsOnTheFirstEntryAndAnswersTheChoice()
    {
        SelectWorksDialog dialog(Request(false));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Open works"));
        QCOMPARE(dialog.list()->count(), 3);
        QCOMPARE(dialog.chosen(), std::vector<int>{0});
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("&OK"));
        WhenModal([&dialog](QWidget*) {
            dialog.list()->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
            dialog.okButton()->click();
        });
        QCOMPARE(dialog.pick(), std::vector<int>{2});
    }

    void cancelAnswersNothingEvenAfterASelection()
    {
        for (bool multi : {false, true}) {
            SelectWorksDialog dialog(Request(multi));
            QCOMPARE(dialog.multi(), multi);
            WhenModal([&dialog](QWidget*) {
                dialog.list()->item(0)->setSelected(true);
                dialog.list()->item(2)->setSelected(true);
                dialog.cancelButton()->click();
            });
            QVERIFY(dialog.pick().empty());
        }
    }

    void multiSelectionAnswersEveryChosenEntryInListOrder()
    {
        SelectWorksDialog dialog(Request(true, "CHINESE"));
        QCOMPARE(dialog.okButton()->text(), QString::fromUtf8("确定"));
        QCOMPARE(dialog.cancelButton()->text(), QString::fromUtf8("取消"));
        WhenModal([&dialog](QWidget*) {
            dialog.list()->item(2)->setSelected(true);
            dialog.list()->item(0)->setSelected(true);
            dialog.okButton()->click();
        });
        QCOMPARE(dialog.pick(), (std::vector<int>{0, 2}));
    }

    void notesResetBringsBackTheStoredTextsAndCopyJoinsThem()
    {
        EditWorksDialog dialog(WorksNotes{"Plant A", "stored notes"}, "ENGLISH");
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Notes - Works and Runs"));
        dialog.nameBox()->setText("typed");
        dialog.notesBox()->setPlainText("typed notes");
        dialog.resetButton()->click();
        QCOMPARE(dialog.nameBox()->text(), QStringLiteral("Plant A"));
        QCOMPARE(dialog.notesBox()->toPlainText(), QStringLiteral("stored notes"));
        dialog.copyButton()->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Plant A\r\nstored notes"));
    }

    // Print offers the program's printing: here a PDF file of the title and the notes.
    void notesPrintToAPdfFile()
    {
        QTemporaryDir dir;
        QPrinter printer;
        PrintJobs jobs(printer, nullptr);
        QString title;
        jobs.chooseTarget = [&title](const QString& t, bool) {
            title = t;
            return PrintTarget::PdfFile;
        };
        const QString pdf = dir.filePath(QStringLiteral("notes.pdf"));
        jobs.chooseFile = [&pdf](const QString&) { return pdf; };
        EditWorksDialog dialog(WorksNotes{"Plant A", "stored notes"}, "ENGLISH", nullptr, &jobs);
        dialog.printButton()->click();
        QCOMPARE(title, QStringLiteral("Notes - Works and Runs"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF"));
    }

    void notesOkAnswersTheTextsAndCancelNothing()
    {
        EditWorksDialog dialog(WorksNotes{"Plant A", "stored"}, "CHINESE");
        QCOMPARE(dialog.resetButton()->text(), QString::fromUtf8("重设置"));
        WhenModal([&dialog](QWidget*) {
            dialog.notesBox()->setPlainText("edited");
            dialog.okButton()->click();
        });
        const std::optional<WorksNotes> edited = dialog.edit();
        QVERIFY(edited.has_value());
        QCOMPARE(QString::fromStdString(edited->memo), QStringLiteral("edited"));

        EditWorksDialog other(WorksNotes{"Plant A", "stored"}, "ENGLISH");
        WhenModal([&other](QWidget*) {
            other.nameBox()->setText("not kept");
            other.cancelButton()->click();
        });
        QVERIFY(!other.edit().has_value());
        QVERIFY(other.cancelled());
    }
};

QTEST_MAIN(WorksWindowTest)
#include "works_window_test.moc"
