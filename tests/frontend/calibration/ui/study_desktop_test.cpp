// The studies from the flowsheet window's Tools menu against the sample works:
// the items follow the open run, and a calibration filled in its window runs
// to the end and writes its progress log.

#include "app/desktop_shell.h"
#include "calibration/ui/study_windows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

class Person final : public QtUserInterface {
public:
    int messageBox(const MessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        return answer::No;
    }
    void runGeneratedDialog(GeneratedDialog&) override {}
    std::vector<std::string> texts;
};

}  // namespace

class StudyDesktopTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<DesktopShell> shell_;
    Person* person_ = nullptr;
    std::filesystem::path data_;

    QAction* bar(const char* name) { return shell_->flowsheet().barItem(QString::fromLatin1(name)); }

private slots:
    void calibrationRunsFromTheToolsMenu()
    {
        root_ = std::make_unique<QTemporaryDir>();
        const std::filesystem::path r = root_->path().toStdString();
        const std::filesystem::path program = qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString();
        data_ = r / "data";
        std::filesystem::create_directories(data_);
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", data_ / "sample.mdb");
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", data_ / "bsm1_dry_weather.inf");
        auto ui = std::make_unique<Person>();
        person_ = ui.get();
        shell_ = std::make_unique<DesktopShell>(Locations{r / "velda.ini", data_, program}, std::move(ui));
        ShellContext& context = shell_->context();
        context.settings().userFolder = data_.string();
        context.worksDatabase = WorksDatabase::OpenShared(data_ / "sample.mdb");
        context.dialogDatabase = DialogDatabase::Open(program / "DIALOG.MDB");
        context.dialogDatabase->OpenCursors();
        shell_->works().build().LoadProcessTypes(context.dialogDatabase->db());
        shell_->works().build().OpenWorksById(1);
        shell_->runs().RefreshMenus();
        shell_->flowsheet().applyMenuState();
        for (const char* item : {"mnuSensitivity", "mnuCalibration", "mnuOptimise"})
            QVERIFY(!bar(item)->isEnabled());
        QVERIFY(shell_->runs().simulate().OpenRunById(1, false));
        for (const char* item : {"mnuSensitivity", "mnuCalibration", "mnuOptimise"})
            QVERIFY(bar(item)->isEnabled());

        // Cancel starts nothing.
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (QWidget* window = QApplication::activeModalWidget()) {
                shown = window->windowTitle();
                window->close();
            }
        });
        bar("mnuCalibration")->trigger();
        QCOMPARE(shown, QStringLiteral("Calibration"));
        QVERIFY(!std::filesystem::exists(data_ / "progress.log"));

        // One parameter, three measured points, one iteration.
        QTimer::singleShot(0, [] {
            auto* window = dynamic_cast<calibration::StudySettingsWindow*>(QApplication::activeModalWidget());
            QVERIFY(window != nullptr);
            window->text(0)->setText(QStringLiteral("1"));
            auto& grid = window->parameters().grid();
            qobject_cast<QComboBox*>(grid.cellWidget(0, 0))->setCurrentText(QStringLiteral("Biological reactor"));
            calibration::SetCellText(grid, 0, 3, "0.1");
            calibration::SetCellText(grid, 0, 4, "2");
            auto& data = window->outputs().grid();
            for (int row = 0; row < 3; ++row) {
                calibration::SetCellText(data, row, 0, std::to_string(row + 1));
                calibration::SetCellText(data, row, 1, "5");
                calibration::SetCellText(data, row, 2, "1");
                qobject_cast<QComboBox*>(data.cellWidget(row, 6))->setCurrentText(QStringLiteral("Effluent"));
                qobject_cast<QComboBox*>(data.cellWidget(row, 8))->setCurrentIndex(3);
            }
            window->accept();
        });
        bar("mnuCalibration")->trigger();
        QVERIFY(std::filesystem::exists(data_ / "progress.log"));
        QVERIFY(std::filesystem::file_size(data_ / "progress.log") > 0);
    }
};

QTEST_MAIN(StudyDesktopTest)
#include "study_desktop_test.moc"
