// The palette's categories against the catalogue's types; and new units from the
// palette inside the program, on the offscreen platform:
// two final settling tanks (or an activated-sludge tank and a settling tank,
// once the activated-sludge module is registered) are dropped from the
// palette onto the canvas, named in their New dialogs, connected with the
// mouse, renamed through the process menu's Name and dimensions item, saved,
// closed and opened again.

#include "app/desktop_shell.h"
#include "flowsheet/ui/flowsheet_canvas.h"
#include "flowsheet/ui/palette_window.h"
#include "flowsheet/unit_switchboard.h"
#include "shell/menus/menu_tables.h"
#include "works/works_lifecycle.h"

#include <QApplication>
#include <QDropEvent>
#include <QGraphicsItem>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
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

// Types the name into a unit's generated dialog and confirms it; the dialog's title is kept.
std::function<void(QWidget*)> NameIn(const QString& name, QString* title)
{
    return [name, title](QWidget* dialog) {
        if (title != nullptr)
            *title = dialog->windowTitle();
        for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
            if (box->objectName().startsWith("txtInput")) {
                box->selectAll();
                QTest::keyClicks(box, name);
                break;
            }
        QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    };
}

QString ShotFolder(const QTemporaryDir& root)
{
    const QString shots = qEnvironmentVariable("VELDA_SCREENSHOT_DIR");
    return shots.isEmpty() ? root.path() : shots;
}

}  // namespace

class PaletteWindowTest : public QObject {
    Q_OBJECT

private:
    FlowsheetCanvas* canvas_ = nullptr;
    QPoint At(double x, double y) const { return canvas_->mapFromScene(QPointF(x, y)); }
    // A palette drag of the type dropped at (x, y) of the canvas.
    void dropFromPalette(PaletteWindow& palette, std::int16_t type, double x, double y)
    {
        std::unique_ptr<QMimeData> data(palette.dragData(palette.itemOf(type)));
        QVERIFY(data != nullptr);
        QDragEnterEvent enter(At(x, y), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(canvas_->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(At(x, y)), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(canvas_->viewport(), &drop);
    }

private slots:
    // Every type of the catalogue (each has its switchboard row) stands in one category of
    // the palette, so a new family's type can be drawn, but the four the palette does not
    // offer: the pure-oxygen tanks 4400 and 4600, the two-feed tank 4500 and the second pH
    // adjuster 5300 (their processes in existing works keep working). Every listed type
    // is one of the catalogue's, and no type stands in two categories.
    void everyTypeOfTheCatalogueHasItsCategory()
    {
        const std::vector<std::int16_t> notOffered = {4400, 4500, 4600, 5300};
        const auto categoriesOf = [](std::int16_t code) {
            int n = 0;
            for (const PaletteCategory& category : PaletteCategories())
                n += static_cast<int>(std::count(category.types.begin(), category.types.end(), code));
            return n;
        };
        for (const SwitchboardRow& row : SwitchboardTable()) {
            const bool offered = std::find(notOffered.begin(), notOffered.end(), row.code) == notOffered.end();
            QVERIFY2(categoriesOf(row.code) == (offered ? 1 : 0), qPrintable(QString::number(row.code)));
        }
        for (const PaletteCategory& category : PaletteCategories()) {
            QVERIFY2(SwitchboardRowOf(category.head) != nullptr, category.caption);
            for (std::int16_t code : category.types)
                QVERIFY2(SwitchboardRowOf(code) != nullptr, qPrintable(QString::number(code)));
        }
    }

    void placeConnectNameSaveAndReopen()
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
            box->findChild<QLineEdit*>()->setText(QStringLiteral("Palette works"));
            for (QPushButton* button : box->findChildren<QPushButton*>())
                if (button->text().contains(QStringLiteral("OK")))
                    button->click();
        });
        shell.menus().menus().FileMenuDispatch(0, file_item::NewWorks);
        BUILD& build = shell.works().build();
        QVERIFY(build.works().ID > 0);
        FlowsheetWindow& window = shell.flowsheet();
        canvas_ = &window.canvas();
        window.frame()->resize(900, 650);
        QApplication::processEvents();

