/*
 * Asks how a Sankey diagram is scaled and which values it shows, as two independent pairs of radio
 * buttons. The caller's two flags set the buttons at the start and are overwritten only when OK is
 * pressed.
 */
#include "results/streams/ui/sankey_options_window.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velda::frontend::ui {

namespace {
// The width a title bar gives its icon and its buttons, in pixels.
constexpr int kTitleBarFurniture = 120;
}  // namespace

// The window flags leave a title bar without a close button; Escape still rejects the dialog.
SankeyOptionsWindow::SankeyOptionsWindow(bool linear, bool concentration, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSankeyOptions"));
    setWindowTitle(QStringLiteral("Sankey diagram options"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    const char* names[] = {"optLinear", "optLogarithmic", "optConcentration", "optLoad"};
    const char* captions[] = {"Linear", "Logarithmic", "Concentration", "Load"};
    for (int frame = 0; frame < 2; ++frame) {
        auto* box = new QGroupBox(frame == 0 ? QStringLiteral("Scaling") : QStringLiteral("Values"), this);
        auto* inner = new QVBoxLayout(box);
        // One button group for each box, so that a choice of scaling does not clear the choice of
        // values.
        auto* group = new QButtonGroup(box);
        for (int k = 0; k < 2; ++k) {
            // Numbers the options through both boxes: frame 1 with k = 0 gives 2, "Concentration".
            // The accessors below rely on this order.
            const int i = 2 * frame + k;
            options_[i] = new QRadioButton(QString::fromLatin1(captions[i]), box);
            options_[i]->setObjectName(QString::fromLatin1(names[i]));
            group->addButton(options_[i]);
            inner->addWidget(options_[i]);
        }
        layout->addWidget(box);
    }
    options_[linear ? 0 : 1]->setChecked(true);
    options_[concentration ? 2 : 3]->setChecked(true);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok);
    // Its title reads whole in the title bar, beside the frame's icon and buttons: the
    // options alone make the window narrower than the words "Sankey diagram options".
    QFont title = font();
    // Measured in bold, which is wider, so that a bold title bar font has room too.
    title.setBold(true);
    setMinimumWidth(QFontMetrics(title).horizontalAdvance(windowTitle()) + kTitleBarFurniture);
}

bool SankeyOptionsWindow::linear() const { return options_[0]->isChecked(); }
bool SankeyOptionsWindow::concentration() const { return options_[2]->isChecked(); }
// Gives null for an index outside 0 to 3.
QRadioButton* SankeyOptionsWindow::option(int index) const
{
    return index >= 0 && index < 4 ? options_[index] : nullptr;
}

// Returns false and leaves both flags as they were when the dialog is not accepted.
bool EditSankeyOptions(bool& linear, bool& concentration, QWidget* parent)
{
    SankeyOptionsWindow dialog(linear, concentration, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    linear = dialog.linear();
    concentration = dialog.concentration();
    return true;
}

}  // namespace velda::frontend::ui
