// The flowsheet window's editing commands inside the program, on the offscreen
// platform, driven with the mouse and the keys: three units selected by a box
// and moved, one deleted and undeleted, two copied and pasted with the link
// between them, an outlet and a stream renamed, the reports and linked units
// opened, and the works saved and opened again with the same records.

#include "app/desktop_shell.h"
#include "flowsheet/ui/flowsheet_canvas.h"
#include "flowsheet/ui/flowsheet_dialogs.h"
#include "shell/menus/menu_tables.h"
#include "works/works_lifecycle.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

std::filesystem::path ProgramFolder() { return qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString(); }

// Closes the audit session of start-up whenever it shows, and answers the next other modal window.
class ModalAnswers : public QObject {
public:
    ModalAnswers()
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            if (modal->objectName() == "frmEditAudit") {
                modal->close();
                return;
            }
            if (next_) {
                auto action = std::move(next_);
                next_ = nullptr;
                action(modal);
            }
        });
        timer_.start(10);
    }
    void next(std::function<void(QWidget*)> action) { next_ = std::move(action); }
    bool pending() const { return static_cast<bool>(next_); }

private:
    QTimer timer_;
    std::function<void(QWidget*)> next_;
};

template <typename Entry>
std::vector<Entry> Live(const PositionList<Entry>& list)
{
    std::vector<Entry> live;
    for (const Entry& e : list)
        if (!e.deleted)
            live.push_back(e);
    return live;
}

QString ShotFolder(const QTemporaryDir& root)
{
    const QString shots = qEnvironmentVariable("VELDA_SCREENSHOT_DIR");
    return shots.isEmpty() ? root.path() : shots;
}

}  // namespace

class FlowsheetEditingWindowTest : public QObject {
    Q_OBJECT

private:
    FlowsheetCanvas* canvas_ = nullptr;
    QPoint At(double x, double y) const { return canvas_->mapFromScene(QPointF(x, y)); }
    void press(double x, double y) { QTest::mousePress(canvas_->viewport(), Qt::LeftButton, {}, At(x, y)); }
    void move(double x, double y) { QTest::mouseMove(canvas_->viewport(), At(x, y)); }
    void release(double x, double y) { QTest::mouseRelease(canvas_->viewport(), Qt::LeftButton, {}, At(x, y)); }
    void drag(QPointF from, QPointF to, int steps = 6)
    {
        press(from.x(), from.y());
        for (int k = 1; k <= steps; ++k)
            move(from.x() + (to.x() - from.x()) * k / steps, from.y() + (to.y() - from.y()) * k / steps);
        release(to.x(), to.y());
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        // Shortcuts reach the active window's focus.
        QApplication::setActiveWindow(canvas_->window());
        canvas_->setFocus();
        QTest::keyClick(canvas_, static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents();
    }

private slots:
    void selectMoveDeleteUndeleteCopyPasteSaveAndReopen()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const std::filesystem::path folder = root.path().toStdString();
        ModalAnswers modals;
        DesktopShell shell(Locations{folder / "config" / "velda.ini", folder / "data", ProgramFolder()});
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1200, 900);
        shell.window().show();
        modals.next([](QWidget* box) {
            box->findChild<QLineEdit*>()->setText(QStringLiteral("Editing works"));
            for (QPushButton* button : box->findChildren<QPushButton*>())
                if (button->text().contains(QStringLiteral("OK")))
                    button->click();
        });
        shell.menus().menus().FileMenuDispatch(0, file_item::NewWorks);
        BUILD& build = shell.works().build();
        QVERIFY(build.works().ID > 0);
        FlowsheetWindow& window = shell.flowsheet();
        canvas_ = &window.canvas();
        window.frame()->resize(1000, 700);
        QApplication::processEvents();
        FlowsheetEditor& editor = window.editor();
        const Flowsheet& fs = build.flowsheet();
        shell.context().state.editNewProcess = false;

