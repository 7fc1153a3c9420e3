// The run's own settings on the desktop: Edit / Run and Edit / Maths options
// of the flowsheet window against the sample works, the run toolbar's panels
// they refresh, the cold-start defaults the works' model flags choose, and a
// left press on a stream in run view.

#include "app/desktop_shell.h"
#include "dialogs/dialog_dates.h"
#include "dialogs/generated_dialog.h"
#include "flowsheet/ui/flowsheet_canvas.h"
#include "flowsheet/ui/flowsheet_window.h"
#include "shell/menus/menu_tables.h"
#include "run/run_table.h"

#include "dialogs/language_captions.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

// Answers each generated dialog with the handler given (Cancel when there is none) and records the boxes.
class Person final : public QtUserInterface {
public:
    int messageBox(const MessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        return answer::Ok;
    }
    void runGeneratedDialog(GeneratedDialog& dialog) override
    {
        ++dialogs;
        if (onDialog && dialogs < 20)
            onDialog(dialog);
        else
            dialog.press(DialogButton::Cancel);
    }
    std::function<void(GeneratedDialog&)> onDialog;
    std::vector<std::string> texts;
    int dialogs = 0;
};

// Answers the next pick list of works or runs with its first entry.
class PickFirstEntryOfTheNextList {
public:
    PickFirstEntryOfTheNextList()
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            for (QListWidget* list : modal->findChildren<QListWidget*>())
                if (list->isVisible() && list->count() > 0) {
                    list->setCurrentRow(0);
                    for (QPushButton* button : modal->findChildren<QPushButton*>())
                        if (button->text() == QLatin1String("&OK"))
                            button->click();
                    return;
                }
        });
        timer_.start(10);
    }

private:
    QTimer timer_;
};

}  // namespace

class RunSettingsDesktopTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<DesktopShell> shell_;
    Person* person_ = nullptr;

    void open(const char* dialogFile = "DIALOG.MDB", bool openWorks = true)
    {
        root_ = std::make_unique<QTemporaryDir>();
        const std::filesystem::path r = root_->path().toStdString();
        const std::filesystem::path program = qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString();
        std::filesystem::create_directories(r / "data");
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", r / "data" / "sample.mdb");
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", r / "data" / "bsm1_dry_weather.inf");
        auto ui = std::make_unique<Person>();
        person_ = ui.get();
        shell_ = std::make_unique<DesktopShell>(Locations{r / "velda.ini", r / "data", program}, std::move(ui));
        ShellContext& context = shell_->context();
        context.settings().userFolder = (r / "data").string();
        context.worksDatabase = WorksDatabase::OpenShared(r / "data" / "sample.mdb");
        context.dialogDatabase = DialogDatabase::Open(program / dialogFile);
        context.dialogDatabase->OpenCursors();
        shell_->works().build().LoadProcessTypes(context.dialogDatabase->db());
        if (openWorks)
            shell_->works().build().OpenWorksById(1);
        shell_->runs().RefreshMenus();
        shell_->flowsheet().applyMenuState();
    }

    SIMULATE& sim() { return shell_->runs().simulate(); }
    QAction* bar(const char* name) { return shell_->flowsheet().barItem(QString::fromLatin1(name)); }

