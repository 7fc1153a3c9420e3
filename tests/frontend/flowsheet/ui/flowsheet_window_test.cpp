// The flowsheet window inside the program, on the offscreen platform: a works
// of three units and two links, one of them bent, is drawn with the mouse on
// the canvas, saved, closed and opened again, and comes back as the same
// records and the same picture.

#include "app/desktop_shell.h"
#include "flowsheet/ui/flowsheet_canvas.h"
#include "shell/menus/menu_tables.h"
#include "works/works_lifecycle.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace velda::frontend;
using namespace velda::frontend::ui;

namespace {

std::filesystem::path ProgramFolder() { return qEnvironmentVariable("VELDA_TEST_PROGRAM_FOLDER").toStdString(); }

// Closes the audit session of start-up whenever it shows, and answers the
// first other modal window once.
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

struct Records {
    std::vector<FlowsheetProcess> processes;
    std::vector<FlowstreamLink> links;
    std::vector<LinkNode> nodes;
    std::vector<LinkSegment> segments;
    bool operator==(const Records&) const = default;
};

Records RecordsOf(const Flowsheet& f) { return {Live(f.processes), Live(f.links), Live(f.nodes), Live(f.segments)}; }

QString ShotFolder(const QTemporaryDir& root)
{
    const QString shots = qEnvironmentVariable("VELDA_SCREENSHOT_DIR");
    return shots.isEmpty() ? root.path() : shots;
}

}  // namespace