        // Units made through their modules as the palette makes them.
        const ProcessTypeCatalogue& catalogue = build.catalogue();
        const bool activatedSludge = shell.works().modules().registry().Find("ACTSLDGE") != nullptr;
        const std::int16_t first = activatedSludge ? 500 : 700;
        const int tank = editor.AddProcessFromPalette(catalogue.FindProcessTypeIndex(first), 124, 120);
        const int settler = editor.AddProcessFromPalette(catalogue.FindProcessTypeIndex(700), 324, 120);
        const int outlet = editor.AddProcessFromPalette(catalogue.FindProcessTypeIndex(10800), 524, 120);
        const int lone = editor.AddProcessFromPalette(catalogue.FindProcessTypeIndex(700), 324, 420);
        QVERIFY(tank > 0 && settler > 0 && outlet > 0 && lone > 0);
        const auto point = [&](int p, int connector) {
            const ConnectorPoints points = ConnectorPointsOf(
                catalogue[catalogue.FindProcessTypeIndex(fs.processes[p].typeCode)], fs.processes[p].pictureNumber);
            // Two pixels in from the picture's edge, where the point is both on the icon and within reach.
            const double cx = fs.processes[p].x + editor.IconWidth(p) / 2;
            const double cy = fs.processes[p].y + editor.IconHeight(p) / 2;
            double x = fs.processes[p].x + points.x[static_cast<std::size_t>(connector - 1)];
            double y = fs.processes[p].y + points.y[static_cast<std::size_t>(connector - 1)];
            x += x < cx ? 2 : x > cx ? -2 : 0;
            y += y < cy - 1 && std::abs(x - cx) < 1 ? 2 : 0;
            return QPointF(x, y);
        };
        // The tank's first outlet to the settler's feed, the settler's effluent to the outlet.
        drag(point(tank, 4), point(settler, 1));
        drag(point(settler, 4), point(outlet, 1));
        QCOMPARE(fs.links.count(), 2);
        QCOMPARE(fs.links[1].toProcessId, fs.processes[settler].id);
        QCOMPARE(fs.links[2].toProcessId, fs.processes[outlet].id);

        // A box from above-left of the tank to just past the outlet's corner holds three units.
        const FlowsheetProcess t = fs.processes[tank];
        const FlowsheetProcess o = fs.processes[outlet];
        drag(QPointF(t.x - 20, t.y - 20), QPointF(o.x + 10, o.y + 10));
        QCOMPARE(editor.boxState(), BoxState::Box);
        QCOMPARE(editor.group().processes, (std::vector<int>{tank, settler, outlet}));
        QVERIFY(canvas_->frameItem()->isVisible());
        QVERIFY(window.editItem(3)->isEnabled());  // Delete acts on the group

        // The next press on the empty canvas drags the group: 60 right, 40 down.
        const float sx = fs.processes[settler].x;
        drag(QPointF(800, 600), QPointF(860, 640), 10);
        QCOMPARE(editor.boxState(), BoxState::Idle);
        QCOMPARE(fs.processes[tank].x, t.x + 60);
        QCOMPARE(fs.processes[tank].y, t.y + 40);
        QCOMPARE(fs.processes[settler].x, sx + 60);
        QCOMPARE(fs.processes[outlet].x, o.x + 60);
        QCOMPARE(fs.processes[lone].x, 300.0f);
        // The links' ends went with their connectors.
        const LinkSegment& feed = fs.segments[1];
        QCOMPARE(QPointF(feed.x2, feed.y2), [&] {
            QPointF p = point(settler, 1);
            float x = static_cast<float>(p.x());
            float y = static_cast<float>(p.y());
            SnapToGrid(x, y, 10);
            return QPointF(x, y);
        }());
        QVERIFY(build.works().FlowsheetChanged);