private slots:
    void ambientAndUtilitiesShowOnceAWorksIsOpenAndOpenTheirWindows()
    {
        open("DIALOG.MDB", false);
        QVERIFY(!bar("mnuEditAmbient")->isVisible());
        QVERIFY(!bar("mnuElectrityCosts")->isVisible());
        open();
        QVERIFY(bar("mnuEditAmbient")->isVisible());
        QVERIFY(bar("mnuElectrityCosts")->isVisible());
        // "&Utilities" is a menu: its entry opens the tariffs, the menu itself nothing.
        QVERIFY(bar("mnuElectrityCosts")->menu() != nullptr);
        QCOMPARE(bar("mnuElectrityCosts")->text(), QStringLiteral("&Utilities"));
        QCOMPARE(bar("mnuElectrityCostsEdit")->text(), QStringLiteral("&Electricity Charges..."));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        bar("mnuElectrityCosts")->trigger();
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        for (const auto& [item, title] : {std::pair{"mnuEditAmbient", "Ambient conditions"},
                                          std::pair{"mnuElectrityCostsEdit", "Electricity Charges"}}) {
            QString shown;
            QTimer::singleShot(0, [&shown] {
                if (QWidget* window = QApplication::activeModalWidget()) {
                    shown = window->windowTitle();
                    window->close();
                }
            });
            bar(item)->trigger();
            QCOMPARE(shown, QString::fromLatin1(title));
        }
        QVERIFY(!sim().RunChanged());
    }

    // Edit / "&MVA files" follows what the works opening found (a stream monitor), not merely an open works.
    void mvaFilesIsOfferedOnlyWhenTheOpenedWorksHasAStreamMonitor()
    {
        open();
        QVERIFY(!bar("mnuedit350")->isEnabled());  // the sample works has no monitor
        shell_->flowsheet().editor().enableMvaFiles(true);
        shell_->flowsheet().applyMenuState();
        QVERIFY(bar("mnuedit350")->isEnabled());
        shell_->works().build().CloseWorks(true);
        shell_->flowsheet().applyMenuState();
        QVERIFY(!bar("mnuedit350")->isEnabled());
        QVERIFY2(!shell_->flowsheet().editor().mvaFiles, "closing the works forgets it");
    }

    void editRunStoresTheEightValuesAndRefreshesTheToolbar()
    {
        open();
        QVERIFY(!bar("mnuedit8")->isEnabled());  // no run open
        QVERIFY(!bar("mnuedit19")->isEnabled());
        QVERIFY(sim().OpenRunById(1, false));  // the items follow the run made current
        sim().SetRunChanged(false);
        QVERIFY(bar("mnuedit8")->isEnabled());
        QVERIFY(bar("mnuedit19")->isEnabled());

        const CurrentRun before = sim().run();
        std::vector<std::string> shown;
        person_->onDialog = [&](GeneratedDialog& d) {
            for (int k = 1; k <= 8; ++k)
                shown.push_back(d.control(k).text);
            d.type(4, "0.5");
            d.leave(4);
            d.press(DialogButton::Ok);
        };
        bar("mnuedit8")->trigger();
        QCOMPARE(shown.size(), 8u);
        QCOMPARE(shown[0], before.Name);
        QCOMPARE(QString::fromStdString(shown[3]).toDouble(), static_cast<double>(before.InputTimestep));
        QCOMPARE(sim().run().InputTimestep, 0.5);
        const double hours = std::round((before.EndTime - before.StartTime) * 24.0);
        QCOMPARE(sim().run().NumberOfTimesteps, static_cast<std::int32_t>(hours / 0.5));
        QVERIFY(sim().RunChanged());
        const std::string& format = shell_->context().state.dateFormat;
        QCOMPARE(shell_->window().runPanelText(0), QString::fromStdString(before.Name + "  "));
        QCOMPARE(shell_->window().runPanelText(1), QString::fromStdString(FormatDateSerial(before.StartTime, format)));
        QCOMPARE(shell_->window().runPanelText(2), QString::fromStdString(FormatDateSerial(before.EndTime, format)));
        QCOMPARE(shell_->window().runPanelText(3), QString::fromStdString(FormatDateSerial(before.StartTime, format)));
        QCOMPARE(shell_->window().progressValue(), 0);

        // An input step of 0 is refused by the dialog's limit and the dialog comes again.
        person_->dialogs = 0;
        person_->onDialog = [&](GeneratedDialog& d) {
            if (person_->dialogs == 1) {
                d.type(4, "0");
                d.leave(4);
                d.press(DialogButton::Ok);
            } else {
                d.press(DialogButton::Cancel);
            }
        };
        const std::size_t boxes = person_->texts.size();
        bar("mnuedit8")->trigger();
        QVERIFY(person_->texts.size() > boxes);  // the limit message
        QCOMPARE(sim().run().InputTimestep, 0.5);

        // A finished run's definition is shown read-only and nothing is stored.
        sim().run().Finished = FlagTrue;
        sim().SetRunChanged(false);
        bool readOnly = false;
        person_->dialogs = 0;
        person_->onDialog = [&](GeneratedDialog& d) {
            readOnly = d.readOnly();
            d.type(4, "0.25");
            d.leave(4);
            d.press(DialogButton::Ok);
        };
        bar("mnuedit8")->trigger();
        QVERIFY(readOnly);
        QCOMPARE(sim().run().InputTimestep, 0.5);
        QVERIFY(!sim().RunChanged());
    }

    void theTemperatureIsShownInUsUnitsAndStoredInCelsius()
    {
        open("DIALOGUS.MDB");
        shell_->context().settings().americanUnits = true;
        QVERIFY(sim().OpenRunById(1, false));
        sim().run().AmbientTemperature = 15;
        std::string shown;
        person_->onDialog = [&](GeneratedDialog& d) {
            shown = d.control(6).text;
            d.type(6, "68");
            d.leave(6);
            d.press(DialogButton::Ok);
        };
        QVERIFY(sim().EditRunDefinition());
        QCOMPARE(QString::fromStdString(shown).toDouble(), 59.0);
        QCOMPARE(sim().run().AmbientTemperature, 20.0f);
    }

    void mathsOptionsStoreListPositions()
    {
        open();
        QVERIFY(sim().OpenRunById(1, false));
        sim().SetRunChanged(false);
        const auto choose = [](GeneratedDialog& d, int position, const std::string& text) {
            const std::vector<std::string>& list = d.control(position).list;
            const auto at = std::find(list.begin(), list.end(), text);
            QVERIFY(at != list.end());
            d.chooseEntry(position, static_cast<int>(at - list.begin()));
        };
        person_->onDialog = [&](GeneratedDialog& d) {
            choose(d, 1, "Backward differentiation, full Jacobian");  // the tenth value: code 9
            choose(d, 6, "Iterate");
            d.press(DialogButton::Ok);
        };
        bar("mnuedit19")->trigger();
        QCOMPARE(sim().run().IntegrationMethod, std::int16_t{9});
        QCOMPARE(sim().run().RecycleCalculation, std::int16_t{1});
        QVERIFY(sim().RunChanged());

        // A code that no list value stands for stays as it was.
        sim().run().IntegrationMethod = 77;
        person_->onDialog = [](GeneratedDialog& d) {
            d.type(2, "0.002");
            d.leave(2);
            d.press(DialogButton::Ok);
        };
        QVERIFY(sim().EditSolverSettings());
        QCOMPARE(sim().run().IntegrationMethod, std::int16_t{77});
        QCOMPARE(sim().run().RelativeTolerance, 0.002f);
    }

    void mathsOptionsWithoutARunSayWhyAndShowNothing()
    {
        open();
        QVERIFY(!bar("mnuedit19")->isEnabled());
        bar("mnuOption60")->trigger();  // "Enable maths" offers the item with no run open
        QVERIFY(bar("mnuedit19")->isEnabled());
        bar("mnuedit19")->trigger();
        QCOMPARE(person_->dialogs, 0);
        QVERIFY(!person_->texts.empty());
        QVERIFY(person_->texts.back().find("No run is open") != std::string::npos);
        QVERIFY(!sim().RunChanged());
    }

    void theResultsViewsFollowAFinishedRunAndTheirPorts()
    {
        open();
        auto* massBalance = shell_->flowsheet().findChild<QAction*>(QStringLiteral("mnuStreamSummary"));
        auto* sankey = shell_->flowsheet().findChild<QAction*>(QStringLiteral("mnuFlowChartMenu"));
        QVERIFY(massBalance != nullptr && sankey != nullptr);
        QVERIFY(!massBalance->isEnabled() && !sankey->isEnabled());
        QVERIFY(sim().OpenRunById(1, false));
        sim().run().Finished = 0;
        shell_->runs().RefreshMenus();
        QVERIFY(!massBalance->isEnabled() && !sankey->isEnabled());  // an unfinished run has no results views
        sim().run().Finished = FlagTrue;
        shell_->runs().RefreshMenus();
        QVERIFY(massBalance->isEnabled() && sankey->isEnabled());

        // Without the window's own commands the ports answer, under the same rule.
        FlowsheetWindow& flowsheet = shell_->flowsheet();
        flowsheet.massBalanceCommand = nullptr;
        flowsheet.sankeyCommand = nullptr;
        int balances = 0;
        std::vector<int> drawn;
        shell_->commandPorts().massBalance = [&balances] { ++balances; };
        shell_->commandPorts().sankeyDiagram = [&drawn](int item) { drawn.push_back(item); };
        shell_->runs().RefreshMenus();
        QVERIFY(massBalance->isEnabled() && sankey->isEnabled());
        massBalance->trigger();
        flowsheet.findChild<QAction*>(QStringLiteral("mnuFlowChart20"))->trigger();
        QCOMPARE(balances, 1);
        QCOMPARE(drawn, std::vector<int>{20});
        sim().run().Finished = 0;
        shell_->runs().RefreshMenus();
        QVERIFY(!massBalance->isEnabled() && !sankey->isEnabled());
    }

    // The warm start's dialog proposes two days from the end of the run it goes on from,
    // whatever that run's length: the sample's settling-in run of 150 days, and the same
    // run cut to 10 h. OK takes the proposal: two days of the source's 24 h steps.
    void aWarmStartProposesTwoDaysFromTheSourceRunsEnd()
    {
        for (const double sourceHours : {150.0 * 24.0, 10.0}) {
            open();
            SQLite::Database& db = shell_->context().worksDatabase->db();
            CurrentRun source;
            QVERIFY(ReadRunRow(db, 1, 3, source));
            QVERIFY(source.IsFinished());
            source.EndTime = source.StartTime + sourceHours / 24.0;
            SQLite::Statement cut(db, "UPDATE Run SET EndTime = ? WHERE WorksID = 1 AND ID = 3");
            cut.bind(1, RunDateText(source.EndTime));
            QCOMPARE(cut.exec(), 1);
            const std::string& format = shell_->context().state.dateFormat;
            std::string start, end;
            person_->onDialog = [&](GeneratedDialog& d) {
                start = d.control(2).text;
                end = d.control(3).text;
                d.press(DialogButton::Ok);
            };
            PickFirstEntryOfTheNextList pick;
            QVERIFY(sim().NewWarmStartRun(5, "Two more days", true));
            QCOMPARE(start, FormatDateSerial(source.EndTime, format));
            QCOMPARE(end, FormatDateSerial(source.EndTime + 2.0, format));
            QCOMPARE(sim().run().StartTime, source.EndTime);
            QCOMPARE(sim().run().EndTime, source.EndTime + 2.0);
            QCOMPARE(sim().run().NumberOfTimesteps, 2);
        }
    }

    // In Swedish the warm start's dialog, and it alone, names the two factors in Swedish by
    // the works' basis (the sample's is COD); its title is the Swedish one.
    void theWarmStartNamesItsFactorsInSwedish()
    {
        open();
        shell_->context().settings().language = "SWEDISH";
        std::vector<std::string> captions;
        person_->onDialog = [&](GeneratedDialog& d) {
            captions = {d.caption().substr(0, d.caption().find(" : Page")), d.control(7).caption, d.control(8).caption};
            d.press(DialogButton::Cancel);
        };
        PickFirstEntryOfTheNextList pick;
        QVERIFY(!sim().NewWarmStartRun(5, "Varm", true));
        QCOMPARE(captions,
                 (std::vector<std::string>{"Ny beräkning (varmstart)",
                                           "COD-ekvivalent för glödgningsförlust:", "COD-ekvivalent för biomassa:"}));
        QVERIFY(!sim().NewColdStartRun(5, "Kall"));
        QCOMPARE(captions[1], std::string("COD removed per unit non-biomass VS removed:"));
        QCOMPARE(captions[2], std::string("COD removed per unit biomass removed:"));
    }

    void coldStartsFollowTheWorksModelFlags()
    {
        open();
        shell_->context().state.stiffModelsInUse = true;
        shell_->context().state.codModelsInUse = true;
        std::string factor;
        person_->onDialog = [&](GeneratedDialog& d) {
            factor = d.control(7).text;
            d.press(DialogButton::Ok);
        };
        QVERIFY(sim().NewColdStartRun(7, "Stiff cold start"));
        QCOMPARE(QString::fromStdString(factor).toDouble(), 1.48);
        QCOMPARE(sim().run().IntegrationMethod, std::int16_t{8});
        QCOMPARE(sim().run().RelativeTolerance, 0.005f);
        // Exactly: QCOMPARE of floats takes any two values this near 0 as equal.
        QVERIFY2(sim().run().MinStepLength == 3E-20f, qPrintable(QString::number(sim().run().MinStepLength, 'g', 9)));
        QCOMPARE(sim().run().BODOfBiomass, 1.48f);
        // Without a dialog the method stays 7 whatever the flag.
        QVERIFY(sim().CloseRun(false));
        QVERIFY(sim().ColdStartDefaults(8, "Batch cold start"));
        QCOMPARE(sim().run().IntegrationMethod, std::int16_t{7});
    }

    void aPressOnAStreamInRunViewOpensItsResultsOnceThereAreAny()
    {
        open();
        QVERIFY(sim().OpenRunById(1, false));
        std::vector<std::int16_t> opened;
        shell_->flowsheet().streamResultsCommand = [&](std::int16_t link) { opened.push_back(link); };
        FlowsheetEditor& editor = shell_->flowsheet().editor();
        const Flowsheet& fs = shell_->works().build().flowsheet();
        int s = 1;
        while (s <= fs.segments.count() && fs.segments[s].deleted)
            ++s;
        QVERIFY(s <= fs.segments.count());
        const LinkSegment& segment = fs.segments[s];
        const float x = (segment.x1 + segment.x2) / 2, y = (segment.y1 + segment.y2) / 2;
        editor.runFinished = false;
        editor.PressOnCanvas(PointerButton::Left, x, y);
        QVERIFY(opened.empty());  // no results yet: the press only selects
        editor.runFinished = true;
        editor.PressOnCanvas(PointerButton::Left, x, y);
        QCOMPARE(opened, (std::vector<std::int16_t>{segment.linkId}));
    }

    // The language switch reaches the flowsheet window; the Chinese Delete items read "delete", not the export and
    // import of the next items.
    // The captions that the windows set again after the language switch, or that stand
    // outside the flowsheet window, show the language's caption wherever it has one: the
    // influent's Edit profile as its state names it (with no profile in build view, with
    // the sample's file in a run), Edit's Legend and the Fonts menu's Legend after its
    // popup has shown, the Run menu (on the main window here), the flowsheet's Database
    // item; an item without a caption in the language keeps its English.
    void captionsTheWindowsSetAgainStayInTheLanguage()
    {
        struct Expected {
            const char* language;
            const char* editProfile;    // no profile file shown
            const char* editProfileOf;  // before the file's name
            const char* legend;         // Edit
            const char* fontLegend;     // Tools, Fonts
            const char* run[4];         // the Run menu, Go, Pause, Stop
            const char* database;
        };
        const Expected table[] = {
            {"SWEDISH",
             "Redigera profil",
             "Redigera profil [",
             "&Legend",
             "&Legend",
             {"&Run", "&Go", "&Pause", "&Stop"},
             "Data&base"},
            {"CHINESE",
             "编辑profile文件 ...",
             "编辑profile文件 [",
             "进入流程注释",
             "图例",
             {"运行", "运行", "暂停", "停止"},
             "数据库"},
        };
        for (const Expected& e : table) {
            open();
            shell_->context().settings().language = e.language;
            FlowsheetWindow& fs = shell_->flowsheet();
            // The items as the person finds them, by their English captions before the switch.
            const auto named = [](QMenu* menu, const QString& english) -> QAction* {
                for (QAction* item : menu->actions())
                    if (item->text() == english)
                        return item;
                return nullptr;
            };
            QMenu* edit = nullptr;
            for (QAction* top : fs.findChild<QMenuBar*>()->actions())
                if (top->text() == QStringLiteral("&Edit"))
                    edit = top->menu();
            QVERIFY(edit != nullptr);
            QAction* legend = named(edit, QStringLiteral("&Legend"));
            QAction* fonts = fs.captionItem("mnuTool", 1);
            QVERIFY(legend != nullptr && fonts != nullptr && fonts->menu() != nullptr);
            QAction* fontLegend = named(fonts->menu(), QStringLiteral("&Legend"));
            QVERIFY(fontLegend != nullptr);
            shell_->context().services.applyLanguageCaptions(e.language);

            int influent = 0;
            const Flowsheet& sheet = shell_->works().build().flowsheet();
            for (int p = 1; p <= sheet.processes.count(); ++p)
                if (!sheet.processes[p].deleted && sheet.processes[p].name == "Influent")
                    influent = p;
            QVERIFY(influent != 0);
            fs.editor().SelectProcess(influent);
            fs.applyMenuState();
            QCOMPARE(fs.influentInputItem(2)->text(), QString::fromUtf8(e.editProfile));
            QVERIFY(sim().OpenRunById(1, false));
            shell_->runs().RefreshMenus();
            fs.editor().SelectProcess(influent);
            fs.applyMenuState();
            QCOMPARE(fs.influentInputItem(2)->text(), QString::fromUtf8(e.editProfileOf) + "bsm1_dry_weather.inf]...");

            QCOMPARE(legend->text(), QString::fromUtf8(e.legend));
            QTimer::singleShot(0, [] {
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
            });
            fs.openPopup(CanvasPopup::LegendFont);
            QCOMPARE(fontLegend->text(), QString::fromUtf8(e.fontLegend));

            QCOMPARE(shell_->runMenu()->title(), QString::fromUtf8(e.run[0]));
            for (int code : {0, 2, 3})
                QCOMPARE(shell_->runItem(code)->text(), QString::fromUtf8(e.run[code == 0 ? 1 : code]));
            QCOMPARE(fs.fileItem(file_item::Database)->text(), QString::fromUtf8(e.database));
            sim().CloseRun(true);
        }
    }

    void theLanguageSwitchReachesTheFlowsheetWindow()
    {
        open();
        shell_->context().services.applyLanguageCaptions("SWEDISH");
        QCOMPARE(bar("mnuOption7")->text(), QStringLiteral("Bokföring"));
        QCOMPARE(shell_->flowsheet().fileItem(15)->text(), QStringLiteral("Skriv ut"));
        // The process and influent menus' items and their input submenus, placed by meaning.
        FlowsheetWindow& fs = shell_->flowsheet();
        QCOMPARE(fs.processItem(3)->text(), QStringLiteral("Resultat ..."));
        QCOMPARE(fs.inputItem(10)->text(), QString::fromUtf8("Stökiometri ..."));
        QCOMPARE(fs.influentItem(0)->text(), QStringLiteral("Indata"));
        QCOMPARE(fs.influentItem(4)->text(), QStringLiteral("Rotera bild"));
        QCOMPARE(fs.influentInputItem(3)->text(), QString::fromUtf8("Välj profil ..."));
        QCOMPARE(fs.influentInputItem(5)->text(), QStringLiteral("Importera"));
        QCOMPARE(fs.influentItem(8)->text(), QStringLiteral("&Show name"));  // no Swedish caption: kept
        // Every item of the flowsheet's table that has a Swedish caption shows it.
        int swedish = 0;
        for (const CaptionRow& row : CaptionTable(CaptionWindow::Flowsheet)) {
            if (row.swedish == nullptr)
                continue;
            QAction* item = fs.captionItem(row.control, row.index);
            QVERIFY2(item != nullptr, row.control);
            QCOMPARE(item->text(), QString::fromUtf8(row.swedish));
            ++swedish;
        }
        QVERIFY(swedish >= 40);
        shell_->context().services.applyLanguageCaptions("CHINESE");
        // Every item of the table that has a Chinese caption shows it: none is passed over for
        // want of an item (the Run menu's stand on the main window).
        int chinese = 0;
        for (const CaptionRow& row : CaptionTable(CaptionWindow::Flowsheet)) {
            if (row.chinese == nullptr)
                continue;
            const std::string_view control(row.control);
            QAction* item = control == "mnuRunMenu" ? shell_->runMenu()->menuAction()
                            : control == "mnuRun"   ? shell_->runItem(row.index)
                                                    : fs.captionItem(row.control, row.index);
            QVERIFY2(item != nullptr, qPrintable(QStringLiteral("%1(%2)").arg(row.control).arg(row.index)));
            QCOMPARE(item->text(), QString::fromUtf8(row.chinese));
            ++chinese;
        }
        QVERIFY(chinese >= 119);
        QCOMPARE(shell_->flowsheet().processItem(11)->text(), QStringLiteral("删除"));
        QCOMPARE(shell_->flowsheet().influentItem(6)->text(), QStringLiteral("删除"));
        QCOMPARE(bar("mnuHelp5")->text(), QStringLiteral("关于Velda"));
        // The object submenus, the stream's input submenu and the report entries take theirs too.
        QCOMPARE(fs.findChild<QAction*>(QStringLiteral("mnuStream"))->text(), QStringLiteral("水流"));
        QCOMPARE(fs.findChild<QAction*>(QStringLiteral("mnuEditLinkInputMenu"))->text(), QStringLiteral("输入数据"));
        QCOMPARE(fs.findChild<QAction*>(QStringLiteral("mnuEditEffluent"))->text(), QStringLiteral("出水"));
        QCOMPARE(fs.processReportItem(110)->text(), QStringLiteral("名称和模型"));
        QCOMPARE(bar("mnuedit500")->text(), QStringLiteral("编辑工艺名称"));
    }
};

QTEST_MAIN(RunSettingsDesktopTest)
#include "run_settings_desktop_test.moc"
