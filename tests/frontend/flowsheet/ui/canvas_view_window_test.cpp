// Where the flowsheet's canvas stands when a works opens, and where a unit
// dropped from the palette lands, inside the program on the offscreen
// platform: a new works opens at the canvas's origin; a unit dropped while the
// canvas is scrolled anywhere, in a normal or a maximised window, is drawn
// where it was dropped and stays in view; a works whose units lie far from the
// origin opens scrolled to them.

#include "app/desktop_shell.h"
#include "flowsheet/ui/flowsheet_canvas.h"
#include "flowsheet/ui/palette_window.h"
#include "shell/menus/menu_tables.h"
#include "works/works_lifecycle.h"

#include <QApplication>
#include <QDropEvent>
#include <QGraphicsItem>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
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

std::function<void(QWidget*)> Confirm(const QString& name)
{
    return [name](QWidget* box) {
        if (!name.isEmpty())
            for (QLineEdit* line : box->findChildren<QLineEdit*>()) {
                line->setText(name);
                break;
            }
        if (QPushButton* ok = box->findChild<QPushButton*>("cmdOK")) {
            ok->click();
            return;
        }
        for (QPushButton* button : box->findChildren<QPushButton*>())
            if (button->text().contains(QStringLiteral("OK")))
                button->click();
    };
}

QString ShotFolder(const QTemporaryDir& root)
{
    const QString shots = qEnvironmentVariable("VELDA_SCREENSHOT_DIR");
    return shots.isEmpty() ? root.path() : shots;
}

}  // namespace