        // Click the settler, Delete: its links go or keep a free end; Ctrl+Z brings it back.
        const QPointF body(fs.processes[settler].x + 20, fs.processes[settler].y + 25);
        press(body.x(), body.y());
        release(body.x(), body.y());
        QCOMPARE(build.selection().process, settler);
        window.processItem(30)->trigger();  // Show name
        QVERIFY(canvas_->labelItem(settler) != nullptr && canvas_->labelItem(settler)->isVisible());
        key(Qt::Key_Delete);
        QVERIFY(fs.processes[settler].deleted);
        QVERIFY(!canvas_->processItem(settler)->isVisible());
        QVERIFY(fs.links[2].deleted);
        QCOMPARE(fs.links[1].toProcessId, std::int16_t{0});
        QCOMPARE(fs.processes[settler].inNodeId[0], std::int16_t{0});
        QVERIFY(window.editItem(4)->isEnabled());
        // Another window made active and the flowsheet again: the deletion can still be undone.
        QMdiSubWindow* other = shell.window().mdiArea()->addSubWindow(new QWidget);
        other->show();
        shell.window().mdiArea()->setActiveSubWindow(other);
        shell.window().mdiArea()->setActiveSubWindow(window.frame());
        QApplication::processEvents();
        delete other;
        QVERIFY(window.editItem(4)->isEnabled());
        key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!fs.processes[settler].deleted);
        QVERIFY(canvas_->processItem(settler)->isVisible());
        QVERIFY(!window.editItem(4)->isEnabled());  // nothing more to undelete
        // Its name, its effluent to the outlet and the feed at its inlet came back with it, drawn.
        QVERIFY(canvas_->labelItem(settler) != nullptr && canvas_->labelItem(settler)->isVisible());
        // A Sankey view's key stands in view at the top left; the names stand on plates that
        // no wide line covers, until Reset takes the key away.
        const auto plates = [this, settler] {
            int n = 0;
            for (const QGraphicsItem* child : canvas_->labelItem(settler)->childItems())
                n += (child->flags() & QGraphicsItem::ItemStacksBehindParent) ? 1 : 0;
            return n;
        };
        QCOMPARE(plates(), 0);
        const FlowsheetPrintSource plain = canvas_->printSource();
        canvas_->showSankeyKey(QStringLiteral("Flow, linear, mean over the run"),
                               {{25.0, QStringLiteral("10 m3/h")}, {12.5, QStringLiteral("5 m3/h")}});
        QVERIFY(canvas_->sankeyKeyItem() != nullptr && canvas_->sankeyKeyItem()->isVisible());
        {
            // The printed drawing carries the key below itself: its heading and
            // values, and its bars as wide as the drawing's lines (12.5 drawn as 12,
            // as on the canvas).
            const FlowsheetPrintSource keyed = canvas_->printSource();
            const DrawingBox drawn = FlowsheetBox(plain.drawing);
            QCOMPARE(keyed.drawing.labels.size(), plain.drawing.labels.size() + 3);
            std::vector<std::string> captions;
            for (std::size_t k = plain.drawing.labels.size(); k < keyed.drawing.labels.size(); ++k) {
                captions.push_back(keyed.drawing.labels[k].caption);
                QVERIFY(keyed.drawing.labels[k].top > drawn.bottom);
            }
            QCOMPARE(captions, (std::vector<std::string>{"Flow, linear, mean over the run", "10 m3/h", "5 m3/h"}));
            std::vector<double> widths;
            for (std::size_t k = plain.drawing.segments.size(); k < keyed.drawing.segments.size(); ++k)
                widths.push_back(keyed.drawing.segments[k].borderWidth);
            QCOMPARE(widths, (std::vector<double>{25, 12, 1, 1, 1, 1}));
        }
        QVERIFY(canvas_->mapToScene(canvas_->viewport()->rect())
                    .boundingRect()
                    .contains(canvas_->sankeyKeyItem()->sceneBoundingRect()));
        QCOMPARE(plates(), 1);
        QVERIFY(canvas_->labelItem(settler)->zValue() > canvas_->segmentItem(1)->zValue());
        canvas_->showSankeyKey(QString(), {});
        QVERIFY(canvas_->sankeyKeyItem() == nullptr);
        QCOMPARE(plates(), 0);
        QVERIFY(!fs.links[2].deleted);
        QCOMPARE(fs.links[2].toProcessId, fs.processes[outlet].id);
        QCOMPARE(fs.links[1].toProcessId, fs.processes[settler].id);
        QVERIFY(fs.processes[settler].inNodeId[0] != 0);
        QVERIFY(fs.processes[settler].outNodeId[0] != 0);
        for (int s = 1; s <= fs.segments.count(); ++s)
            if (!fs.segments[s].deleted && fs.segments[s].linkId == fs.links[2].id)
                QVERIFY(canvas_->segmentItem(s) != nullptr && canvas_->segmentItem(s)->isVisible());
        // The feed's end dragged from the settler's inlet and dropped on it again stays there.
        editor.SelectLink(fs.links[1].id);
        int end = 0;
        for (int n = 1; n <= fs.nodes.count(); ++n)
            if (!fs.nodes[n].deleted && fs.nodes[n].linkId == fs.links[1].id && fs.nodes[n].outSegmentId == 0)
                end = n;
        QVERIFY(end != 0);
        editor.PressOnNode(end, PointerButton::Left, true);
        const QPointF feedInlet = point(settler, 1);
        move(feedInlet.x(), feedInlet.y());
        release(feedInlet.x(), feedInlet.y());
        QCOMPARE(fs.links[1].toProcessId, fs.processes[settler].id);

        // A box around the tank and the settler; Ctrl+C, Ctrl+V: two copies and the link between them.
        const FlowsheetProcess t2 = fs.processes[tank];
        const FlowsheetProcess s2 = fs.processes[settler];
        drag(QPointF(t2.x - 10, t2.y - 10), QPointF(s2.x + 5, s2.y + 5));
        QCOMPARE(editor.group().processes, (std::vector<int>{tank, settler}));
        key(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(window.editItem(2)->isEnabled());
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fs.processes.count(), 6);
        const FlowsheetProcess& tankCopy = fs.processes[5];
        const FlowsheetProcess& settlerCopy = fs.processes[6];
        QCOMPARE(tankCopy.typeCode, first);
        QCOMPARE(settlerCopy.typeCode, std::int16_t{700});
        // The copies land where the canvas was last pressed: the box's corner.
        QCOMPARE(tankCopy.x, t2.x - 10);
        QCOMPARE(tankCopy.y, t2.y - 10);
        QCOMPARE(settlerCopy.x - tankCopy.x, s2.x - t2.x);
        QCOMPARE(fs.links.count(), 3);
        QCOMPARE(fs.links[3].fromProcessId, tankCopy.id);
        QCOMPARE(fs.links[3].toProcessId, settlerCopy.id);
        QVERIFY(canvas_->processItem(6)->isVisible());
        QVERIFY(canvas_->segmentItem(fs.segments.count())->isVisible());

        // The outlet renamed through its menu: the works has changed.
        build.works().DataChanged = false;
        editor.SelectProcess(outlet);
        modals.next([](QWidget* dialog) {
            for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
                if (box->objectName().startsWith("txtInput")) {
                    box->selectAll();
                    QTest::keyClicks(box, QStringLiteral("Outfall East"));
                    break;
                }
            QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        window.effluentItem(1)->trigger();
        QTRY_VERIFY(!modals.pending());
        QCOMPARE(fs.processes[outlet].name, std::string("Outfall East"));
        QVERIFY(build.works().DataChanged);

        // The feed renamed in "Edit link", which says where it runs.
        editor.SelectLink(fs.links[1].id);
        QVERIFY(window.streamInputItem(0)->isEnabled());
        QVERIFY(!window.streamInputItem(1)->isEnabled());
        QString connection;
        window.beforeDialog = [&connection](QDialog& dialog) {
            connection = dialog.findChild<QLabel*>("lblConnection")->text();
            auto* input = dialog.findChild<QLineEdit*>("txtInput");
            input->selectAll();
            QTest::keyClicks(input, QStringLiteral("mixed liquor"));
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        };
        window.streamInputItem(0)->trigger();
        QCOMPARE(fs.links[1].name, std::string("mixed liquor"));
        QVERIFY(connection.startsWith(QStringLiteral("From ")));
        QVERIFY(connection.contains(QStringLiteral("\nto ")));

        // Linked units: the second settler follows the first.
        window.beforeDialog = [&](QDialog& dialog) {
            auto* choices = dialog.findChild<QListWidget*>("lstChoice");
            for (int row = 0; row < choices->count(); ++row)
                if (choices->item(row)->data(Qt::UserRole).toInt() == settler)
                    choices->setCurrentRow(row);
            auto* linked = dialog.findChild<QListWidget*>("lstLink");
            for (int row = 0; row < linked->count(); ++row)
                if (linked->item(row)->data(Qt::UserRole).toInt() == lone)
                    linked->item(row)->setCheckState(Qt::Checked);
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        };
        window.linkProcessesItem()->trigger();
        window.beforeDialog = nullptr;
        QCOMPARE(editor.linkedList().MasterOf(lone), settler);
        QCOMPARE(shell.works().modules().run().masters.MasterOf(700, fs.processes[lone].index),
                 fs.processes[settler].index);

        // The calculator entry hands over to the desktop (which looks for the program); it is not started here.
        QVERIFY(window.barItem(QStringLiteral("mnuCalc")) != nullptr);
        QVERIFY(static_cast<bool>(window.calculatorCommand));

        // Tools / Process reports / Names and models, and the stream name list: on the desktop
        // each opens a report window of the main window's area.
        const auto reports = [&shell] {
            QList<QWidget*> found;
            for (QMdiSubWindow* frame : shell.window().mdiArea()->subWindowList())
                if (frame->widget() != nullptr && frame->widget()->objectName() == QLatin1String("frmStreamReport"))
                    found.push_back(frame->widget());
            return found;
        };
        window.processReportItem(110)->trigger();
        window.streamNamesItem()->trigger();
        QCOMPARE(reports().size(), 2);
        QVERIFY(window.reportWindows().isEmpty());
        auto* names = reports()[0]->findChild<QTableWidget*>("sprdResults");
        QCOMPARE(names->rowCount(), 6);
        QCOMPARE(names->item(2, 0)->text(), QStringLiteral("Outfall East"));
        auto* streams = reports()[1]->findChild<QTableWidget*>("sprdResults");
        QCOMPARE(streams->rowCount(), 3);  // the effluent came back with the settler
        QCOMPARE(streams->item(0, 0)->text(), QStringLiteral("mixed liquor"));
        for (QWidget* report : reports())
            report->parentWidget()->close();

        // The copies' stream clicked on its line and the Delete key: it goes as "Delete stream" takes it.
        int copyLine = 0;
        for (int k = 1; k <= fs.segments.count(); ++k)
            if (!fs.segments[k].deleted && fs.segments[k].linkId == fs.links[3].id)
                copyLine = k;
        QVERIFY(copyLine != 0);
        const LinkSegment& line = fs.segments[copyLine];
        press((line.x1 + line.x2) / 2, (line.y1 + line.y2) / 2);
        release((line.x1 + line.x2) / 2, (line.y1 + line.y2) / 2);
        QCOMPARE(build.selection().link, 3);
        const int selected = build.selection().process;  // a process picked before stays as it was
        key(Qt::Key_Delete);
        QVERIFY(fs.links[3].deleted);
        QVERIFY(!fs.processes[5].deleted && !fs.processes[6].deleted);
        QVERIFY(selected < 1 || !fs.processes[selected].deleted);
        QCOMPARE(window.editItem(3)->shortcut(), QKeySequence(Qt::Key_Delete));  // the key is Edit's again
        QVERIFY(canvas_->segmentItem(copyLine) == nullptr || !canvas_->segmentItem(copyLine)->isVisible());

        // Press the empty canvas with the right button, take the picture, save, close and open again.
        QTest::mouseClick(canvas_->viewport(), Qt::RightButton, {}, At(900, 650));
        canvas_->viewport()->grab().save(ShotFolder(root) + QStringLiteral("/flowsheet_edited.png"));
        auto processes = Live(fs.processes);
        // An outlet has no model; the works reader reads model 0 as 1.
        for (FlowsheetProcess& p : processes)
            if (p.model == 0)
                p.model = 1;
        const auto links = Live(fs.links);
        const auto nodes = Live(fs.nodes);
        const auto segments = Live(fs.segments);
        window.fileItem(3)->trigger();  // File / Save works of the flowsheet window
        QVERIFY(!build.works().DataChanged);
        const std::int16_t id = build.works().ID;
        QVERIFY(build.CloseWorks(false));
        build.OpenWorksById(id);
        QVERIFY(window.frame()->isVisible());
        QApplication::processEvents();
        QVERIFY(Live(fs.processes) == processes);
        QVERIFY(Live(fs.links) == links);
        QVERIFY(Live(fs.nodes) == nodes);
        // The drawn lines are numbered anew, by their places among the live segments.
        auto read = Live(fs.segments);
        QCOMPARE(read.size(), segments.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            LinkSegment before = segments[i];
            before.lineNumber = read[i].lineNumber;
            QVERIFY(read[i] == before);
        }
        QCOMPARE(fs.processes[outlet].name, std::string("Outfall East"));
        // The copies' units were saved by their modules and read back.
        QCOMPARE(shell.works().modules().registry().Find("SECONDRY")->UnitName(fs.processes[6].index),
                 fs.processes[6].name);
        // A works read again has no linked processes and nothing to undelete.
        QCOMPARE(editor.linkedList().size(), std::size_t{0});
        QVERIFY(!window.editItem(4)->isEnabled());
        QVERIFY(build.CloseWorks(true));
    }
};

QTEST_MAIN(FlowsheetEditingWindowTest)
#include "flowsheet_editing_window_test.moc"
