// The rainfall and gas inputs' own menus, through the real windows on the
// offscreen platform: each input placed from the palette shows its menu on a
// right press, the rainfall menu's Rotate picture stays disabled, and in a run
// the profile entries open the grid and the New profile window of the input's
// own kinds. With VELDA_SCREENSHOT_DIR set (and a real display) the screen is
// kept while the rainfall popup shows.

#include "first_hour_fixture.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <fstream>

using namespace first_hour;

class InputMenusTest : public QObject {
    Q_OBJECT

    // The popup a right press on the process at that position opens; it is
    // closed at once (after a picture of the screen, when one is asked for).
    static QMenu* RightPress(DesktopShell& shell, int position, const QString& shot = {})
    {
        FlowsheetWindow& flowsheet = shell.flowsheet();
        const FlowsheetProcess& p = shell.works().build().flowsheet().processes[position];
        QPointer<QMenu> shown;
        QTimer::singleShot(100, [&shown, shot] {
            shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (shown == nullptr)
                return;
            const QString folder = qEnvironmentVariable("VELDA_SCREENSHOT_DIR");
            if (!shot.isEmpty() && !folder.isEmpty() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
                QTest::qWait(300);
                QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + shot);
            }
            shown->close();
        });
        Mouse mouse(flowsheet.canvas());
        const QPoint at = mouse.At({p.x + 8.0, p.y + 8.0});
        QTest::mousePress(flowsheet.canvas().viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(flowsheet.canvas().viewport(), Qt::RightButton, {}, at);
        // The popup runs its own loop until it is closed.
        return shown;
    }

private slots:
    void rainfallAndGasInputsHaveTheirOwnMenus()
    {
        QTemporaryDir root;
        const std::filesystem::path folder = root.path().toStdString();
        ModalAnswers modals;
        auto person = std::make_unique<Person>();
        Person& ui = *person;
        DesktopShell shell(Locations{folder / "config" / "velda.ini", folder / "data", ProgramFolder()},
                           std::move(person));
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1280, 900);
        shell.window().show();
        ui.names = "Inputs";
        shell.window().fileItem(file_item::NewWorks)->trigger();
        BUILD& build = shell.works().build();
        FlowsheetWindow& flowsheet = shell.flowsheet();
        flowsheet.frame()->resize(900, 600);
        QApplication::processEvents();
        Mouse mouse(flowsheet.canvas());
        QVERIFY(flowsheet.palette() != nullptr);
        QVERIFY(mouse.drop(*flowsheet.palette(), 10, 80, 80));
        QVERIFY(mouse.drop(*flowsheet.palette(), 60, 80, 300));
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.processes.count(), 2);
        QCOMPARE(fs.processes[1].typeCode, ProcessTypeCode{10});
        QCOMPARE(fs.processes[2].typeCode, ProcessTypeCode{60});

        // Build view: each input's own menu; a rainfall icon has one picture, a gas icon turns.
        QCOMPARE(RightPress(shell, 1, QStringLiteral("rainfall_menu.png")), flowsheet.rainfallMenu());
        QVERIFY(flowsheet.objectItem(14)->isEnabled());
        QVERIFY(!flowsheet.objectItem(15)->isEnabled() && !flowsheet.objectItem(12)->isEnabled());
        QVERIFY(!flowsheet.rainfallItem(4)->isEnabled());
        QVERIFY(flowsheet.rainfallItem(2)->isEnabled() && flowsheet.rainfallItem(6)->isEnabled());
        QCOMPARE(RightPress(shell, 2), flowsheet.gasMenu());
        QVERIFY(flowsheet.objectItem(15)->isEnabled() && !flowsheet.objectItem(14)->isEnabled());
        QVERIFY(flowsheet.gasItem(4)->isEnabled());
        QCOMPARE(flowsheet.gasItem(3)->text(), QStringLiteral("Send to back"));
        // Hide name acts on the selected input.
        flowsheet.gasItem(9)->trigger();
        QVERIFY(!fs.processes[2].showLabel);
        flowsheet.gasItem(8)->trigger();
        QVERIFY(fs.processes[2].showLabel);

        // A run: the profile entries of each input's input data. Each input feeds a stream.
        mouse.drag(mouse.port(build, 1, 4), QPointF(400, 100));
        mouse.drag(mouse.port(build, 2, 4), QPointF(400, 320));
        QCOMPARE(fs.links.count(), 2);
        shell.window().fileItem(file_item::SaveWorks)->trigger();
        shell.runs().RefreshMenus();
        shell.window().fileItem(file_item::NewRun)->trigger();
        QVERIFY2(shell.runs().simulate().run().IsOpen(), ui.last().c_str());
        std::vector<std::pair<std::int16_t, std::int16_t>> grids, selections;  // (input kind, profile kind)
        ProfileWindows& windows = shell.profileMenu().windows();
        windows.showGrid = [&grids](ProfileGridEditing& grid) { grids.emplace_back(0, grid.Layout().units); };
        windows.showSelection = [&selections](PatternSelection& selection) {
            selections.emplace_back(selection.InputKind(), selection.Units());
        };

        // The rainfall input's run-view popup is its input data; a rainfall profile chosen.
        QCOMPARE(RightPress(shell, 1), flowsheet.rainfallItem(0)->menu());
        QVERIFY(!flowsheet.rainfallInputItem(2)->isEnabled());
        const std::filesystem::path rain = folder / "wet.rai";
        std::ofstream(rain) << "3\n0, 1, 2, 3\n10000, 1, 2, 3\n";
        QVERIFY(std::filesystem::exists(rain));
        ui.texts.clear();
        ui.file = rain;
        QVERIFY(flowsheet.rainfallInputItem(3)->isEnabled());
        flowsheet.rainfallInputItem(3)->trigger();
        QVERIFY2(QString::fromStdString(shell.runs().simulate().influents().ProfileFileName(fs.processes[1].index))
                     .endsWith("wet.rai"),
                 ui.last().c_str());
        QVERIFY(flowsheet.rainfallInputItem(2)->isEnabled());
        QVERIFY2(flowsheet.rainfallInputItem(2)->text().startsWith(QStringLiteral("Edit profile [")) &&
                     flowsheet.rainfallInputItem(2)->text().endsWith(QStringLiteral("wet.rai]...")),
                 qPrintable(flowsheet.rainfallInputItem(2)->text()));
        // Edit profile: the grid of the rainfall kind (3).
        flowsheet.rainfallInputItem(2)->trigger();
        QCOMPARE(grids, (std::vector<std::pair<std::int16_t, std::int16_t>>{{0, 3}}));
        // Generate profile: Rain makes a rainfall profile, Advanced a full one in the influent layout.
        const QList<QAction*> rainKinds = flowsheet.rainfallInputItem(4)->menu()->actions();
        QCOMPARE(rainKinds.size(), qsizetype{2});
        QCOMPARE(rainKinds[0]->text(), QStringLiteral("&Rain ..."));
        rainKinds[0]->trigger();
        rainKinds[1]->trigger();
        QCOMPARE(selections, (std::vector<std::pair<std::int16_t, std::int16_t>>{{3, 3}, {1, 0}}));

        // The gas input: its Generate entry makes a gas profile (kind 40) whatever the input holds.
        selections.clear();
        QCOMPARE(RightPress(shell, 2), flowsheet.gasItem(0)->menu());
        QVERIFY(!flowsheet.gasInputItem(2)->isEnabled());
        QVERIFY(flowsheet.gasInputItem(4)->isEnabled());
        QCOMPARE(flowsheet.gasInputItem(4)->menu(), nullptr);
        flowsheet.gasInputItem(4)->trigger();
        QCOMPARE(selections, (std::vector<std::pair<std::int16_t, std::int16_t>>{{40, 40}}));
        // The gas input's Name command names the dialog for a gas influent.
        ui.dialogCaptions.clear();
        flowsheet.gasInputItem(0)->trigger();
        QVERIFY(!ui.dialogCaptions.empty());
        QVERIFY2(QString::fromStdString(ui.dialogCaptions.back()).startsWith(QStringLiteral("Edit gas influent")),
                 ui.dialogCaptions.back().c_str());
    }
};

QTEST_MAIN(InputMenusTest)
#include "input_menus_test.moc"
