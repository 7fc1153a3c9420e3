/*
 * Fills the tree once, in the constructor, from the catalogue and the category table, then turns a
 * left press on an enabled type into a drag carrying its catalogue position as text. Each item
 * stores that position as item data; the availability check, the press filter and the drag data
 * all read it back, and a category stores 0. The item flags are the shared record of availability:
 * refreshAvailability writes them, the other steps only test them. The catalogue is kept by
 * reference, so it must outlive the window.
 */
#include "flowsheet/ui/palette_window.h"

#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velda::frontend::ui {

namespace {

// Catalogue positions count from 1, so 0 is free to mark a category heading.
constexpr int kPositionRole = Qt::UserRole;
constexpr int kTypeRole = Qt::UserRole + 1;
constexpr std::int16_t kPartnerSettler = 4100;

// A picture that can't be loaded leaves the pixmap fully transparent, so the row keeps its 32 by
// 32 icon space and the text stays aligned.
QPixmap SymbolOf(const QString& folder, std::int16_t code, bool classic)
{
    const int resource = PictureResource(code, PictureOffsetOf(code, FirstPictureNumber(code, classic)));
    QSvgRenderer renderer(QString::fromStdString(SymbolPictureFile(folder.toStdString(), resource).string()));
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        QSizeF size = renderer.defaultSize();
        // The smaller ratio keeps the proportions: a 64 by 16 picture gets min(0.5, 2) = 0.5,
        // becomes 32 by 8 and is drawn at (0, 12). The floor of 1.0 prevents a division by zero
        // for a picture without a size.
        const double scale = std::min(32.0 / std::max(1.0, size.width()), 32.0 / std::max(1.0, size.height()));
        size *= scale;
        renderer.render(&painter,
                        QRectF((32 - size.width()) / 2, (32 - size.height()) / 2, size.width(), size.height()));
    }
    return pixmap;
}

}  // namespace

// The table is built on the first call and not changed afterwards, which lets build keep pointers
// to its entries. A type code listed in no category gets no item in the tree.
const std::vector<PaletteCategory>& PaletteCategories()
{
    static const std::vector<PaletteCategory> categories = {
        {0, "Influents", {0, 5, 15, 60}},
        {50, "Sewerage system", {10, 20, 30, 40, 50}},
        {200, "Primary treatment", {100, 150, 200, 250, 260, 2300, 2400, 4800, 4900, 4100}},
        {300, "Fixed film processes", {300, 400, 2800, 2900, 3000, 3050, 3100, 3200}},
        {500, "Suspended growth processes", {500, 600, 700, 750, 1700, 2000, 2050, 2700, 2750}},
        {800, "Sludge treatment", {800, 850, 860, 870, 880, 890, 900, 910, 1600, 5000, 5700, 5800, 5900}},
        {1000, "Control functions", {1000, 1050, 1900, 5400, 5600}},
        {1100, "Other treatment processes", {1100, 1200, 1300, 1800, 5200, 10700}},
        {2100, "Thermal processing", {2100, 2200, 3300, 3400, 3500}},
        {4000, "User models", {4000}},
        {4200, "Tertiary treatment", {1500, 4200, 4300, 4700, 5100, 5500}},
        {6000, "Energy modelling", {6000, 6100, 6200, 6250, 6300, 6400, 6500}},
        {10400,
         "Mixers and splitters",
         {10000, 10050, 10100, 10150, 10200, 10300, 10400, 10425, 10450, 10500, 10550, 10600, 10650, 11100}},
        {10800, "Outlets", {10800, 10900, 11000}},
    };
    return categories;
}