class FlowsheetWindowTest : public QObject {
    Q_OBJECT

private:
    FlowsheetCanvas* canvas_ = nullptr;
    QPoint At(double x, double y) const { return canvas_->mapFromScene(QPointF(x, y)); }
    void press(double x, double y, Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(canvas_->viewport(), Qt::LeftButton, keys, At(x, y));
    }
    void move(double x, double y) { QTest::mouseMove(canvas_->viewport(), At(x, y)); }
    void release(double x, double y) { QTest::mouseRelease(canvas_->viewport(), Qt::LeftButton, {}, At(x, y)); }
    // The drawing on the canvas. A drag tints the canvas for the life of the
    // window; the drawing is compared on white.
    QImage drawing()
    {
        QApplication::processEvents();
        const QBrush background = canvas_->scene().backgroundBrush();
        canvas_->scene().setBackgroundBrush(Qt::white);
        const QImage image = canvas_->viewport()->grab().toImage();
        canvas_->scene().setBackgroundBrush(background);
        return image;
    }

private slots:
    void drawSaveAndReopenAWorks()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const std::filesystem::path folder = root.path().toStdString();
        ModalAnswers modals;
        DesktopShell shell(Locations{folder / "config" / "velda.ini", folder / "data", ProgramFolder()});
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1200, 900);
        shell.window().show();

        // File / New works, named in the input box.
        modals.next([](QWidget* box) {
            box->findChild<QLineEdit*>()->setText(QStringLiteral("Riverside"));
            for (QPushButton* button : box->findChildren<QPushButton*>())
                if (button->text().contains(QStringLiteral("OK")))
                    button->click();
        });
        shell.menus().menus().FileMenuDispatch(0, file_item::NewWorks);
        BUILD& build = shell.works().build();
        QVERIFY(build.works().ID > 0);
        FlowsheetWindow& window = shell.flowsheet();
        QVERIFY(window.frame() != nullptr);
        QVERIFY(window.frame()->isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Riverside"));
        QCOMPARE(window.frame()->mdiArea(), shell.window().mdiArea());
        canvas_ = &window.canvas();
        window.frame()->resize(900, 650);
        QApplication::processEvents();

        // Three units (the palette is another window's): an influent, a tank, a settling tank.
        FlowsheetEditor& editor = window.editor();
        const int influent = editor.PlaceProcess(0, 40, 40, "Influent");
        const int tank = editor.PlaceProcess(500, 200, 40, "Aeration");
        const int settler = editor.PlaceProcess(200, 420, 200, "Primary");
        QVERIFY(canvas_->processItem(tank)->isVisible());

        // Link 1: from the influent's outlet (32, 16) straight to the tank's feed (0, 13).
        press(70, 56);  // within 4 pixels of the point, on the icon
        QCOMPARE(editor.dragKind(), DragKind::Node);
        move(120, 56);
        move(160, 54);
        move(201, 53);
        release(201, 53);
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.links.count(), 1);
        QCOMPARE(fs.links[1].toProcessId, fs.processes[tank].id);
        QCOMPARE(fs.links[1].toProcessInlet, std::int16_t{1});

        // Link 2: from the tank's mixed liquor (48, 13) to a free end, then a
        // plain press on the end bends it on to the settler's feed (0, 20).
        press(246, 53);
        move(300, 80);
        move(330, 150);
        release(330, 150);
        QCOMPARE(fs.links.count(), 2);
        QCOMPARE(fs.links[2].toProcessId, std::int16_t{0});
        press(330, 150);
        QCOMPARE(editor.dragKind(), DragKind::Node);
        move(380, 200);
        move(421, 220);
        release(421, 220);
        QCOMPARE(fs.links[2].toProcessId, fs.processes[settler].id);
        QCOMPARE(fs.links[2].name, std::string("stream 2"));
        QCOMPARE(static_cast<int>(Live(fs.segments).size()), 3);
        QCOMPARE(static_cast<int>(Live(fs.nodes).size()), 5);
        // Dragging the settler by its body drags the connected end along.
        press(440, 230);
        move(450, 250);
        move(462, 262);
        release(462, 262);
        QCOMPARE(fs.processes[settler].x, 440.0f);
        QCOMPARE(fs.processes[settler].y, 230.0f);
        const LinkSegment& bent =
            fs.segments[fs.FindSegmentIndex(fs.nodes[fs.FindNodeIndex(fs.processes[settler].inNodeId[0])].inSegmentId)];
        QCOMPARE(bent.x2, 440.0f);
        QCOMPARE(bent.y2, 250.0f);  // (440, 250): the feed at (0, 20) on the node grid
        QVERIFY(build.works().FlowsheetChanged);
        QVERIFY(build.works().DataChanged);
        static_cast<void>(influent);

        // A stream selected, then a unit pressed: the unit alone is drawn selected.
        editor.SelectLink(fs.links[2].id);
        QCOMPARE(canvas_->segmentItem(2)->pen().style(), Qt::DotLine);
        // Its print shows the works as it is, not the selection: no dotted stream,
        // no handles on its bends, and an arrowhead (two strokes) on each stream.
        {
            const FlowsheetPrintSource printed = canvas_->printSource();
            QCOMPARE(static_cast<int>(printed.drawing.icons.size()), 3);
            for (const DrawnSegment& line : printed.drawing.segments)
                QCOMPARE(line.borderStyle, 1);
            QVERIFY(printed.drawing.segments.size() >= Live(fs.segments).size() + 2 * Live(fs.links).size());
        }
        press(220, 60);
        release(220, 60);
        QCOMPARE(build.selection().process, tank);
        QCOMPARE(build.selection().link, 0);
        for (int s = 1; s <= fs.segments.count(); ++s)
            if (QGraphicsLineItem* line = canvas_->segmentItem(s); line != nullptr && line->isVisible())
                QVERIFY2(line->pen().style() != Qt::DotLine, qPrintable(QStringLiteral("segment %1 dotted").arg(s)));
        for (QGraphicsRectItem* handle : canvas_->nodeIconItems())
            QVERIFY(handle == nullptr || !handle->isVisible());

        // A right press on the empty canvas clears the selection (a left one
        // would leave a selection box); the picture is taken then.
        QTest::mouseClick(canvas_->viewport(), Qt::RightButton, {}, At(700, 500));
        QVERIFY(editor.canvasTinted());
        const QImage drawn = drawing();
        drawn.save(ShotFolder(root) + QStringLiteral("/flowsheet_drawn.png"));
        const Records saved = RecordsOf(fs);

        // File / Save works, then close and open it again.
        shell.menus().menus().FileMenuDispatch(0, file_item::SaveWorks);
        QVERIFY(!build.works().DataChanged);
        QVERIFY(!build.works().FlowsheetChanged);
        const std::int16_t id = build.works().ID;
        QVERIFY(build.CloseWorks(false));
        QVERIFY(!window.frame()->isVisible());
        QCOMPARE(canvas_->processItem(tank), nullptr);
        build.OpenWorksById(id);
        QVERIFY(window.frame()->isVisible());
        QApplication::processEvents();
        const Records read = RecordsOf(fs);
        QVERIFY(read.processes == saved.processes);
        QVERIFY(read.links == saved.links);
        QVERIFY(read.nodes == saved.nodes);
        QVERIFY(read.segments == saved.segments);
        const QImage reopened = drawing();
        reopened.save(ShotFolder(root) + QStringLiteral("/flowsheet_reopened.png"));
        QCOMPARE(reopened, drawn);

        // Zoom in and back to normal view from the Window menu: the same drawing again.
        window.findChild<QAction*>(QStringLiteral("mnuZoom20"))->trigger();
        QCOMPARE(build.works().Zoom, 1.25f);
        QCOMPARE(canvas_->processItem(tank)->boundingRect().width(), 60.0);
        window.findChild<QAction*>(QStringLiteral("mnuZoom40"))->trigger();
        QCOMPARE(build.works().Zoom, 1.0f);
        QCOMPARE(RecordsOf(fs), saved);

        // Closing the window closes the works (nothing changed, so nothing is asked).
        QVERIFY(!build.works().FlowsheetChanged);
        QVERIFY(!build.works().DataChanged);
        QVERIFY(window.frame()->close());
        QCOMPARE(build.works().ID, std::int16_t{0});
        QVERIFY(!window.frame()->isVisible());
    }
};

QTEST_MAIN(FlowsheetWindowTest)
#include "flowsheet_window_test.moc"