        // The palette is shown with the works: its categories, and what can be made now.
        PaletteWindow* palette = window.palette();
        QVERIFY(palette != nullptr);
        QVERIFY(palette->isVisible());
        QCOMPARE(palette->windowTitle(), QStringLiteral("Processes"));
        QCOMPARE(palette->tree()->topLevelItemCount(), 14);
        QCOMPARE(palette->tree()->topLevelItem(0)->text(0), QStringLiteral("Influents"));
        QCOMPARE(palette->itemOf(10)->parent()->text(0), QStringLiteral("Sewerage system"));
        QCOMPARE(palette->itemOf(4100), nullptr);  // the partner plug-in does not answer
        QCOMPARE(palette->itemOf(4500), nullptr);  // in no category
        QVERIFY(palette->itemOf(700)->flags() & Qt::ItemIsEnabled);
        QVERIFY(palette->itemOf(10800)->flags() & Qt::ItemIsEnabled);
        const bool activatedSludge = shell.works().modules().registry().Find("ACTSLDGE") != nullptr;
        QCOMPARE(bool(palette->itemOf(500)->flags() & Qt::ItemIsEnabled), activatedSludge);
        QCOMPARE(palette->itemOf(500)->toolTip(0).isEmpty(), activatedSludge);
        QCOMPARE(palette->dragData(palette->tree()->topLevelItem(0)), nullptr);  // a category starts no drag
        palette->grab().save(ShotFolder(root) + QStringLiteral("/palette.png"));

        // Two units dropped from the palette, each named in its New dialog.
        shell.context().state.editNewProcess = true;
        const std::int16_t first = activatedSludge ? 500 : 700;
        QString title;
        modals.next(NameIn(QStringLiteral("Aeration North"), &title));
        dropFromPalette(*palette, first, 203, 152);
        QTRY_VERIFY(!modals.pending());
        const Flowsheet& fs = build.flowsheet();
        QCOMPARE(fs.processes.count(), 1);
        const FlowsheetProcess a = fs.processes[1];
        QCOMPARE(a.typeCode, first);
        QCOMPARE(QString::fromStdString(a.name), QStringLiteral("Aeration North"));
        QVERIFY(title.startsWith(QStringLiteral("New ")));
        QCOMPARE(a.id, std::int16_t{1});
        QCOMPARE(a.index, std::int16_t{1});
        // Centred on the drop point, then snapped to the grid of 10.
        const int resource = PictureResource(a.typeCode, PictureOffsetOf(a.typeCode, a.pictureNumber));
        float left = static_cast<float>(203 - canvas_->pictureWidth(resource) / 2);
        float top = static_cast<float>(152 - canvas_->pictureHeight(resource) / 2);
        SnapToGrid(left, top, 10);
        QCOMPARE(a.x, left);
        QCOMPARE(a.y, top);
        QCOMPARE(a.pictureNumber, FirstPictureNumber(first, false));
        QCOMPARE(a.labelX, -1.0f);
        QVERIFY(!a.showLabel);
        QCOMPARE(build.selection().process, 1);
        QVERIFY(window.objectItem(11)->isEnabled());
        // Build view: Name and dimensions and Connectivity; nothing that needs a run.
        QVERIFY(window.inputItem(1)->isEnabled());
        // Connectivity is offered where the unit's module answers it.
        QCOMPARE(window.inputItem(2)->isEnabled(), shell.works()
                                                       .modules()
                                                       .registry()
                                                       .Find(activatedSludge ? "ACTSLDGE" : "SECONDRY")
                                                       ->Offers(UnitRole::ShowConnections));
        QVERIFY(!window.inputItem(5)->isEnabled());
        QVERIFY(!window.processItem(2)->isVisible());
        QCOMPARE(a.model, static_cast<std::int16_t>(activatedSludge ? a.model : 2));

        modals.next(NameIn(QStringLiteral("Final tank South"), nullptr));
        dropFromPalette(*palette, 700, 503, 352);
        QTRY_VERIFY(!modals.pending());
        QCOMPARE(fs.processes.count(), 2);
        const FlowsheetProcess b = fs.processes[2];
        QCOMPARE(b.typeCode, std::int16_t{700});
        QCOMPARE(b.index, static_cast<std::int16_t>(first == 700 ? 2 : 1));
        QCOMPARE(QString::fromStdString(b.name), QStringLiteral("Final tank South"));