class CanvasViewWindowTest : public QObject {
    Q_OBJECT

private:
    FlowsheetCanvas* canvas_ = nullptr;
    QRectF inView() const { return canvas_->mapToScene(canvas_->viewport()->rect()).boundingRect(); }
    void scrollTo(double h, double v)
    {
        QScrollBar* across = canvas_->horizontalScrollBar();
        QScrollBar* down = canvas_->verticalScrollBar();
        across->setValue(static_cast<int>(across->maximum() * h));
        down->setValue(static_cast<int>(down->maximum() * v));
    }
    // A palette drag of the type dropped at a point of the viewport.
    void drop(PaletteWindow& palette, std::int16_t type, QPoint at)
    {
        std::unique_ptr<QMimeData> data(palette.dragData(palette.itemOf(type)));
        QVERIFY(data != nullptr);
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(canvas_->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(canvas_->viewport(), &dropped);
    }

private slots:
    void opensWhereTheDrawingIsAndDropsWherePointed()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const std::filesystem::path folder = root.path().toStdString();
        ModalAnswers modals;
        DesktopShell shell(Locations{folder / "config" / "velda.ini", folder / "data", ProgramFolder()});
        QCOMPARE(shell.Start(""), StartupOutcome::Running);
        shell.window().resize(1200, 900);
        shell.window().show();
        modals.next(Confirm(QStringLiteral("Far works")));
        shell.menus().menus().FileMenuDispatch(0, file_item::NewWorks);
        BUILD& build = shell.works().build();
        QVERIFY(build.works().ID > 0);
        FlowsheetWindow& window = shell.flowsheet();
        canvas_ = &window.canvas();
        QApplication::processEvents();

        // A new works opens at the canvas's origin, not in the middle of it.
        QCOMPARE(canvas_->horizontalScrollBar()->value(), 0);
        QCOMPARE(canvas_->verticalScrollBar()->value(), 0);
        QVERIFY(canvas_->horizontalScrollBar()->maximum() > 0);

        // Dropped with the canvas scrolled anywhere, the window normal or
        // maximised: centred on the point of the drop (then snapped to the grid
        // of 10), and in view once its New dialog is answered.
        PaletteWindow* palette = window.palette();
        QVERIFY(palette != nullptr);
        shell.context().state.editNewProcess = true;
        const struct {
            bool maximised;
            double h, v;
            QPoint at;
        } drops[] = {{false, 0, 0, {150, 120}},    {false, 0.5, 0.5, {300, 200}}, {false, 1, 1, {250, 150}},
                     {true, 0.5, 0.5, {500, 300}}, {true, 1, 0, {400, 250}},      {true, 0.25, 0.75, {200, 180}}};
        Flowsheet& fs = build.flowsheet();
        for (const auto& d : drops) {
            if (d.maximised)
                window.frame()->showMaximized();
            else
                window.frame()->showNormal();
            QApplication::processEvents();
            scrollTo(d.h, d.v);
            const QPointF pointed = canvas_->mapToScene(d.at);
            modals.next(Confirm(QString()));
            drop(*palette, 700, d.at);
            QTRY_VERIFY(!modals.pending());
            QApplication::processEvents();
            const int made = fs.processes.count();
            const FlowsheetProcess& p = fs.processes[made];
            QVERIFY2(!p.deleted, qPrintable(QStringLiteral("drop %1").arg(made)));
            const int resource = PictureResource(p.typeCode, PictureOffsetOf(p.typeCode, p.pictureNumber));
            float left = static_cast<float>(pointed.x() - canvas_->pictureWidth(resource) / 2);
            float top = static_cast<float>(pointed.y() - canvas_->pictureHeight(resource) / 2);
            SnapToGrid(left, top, 10);
            QCOMPARE(p.x, left);
            QCOMPARE(p.y, top);
            const QRectF icon = canvas_->processItem(made)->sceneBoundingRect();
            QVERIFY2(inView().contains(icon.center()), qPrintable(QStringLiteral("drop %1 out of view").arg(made)));
        }
        window.frame()->showNormal();
        QApplication::processEvents();
        canvas_->viewport()->grab().save(ShotFolder(root) + QStringLiteral("/canvas_dropped.png"));

        // Saved with every unit far down the canvas, and opened again after the
        // view was scrolled back to the origin: it opens scrolled to its units.
        for (int p = 1; p <= fs.processes.count(); ++p)
            if (fs.processes[p].y < 600 && !fs.processes[p].deleted)
                fs.processes[p].y += 900;
        shell.menus().menus().FileMenuDispatch(0, file_item::SaveWorks);
        QVERIFY(!build.works().DataChanged);
        const std::int16_t id = build.works().ID;
        QVERIFY(build.CloseWorks(false));
        scrollTo(0, 0);
        build.OpenWorksById(id);
        QApplication::processEvents();
        QRectF units;
        for (int p = 1; p <= fs.processes.count(); ++p)
            if (QGraphicsItem* item = canvas_->processItem(p); item != nullptr && item->isVisible())
                units = units.isNull() ? item->sceneBoundingRect() : units.united(item->sceneBoundingRect());
        QVERIFY(!units.isNull());
        QVERIFY(units.top() > inView().height());  // out of view from the origin
        QVERIFY2(inView().contains(units.topLeft()), "the reopened works does not show its units");
        canvas_->viewport()->grab().save(ShotFolder(root) + QStringLiteral("/canvas_reopened.png"));

        // The next new works opens at the origin, wherever the last one left the view.
        scrollTo(0.5, 0.5);
        QVERIFY(canvas_->verticalScrollBar()->value() > 0);
        QVERIFY(build.CloseWorks(false));
        modals.next(Confirm(QStringLiteral("Next works")));
        shell.menus().menus().FileMenuDispatch(0, file_item::NewWorks);
        QTRY_VERIFY(!modals.pending());
        QVERIFY(build.works().ID > 0 && build.works().ID != id);
        QApplication::processEvents();
        QCOMPARE(canvas_->horizontalScrollBar()->value(), 0);
        QCOMPARE(canvas_->verticalScrollBar()->value(), 0);
    }
};

QTEST_MAIN(CanvasViewWindowTest)
#include "canvas_view_window_test.moc"