PaletteWindow::PaletteWindow(const ProcessTypeCatalogue& catalogue, QString symbolsFolder, bool classicSymbols,
                             std::function<bool(int)> available, bool partnerAvailable, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      catalogue_(catalogue),
      available_(std::move(available))
{
    setObjectName(QStringLiteral("frmIconMenu"));
    setProperty("Tag", QStringLiteral("IconMenu"));
    setWindowTitle(QStringLiteral("Processes"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setSortingEnabled(false);
    tree_->setIconSize(QSize(32, 32));
    // Mouse presses in a scrolling view reach its viewport, not the tree itself, so the filter has
    // to sit there.
    tree_->viewport()->installEventFilter(this);
    layout->addWidget(tree_);
    // Building ends with an availability check, so the callback is already called during
    // construction and must be usable by then.
    build(symbolsFolder, classicSymbols, partnerAvailable);
    // 3180 by 4545 twips, at the right edge of the screen.
    resize(212, 303);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().right() - width(), screen->availableGeometry().top() + 67);
}

void PaletteWindow::build(const QString& folder, bool classic, bool partnerAvailable)
{
    // Headings are collected in a pass of their own because a type may stand before its category's
    // head in the catalogue. Their order follows the heads' catalogue positions, not the table.
    std::vector<std::pair<const PaletteCategory*, QTreeWidgetItem*>> roots;
    for (int i = 1; i <= catalogue_.count(); ++i)
        for (const PaletteCategory& category : PaletteCategories())
            if (category.head == catalogue_[i].typeCode) {
                auto* root = new QTreeWidgetItem(tree_, QStringList(QString::fromUtf8(category.caption)));
                root->setData(0, kPositionRole, 0);
                root->setFlags(Qt::ItemIsEnabled);
                roots.emplace_back(&category, root);
            }
    for (int i = 1; i <= catalogue_.count(); ++i) {
        const std::int16_t code = catalogue_[i].typeCode;
        // This type is left out altogether, not greyed, so itemOf returns nullptr for it.
        if (code == kPartnerSettler && !partnerAvailable)
            continue;
        for (const auto& [category, root] : roots) {
            if (std::find(category->types.begin(), category->types.end(), code) == category->types.end())
                continue;
            auto* item = new QTreeWidgetItem(root, QStringList(QString::fromStdString(catalogue_[i].name)));
            item->setIcon(0, QIcon(SymbolOf(folder, code, classic)));
            item->setData(0, kPositionRole, i);
            item->setData(0, kTypeRole, code);
            // A type goes under the first heading that lists it and appears once per catalogue
            // entry.
            break;
        }
    }
    tree_->expandAll();
    refreshAvailability();
}

// Without a callback every type is greyed. Clearing all flags also removes ItemIsEnabled, the flag
// that eventFilter and dragData test before a drag.
void PaletteWindow::refreshAvailability()
{
    for (int r = 0; r < tree_->topLevelItemCount(); ++r) {
        QTreeWidgetItem* root = tree_->topLevelItem(r);
        for (int c = 0; c < root->childCount(); ++c) {
            QTreeWidgetItem* item = root->child(c);
            const bool ok = available_ && available_(item->data(0, kPositionRole).toInt());
            item->setFlags(ok ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::NoItemFlags);
            item->setToolTip(0, ok ? QString() : QStringLiteral("Not available"));
        }
    }
}

QTreeWidgetItem* PaletteWindow::itemOf(std::int16_t typeCode) const
{
    for (int r = 0; r < tree_->topLevelItemCount(); ++r) {
        QTreeWidgetItem* root = tree_->topLevelItem(r);
        for (int c = 0; c < root->childCount(); ++c)
            if (root->child(c)->data(0, kTypeRole).toInt() == typeCode)
                return root->child(c);
    }
    return nullptr;
}

void PaletteWindow::showEvent(QShowEvent* event)
{
    refreshAvailability();
    QWidget::showEvent(event);
}

// The drag starts on the press itself, without waiting for a movement. Returning true keeps the
// press from the tree; presses on headings and greyed types go on to it as usual.
bool PaletteWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tree_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton)
            if (QTreeWidgetItem* item = tree_->itemAt(press->position().toPoint()))
                if (item->data(0, kPositionRole).toInt() > 0 && (item->flags() & Qt::ItemIsEnabled)) {
                    startDrag(item);
                    return true;
                }
    }
    return QWidget::eventFilter(watched, event);
}

// The chosen position is stored here, before the drag runs, so it stays set even when the drag is
// dropped nowhere.
QMimeData* PaletteWindow::dragData(QTreeWidgetItem* item)
{
    if (item == nullptr || item->data(0, kPositionRole).toInt() <= 0 || !(item->flags() & Qt::ItemIsEnabled))
        return nullptr;
    // Two entries of the same name choose the first of them in the catalogue.
    const QString name = item->text(0);
    // With the same name at positions 12 and 30, pressing the item of 30 yields 12.
    int position = item->data(0, kPositionRole).toInt();
    for (int i = 1; i <= catalogue_.count(); ++i)
        if (QString::fromStdString(catalogue_[i].name) == name) {
            position = i;
            break;
        }
    chosen_ = position;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kPaletteMimeType), QByteArray::number(position));
    return data;
}

void PaletteWindow::startDrag(QTreeWidgetItem* item)
{
    QMimeData* data = dragData(item);
    if (data == nullptr)
        return;
    // The drag takes over the data object, and Qt disposes of the drag when it has ended, so
    // neither is deleted here.
    auto* drag = new QDrag(tree_);
    drag->setMimeData(data);
    drag->setPixmap(item->icon(0).pixmap(32, 32));
    drag->setHotSpot(QPoint(16, 16));
    drag->exec(Qt::CopyAction);
}

}  // namespace velda::frontend::ui