        // A cancelled New dialog leaves a deleted entry and no icon.
        modals.next(
            [](QWidget* dialog) { QTest::mouseClick(dialog->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton); });
        dropFromPalette(*palette, 700, 703, 152);
        QTRY_VERIFY(!modals.pending());
        QCOMPARE(fs.processes.count(), 3);
        QVERIFY(fs.processes[3].deleted);
        QCOMPARE(canvas_->processItem(3) == nullptr || !canvas_->processItem(3)->isVisible(), true);
        QCOMPARE(build.selection().process, 0);

        // The first unit's outlet joined to the second's inlet with the mouse; the
        // drawn picture and the connection points are those of the same picture number.
        const ProcessTypeCatalogue& catalogue = build.catalogue();
        const ConnectorPoints from =
            ConnectorPointsOf(catalogue[catalogue.FindProcessTypeIndex(a.typeCode)], a.pictureNumber);
        const ConnectorPoints to = ConnectorPointsOf(catalogue[catalogue.FindProcessTypeIndex(700)], b.pictureNumber);
        // Pressed on the icon, within 4 pixels of the point (which may lie on its edge).
        const auto inside = [this](const FlowsheetProcess& p, int position, double x, double y) {
            const QRectF box = canvas_->processItem(position)->sceneBoundingRect();
            return QPointF(std::clamp(p.x + x, box.left() + 2, box.right() - 2),
                           std::clamp(p.y + y, box.top() + 2, box.bottom() - 2));
        };
        const QPointF outlet = inside(a, 1, from.x[3], from.y[3]);
        const QPointF inlet = inside(b, 2, to.x[0], to.y[0]);
        const double ox = outlet.x(), oy = outlet.y();
        const double ix = inlet.x(), iy = inlet.y();
        QTest::mousePress(canvas_->viewport(), Qt::LeftButton, {}, At(ox, oy));
        QTest::mouseMove(canvas_->viewport(), At((ox + ix) / 2, (oy + iy) / 2));
        QTest::mouseMove(canvas_->viewport(), At(ix, iy));
        QTest::mouseRelease(canvas_->viewport(), Qt::LeftButton, {}, At(ix, iy));
        QCOMPARE(fs.links.count(), 1);
        QCOMPARE(fs.links[1].toProcessId, b.id);
        QCOMPARE(fs.links[1].fromProcessId, a.id);
        QVERIFY(window.objectItem(10)->isEnabled());

        // The second renamed through the process menu's Name and dimensions item.
        QTest::mouseClick(canvas_->viewport(), Qt::LeftButton, {}, At(b.x + 20, b.y + 20));
        QCOMPARE(build.selection().process, 2);
        build.works().DataChanged = false;
        modals.next(NameIn(QStringLiteral("Final tank East"), nullptr));
        window.inputItem(1)->trigger();
        QTRY_VERIFY(!modals.pending());
        QCOMPARE(QString::fromStdString(fs.processes[2].name), QStringLiteral("Final tank East"));
        QVERIFY(build.works().DataChanged);
        QCOMPARE(canvas_->processItem(2)->toolTip(), QStringLiteral("Final tank East"));
        canvas_->viewport()->grab().save(ShotFolder(root) + QStringLiteral("/palette_placed.png"));

        // Saved, closed and opened again: the same records and unit names.
        shell.menus().menus().FileMenuDispatch(0, file_item::SaveWorks);
        QVERIFY(!build.works().DataChanged);
        const FlowsheetProcess savedA = fs.processes[1];
        const FlowsheetProcess savedB = fs.processes[2];
        const FlowstreamLink savedLink = fs.links[1];
        const std::int16_t id = build.works().ID;
        QVERIFY(build.CloseWorks(false));
        QVERIFY(!palette->isVisible());
        build.OpenWorksById(id);
        QApplication::processEvents();
        QCOMPARE(fs.processes.count(), 2);
        QVERIFY(fs.processes[1] == savedA);
        QVERIFY(fs.processes[2] == savedB);
        QCOMPARE(fs.links.count(), 1);
        QVERIFY(fs.links[1] == savedLink);
        UnitModule* settlers = shell.works().modules().registry().Find("SECONDRY");
        QCOMPARE(QString::fromStdString(settlers->UnitName(savedB.index)), QStringLiteral("Final tank East"));
        if (first == 700)
            QCOMPARE(QString::fromStdString(settlers->UnitName(savedA.index)), QStringLiteral("Aeration North"));
        QVERIFY(window.palette()->isVisible());
    }
};

QTEST_MAIN(PaletteWindowTest)
#include "palette_window_test.moc"
