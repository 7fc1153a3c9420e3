#pragma once
// What the first-hour tests share: a person who answers the boxes and dialogs
// as told, the modal windows closed or answered, and a works of an influent, an
// activated-sludge tank and a final settler placed from the palette and joined
// with the mouse through their port dots.

#include "app/desktop_shell.h"
#include "run/run_table.h"
#include "dialogs/generated_dialog.h"
#include "dialogs/grid_editor.h"
#include "flowsheet/ui/flowsheet_canvas.h"
#include "flowsheet/ui/palette_window.h"
#include "shell/menus/menu_tables.h"
#include "works/process_types.h"

#include <QApplication>
#include <QDropEvent>
#include <QGraphicsItem>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <set>

namespace first_hour {

using namespace velda::frontend;
using namespace velda::frontend::ui;

inline std::filesystem::path ProgramFolder() { return qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString(); }

// The person: answers every box with its first button unless told otherwise,
// names what is asked, picks the file it is given and presses OK in the
// generated dialogs after typing what it was given.
class Person final : public QtUserInterface {
public:
    int messageBox(const MessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        captions.push_back(request.caption);
        if (!answers.empty()) {
            const int a = answers.front();
            answers.erase(answers.begin());
            return a;
        }
        return request.buttons == box_style::YesNo || request.buttons == box_style::YesNoCancel ? answer::Yes
                                                                                                : answer::Ok;
    }
    std::string inputBox(const InputBoxRequest& request) override
    {
        inputs.push_back(request.prompt);
        if (!nameAnswers.empty()) {
            std::string name = nameAnswers.front();
            nameAnswers.erase(nameAnswers.begin());
            return name;
        }
        if (inputs.size() > 50)
            return {};  // a question that keeps coming back ends the test
        return names.empty() ? request.defaultAnswer : std::exchange(names, {});
    }
    std::filesystem::path fileDialog(const FileDialogRequest&) override { return std::exchange(file, {}); }
    bool openDocument(const std::filesystem::path&) override { return true; }
    void runGeneratedDialog(GeneratedDialog& dialog) override
    {
        if (realWindows) {  // the program's own window, for a test that drives its widgets
            dialogCaptions.push_back(dialog.caption());
            QtUserInterface::runGeneratedDialog(dialog);
            return;
        }
        dialogCaptions.push_back(dialog.caption());
        if (dialogCaptions.size() > 50) {
            dialog.press(DialogButton::Cancel);  // a dialog that keeps coming back ends the test, not the machine
            return;
        }
        if (onDialog)
            onDialog(dialog);
        for (const auto& [position, text] : std::exchange(entries, {})) {
            const DialogControl& control = dialog.control(position);
            if (!control.list.empty()) {
                for (std::size_t k = 0; k < control.list.size(); ++k)
                    if (control.list[k] == text)
                        dialog.chooseEntry(position, static_cast<int>(k));
                continue;
            }
            dialog.type(position, text);
            dialog.leave(position);
        }
        dialog.press(DialogButton::Ok);
    }
    void runGridEditor(GridEditor& grid) override
    {
        if (onGrid)
            onGrid(grid);
        grid.press(DialogButton::Ok);
    }

    bool said(const std::string& part) const
    {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    }
    std::string last() const { return texts.empty() ? std::string() : texts.back(); }

    std::vector<std::string> texts;
    std::vector<std::string> captions;
    std::vector<int> answers;  // the next boxes' answers, in turn
    std::vector<std::string> inputs;
    std::vector<std::string> dialogCaptions;
    std::string names;
    std::vector<std::string> nameAnswers;  // the next input boxes' answers, in turn
    std::filesystem::path file;
    std::vector<std::pair<int, std::string>> entries;  // typed into the next generated dialog
    std::function<void(GeneratedDialog&)> onDialog;
    std::function<void(GridEditor&)> onGrid;  // before OK in the next grids
    bool realWindows = false;
};

// Types a text into a grid's cell of an item (1-based) and entry (1 the first row
// or column of data); false when the grid has no such cell or refuses the text.
inline bool TypeIntoGrid(GridEditor& grid, int item, int entry, const std::string& text)
{
    for (int row = 1; row <= grid.rowCount(); ++row)
        for (int column = 1; column <= grid.columnCount(); ++column)
            if (grid.isDataCell(row, column) && grid.itemOf(row, column) == item && grid.slotOf(row, column) == entry)
                return grid.editCell(row, column, text);
    return false;
}

// Every box the person was shown, in turn, for a failure's message.
inline std::string Told(const Person& ui)
{
    std::string all;
    for (const std::string& t : ui.texts)
        all += t + " | ";
    return all;
}

// Copies the dry-weather sample into the user folder and gives it to the influent
// at that position as its profile file, through the influent's input menu.
inline void ChooseProfile(DesktopShell& shell, Person& ui, int position = 1)
{
    const std::filesystem::path user = shell.context().settings().userFolder;
    std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf", user / "dry.inf",
                               std::filesystem::copy_options::overwrite_existing);
    FlowsheetWindow& flowsheet = shell.flowsheet();
    flowsheet.editor().SelectProcess(position);
    flowsheet.applyMenuState();
    ui.file = user / "dry.inf";
    flowsheet.influentInputItem(3)->trigger();
}

