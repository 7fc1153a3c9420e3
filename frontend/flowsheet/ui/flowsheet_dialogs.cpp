/*
 * Builds the flowsheet's report window and three dialogs in code, without form files. The report
 * is a read-only grid that lives on by itself, while the dialogs are filled from flowsheet records
 * when they are constructed. The link name dialog hands back text for its caller to read. The
 * links dialog keeps a view record that is recomputed when another process is picked and then
 * copied into its boxes. The linked units dialog alone changes the flowsheet, through the editor
 * and only when it is accepted.
 */
#include "flowsheet/ui/flowsheet_dialogs.h"

#include "works/works_lifecycle.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace velda::frontend::ui {

namespace {
// std::string is read as UTF-8 here, and toStdString() writes UTF-8 back, so names survive the
// round trip through a widget unchanged.
QString Q(const std::string& text) { return QString::fromStdString(text); }
// List items carry their process position under this role, because a row number says nothing about
// the position: row 0 may well hold process 4.
constexpr int kPositionRole = Qt::UserRole;
}  // namespace

// Returns at once with the window already shown. The window deletes itself when closed, so a
// caller that keeps the pointer must not use it after that, unless through a QPointer.
QDialog* ShowReportWindow(const ReportTable& table, QWidget* parent)
{
    auto* window = new QDialog(parent, Qt::Window);
    window->setObjectName(QStringLiteral("frmStreamReport"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(Q(table.caption));
    auto* layout = new QVBoxLayout(window);
    // The number of columns comes from the headers, so a table that hides them still needs one
    // header for each column of its rows.
    auto* grid = new QTableWidget(static_cast<int>(table.rows.size()), static_cast<int>(table.headers.size()), window);
    grid->setObjectName(QStringLiteral("sprdResults"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList headers;
    for (const std::string& header : table.headers)
        headers << Q(header);
    grid->setHorizontalHeaderLabels(headers);
    grid->horizontalHeader()->setVisible(!table.hideHeaders);
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(table.rows[static_cast<std::size_t>(r)].size()); ++c)
            grid->setItem(
                r, c, new QTableWidgetItem(Q(table.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
    // Measured only now, since the widths depend on the cells filled in above.
    grid->resizeColumnsToContents();
    layout->addWidget(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, window);
    QObject::connect(buttons, &QDialogButtonBox::accepted, window, &QDialog::close);
    layout->addWidget(buttons);
    window->resize(560, 400);
    window->show();
    return window;
}

// --- Edit link ---

EditLinkDialog::EditLinkDialog(const std::string& connection, const std::string& name, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), stored_(name)
{
    // The customised window hints leave a title bar without a close button. The name passed in is
    // kept in stored_ apart from the edit box, so typing never alters it.
    setObjectName(QStringLiteral("frmEditLink"));
    setWindowTitle(QStringLiteral("Edit link"));
    auto* layout = new QVBoxLayout(this);
    connection_ = new QLabel(Q(connection), this);
    connection_->setObjectName(QStringLiteral("lblConnection"));
    layout->addWidget(connection_);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Name:"), this));
    input_ = new QLineEdit(Q(name), this);
    input_->setObjectName(QStringLiteral("txtInput"));
    row->addWidget(input_);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* reset = new QPushButton(QStringLiteral("&Reset"), this);
    reset->setObjectName(QStringLiteral("cmdReset"));
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("cmdHelp"));
    for (QPushButton* button : {ok, cancel, reset, help})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Reset only puts the opening name back into the box and leaves the dialog open. With "A"
    // passed in and "B" typed, the box shows "A" again.
    connect(reset, &QPushButton::clicked, this, [this] { input_->setText(Q(stored_)); });
    // With the whole name selected and focused, the first key typed replaces it.
    input_->selectAll();
    input_->setFocus();
}

// Reads the box as it stands, whether the dialog was accepted or cancelled, and does not check for
// an empty name. The caller has to look at the dialog's result first.
std::string EditLinkDialog::name() const { return input_->text().toStdString(); }

// --- Links ---

LinksDialog::LinksDialog(const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue, int link, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      flowsheet_(flowsheet),
      catalogue_(catalogue),
      link_(link),
      view_(LinksDialogFor(flowsheet, catalogue, link))
{
    setObjectName(QStringLiteral("frmLinksDialog"));
    setWindowTitle(QStringLiteral("Links"));
    auto* grid = new QGridLayout(this);
    auto* caption = new QLabel(Q(view_.caption), this);
    caption->setObjectName(QStringLiteral("lblLink"));
    auto* name = new QLineEdit(Q(view_.name), this);
    name->setObjectName(QStringLiteral("txtLink"));
    fromProcess_ = new QComboBox(this);
    fromProcess_->setObjectName(QStringLiteral("cboFromProcess"));
    outlet_ = new QComboBox(this);
    outlet_->setObjectName(QStringLiteral("cboOutlet"));
    toProcess_ = new QComboBox(this);
    toProcess_->setObjectName(QStringLiteral("cboToProcess"));
    inlet_ = new QComboBox(this);
    inlet_->setObjectName(QStringLiteral("cboInlet"));
    grid->addWidget(caption, 0, 0);
    grid->addWidget(name, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("From"), this), 1, 0);
    grid->addWidget(fromProcess_, 1, 1);
    grid->addWidget(outlet_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("To"), this), 2, 0);
    grid->addWidget(toProcess_, 2, 1);
    grid->addWidget(inlet_, 2, 2);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    grid->addWidget(ok, 3, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Both process lists hold the same names in the order of view_.processes, so an entry's index
    // in either box is an index into that list. They are filled once, and fill() only moves their
    // selection.
    for (const std::string& process : view_.processes) {
        fromProcess_->addItem(Q(process));
        toProcess_->addItem(Q(process));
    }
    fill();
    // activated is emitted for the user's choices only, not for setCurrentIndex(). The selections
    // made in fill() therefore cannot call back into these handlers.
    connect(fromProcess_, &QComboBox::activated, this, [this](int entry) {
        ChooseFromProcess(view_, flowsheet_, catalogue_, link_, entry);
        fill();
    });
    connect(toProcess_, &QComboBox::activated, this, [this](int entry) {
        ChooseToProcess(view_, flowsheet_, catalogue_, link_, entry);
        fill();
    });
}

// Copies view_ into the four boxes. Run it after each change to view_, as the port names depend on
// the processes chosen.
void LinksDialog::fill()
{
    fromProcess_->setCurrentIndex(view_.fromProcess);
    toProcess_->setCurrentIndex(view_.toProcess);
    outlet_->clear();
    for (const std::string& name : view_.outlets)
        outlet_->addItem(Q(name));
    // Must follow the refill: clear() drops the selection to -1 and the first addItem() makes it
    // 0. With three outlets and view_.outlet at 1, this line moves it from 0 to 1.
    outlet_->setCurrentIndex(view_.outlet);
    inlet_->clear();
    for (const std::string& name : view_.inlets)
        inlet_->addItem(Q(name));
    inlet_->setCurrentIndex(view_.inlet);
}

// --- Linked units ---

LinkedUnitsDialog::LinkedUnitsDialog(FlowsheetEditor& editor, bool chinese, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), editor_(editor)
{
    setObjectName(QStringLiteral("frmLink"));
    setWindowTitle(QStringLiteral("Linked units"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Available processes"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Linked"), this), 0, 1);
    choices_ = new QListWidget(this);
    choices_->setObjectName(QStringLiteral("lstChoice"));
    linked_ = new QListWidget(this);
    linked_->setObjectName(QStringLiteral("lstLink"));
    grid->addWidget(choices_, 1, 0);
    grid->addWidget(linked_, 1, 1);
    // The caption is spelled as UTF-8 bytes, so it does not depend on the encoding the source is
    // compiled with.
    auto* ok = new QPushButton(chinese ? QString::fromUtf8("\xE7\xA1\xAE\xE5\xAE\x9A") : QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    grid->addWidget(ok, 2, 1);
    connect(ok, &QPushButton::clicked, this, &LinkedUnitsDialog::accept);
    for (const LinkChoice& choice : MasterChoices(editor_.flowsheet())) {
        auto* item = new QListWidgetItem(Q(choice.name), choices_);
        item->setData(kPositionRole, choice.position);
    }
    connect(choices_, &QListWidget::currentRowChanged, this, [this] { choose(); });
}

// Rebuilds the right-hand list for the current master from the editor's state. Ticks live only in
// the list items until OK, so moving to another master discards those not yet applied.
void LinkedUnitsDialog::choose()
{
    linked_->clear();
    QListWidgetItem* current = choices_->currentItem();
    // Position 0 stands for no master chosen.
    chosen_ = current != nullptr ? current->data(kPositionRole).toInt() : 0;
    for (const LinkChoice& candidate : LinkCandidates(editor_.flowsheet(), editor_.linkedList(), chosen_)) {
        auto* item = new QListWidgetItem(Q(candidate.name), linked_);
        item->setData(kPositionRole, candidate.position);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(candidate.ticked ? Qt::Checked : Qt::Unchecked);
    }
}

// Overrides the dialog's own accept, so the links are applied before it closes. Cancelling never
// gets here and leaves the editor as it was.
void LinkedUnitsDialog::accept()
{
    std::vector<LinkChoice> candidates;
    for (int row = 0; row < linked_->count(); ++row) {
        QListWidgetItem* item = linked_->item(row);
        // Unticked rows are passed along with their state as well, so ApplyLinks gets the whole
        // list and not just the ticks.
        candidates.push_back(
            {item->data(kPositionRole).toInt(), item->text().toStdString(), item->checkState() == Qt::Checked});
    }
    // Nothing chosen: nothing to link.
    const std::vector<int> refused = editor_.ApplyLinks(chosen_, candidates);
    if (!refused.empty()) {
        QStringList names;
        // The refused entries are process positions, used directly as indices to look up the names
        // for the message.
        for (int p : refused)
            names << Q(editor_.flowsheet().processes[p].name);
        QMessageBox::warning(
            this, QStringLiteral("Linked units"),
            QStringLiteral("Not linked, as its master follows it: %1").arg(names.join(QStringLiteral(", "))));
    }
    // Reached after a refusal too: the warning informs the user, but does not keep the dialog
    // open.
    QDialog::accept();
}

}  // namespace velda::frontend::ui