// Closes the start-up audit window, and picks the first entry of a pick list.
class ModalAnswers : public QObject {
public:
    ModalAnswers()
    {
        connect(&timer_, &QTimer::timeout, this, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            if (modal->objectName() == QLatin1String("frmEditAudit")) {
                modal->close();
                return;
            }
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

// Some of the image is drawn: more than a few colours, and not one colour all over.
inline bool Drawn(const QImage& image)
{
    if (image.isNull() || image.width() < 50 || image.height() < 50)
        return false;
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size() >= 8;
}

inline QString ShotFolder(const QTemporaryDir& root)
{
    const QString shots = qEnvironmentVariable("VELDA_SCREENSHOT_DIR");
    return shots.isEmpty() ? root.path() : shots;
}

// The mouse on a flowsheet canvas.
class Mouse {
public:
    explicit Mouse(FlowsheetCanvas& canvas) : canvas_(canvas) {}
    QPoint At(QPointF p) const { return canvas_.mapFromScene(p); }

    bool drop(PaletteWindow& palette, std::int16_t type, double x, double y)
    {
        std::unique_ptr<QMimeData> data(palette.dragData(palette.itemOf(type)));
        if (data == nullptr)
            return false;
        const QPoint at = At({x, y});
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(canvas_.viewport(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(canvas_.viewport(), &dropped);
        return true;
    }
    // The drawn dot of a port of a placed unit: 1-3 inlets, 4-6 outlets.
    QPointF port(BUILD& build, int position, int k) const
    {
        const FlowsheetProcess& p = build.flowsheet().processes[position];
        const ProcessTypeCatalogue& catalogue = build.catalogue();
        const ConnectorPoints points =
            ConnectorPointsOf(catalogue[catalogue.FindProcessTypeIndex(p.typeCode)], p.pictureNumber);
        return {p.x + points.x[static_cast<std::size_t>(k - 1)], p.y + points.y[static_cast<std::size_t>(k - 1)]};
    }
    void drag(QPointF from, QPointF to)
    {
        QTest::mousePress(canvas_.viewport(), Qt::LeftButton, {}, At(from));
        QTest::mouseMove(canvas_.viewport(), At((from + to) / 2));
        QTest::mouseMove(canvas_.viewport(), At(to));
        QTest::mouseRelease(canvas_.viewport(), Qt::LeftButton, {}, At(to));
    }

private:
    FlowsheetCanvas& canvas_;
};

// The program in a folder of its own, answered by the person, not yet started.
struct ProgramSession {
    QTemporaryDir root;
    std::filesystem::path folder = root.path().toStdString();
    Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
    ModalAnswers modals;
    Person* ui = nullptr;
    std::unique_ptr<DesktopShell> shell;

    ProgramSession()
    {
        auto person = std::make_unique<Person>();
        ui = person.get();
        shell = std::make_unique<DesktopShell>(where, std::move(person));
    }
};

// The program started on a copy of the sample works database, its works open.
struct SampleWorks : ProgramSession {
    SampleWorks()
    {
        std::filesystem::create_directories(folder / "sample");
        std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", folder / "sample" / "sample.mdb");
    }
    bool Start()
    {
        if (shell->Start("DATABASE=" + (folder / "sample" / "sample.mdb").string()) != StartupOutcome::Running)
            return false;
        const std::filesystem::path user = shell->context().settings().userFolder;
        std::filesystem::create_directories(user);
        std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf", user / "bsm1_dry_weather.inf",
                                   std::filesystem::copy_options::skip_existing);
        shell->window().resize(1280, 900);
        shell->window().show();
        shell->window().fileItem(file_item::OpenWorks)->trigger();
        return shell->works().build().works().ID == 1;
    }
    SIMULATE& sim() { return shell->runs().simulate(); }
    // An hour of the sample's run, repeated as a run of its own and run to its end
    // from the run button: its results files are written.
    bool RunAnHour()
    {
        SIMULATE& run = sim();
        if (!run.RepeatRunFrom(1, NextFreeRunId(shell->context().worksDatabase->db(), 1), "An hour"))
            return false;
        run.run().EndTime = run.run().StartTime + 1.0 / 24;
        run.run().RecomputeTimesteps();
        if (!run.SaveRun())
            return false;
        shell->runs().RefreshMenus();
        shell->window().runButton(0)->click();
        const bool finished =
            QTest::qWaitFor([this] { return !shell->runControl().Busy() && sim().run().IsFinished(); }, 60000);
        shell->runs().RefreshMenus();
        return finished;
    }
    int Units() const
    {
        int n = 0;
        for (const FlowsheetProcess& p : shell->works().build().flowsheet().processes)
            n += p.deleted ? 0 : 1;
        return n;
    }
};

inline std::int16_t LinkFrom(const Flowsheet& fs, std::int16_t processId, int outlet)
{
    for (int l = 1; l <= fs.links.count(); ++l)
        if (!fs.links[l].deleted && fs.links[l].fromProcessId == processId && fs.links[l].fromProcessOutlet == outlet)
            return fs.links[l].id;
    return 0;
}

}  // namespace first_hour
