#include "tracer/ui/tracer_window.h"

#include "common/box_edit.h"

#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <cctype>
#include <QVBoxLayout>

namespace velda::calculators {
namespace {

const char* const kFilter = "Text (*.TXT) (*.txt);;Text (*.PRN) (*.prn);;Text (*.DAT) (*.dat);;Text (*.RES) (*.res);;"
                            "All files (*.*) (*)";

}  // namespace

TracerWindow::TracerWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle("Tracer Tests");
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* worksLine = new QHBoxLayout;
    works_ = new QLineEdit(central);
    auto* worksLabel = new QLabel("&Works:", central);
    worksLabel->setBuddy(works_);
    worksLine->addWidget(worksLabel);
    worksLine->addWidget(works_);
    layout->addLayout(worksLine);

    auto* body = new QHBoxLayout;
    grid_ = new QTableWidget(kTracerRows, 2, central);
    grid_->setHorizontalHeaderLabels({"Time", "Concentration"});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int r = 0; r < kTracerRows; ++r)
        for (int c = 0; c < 2; ++c)
            grid_->setItem(r, c, new QTableWidgetItem);
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { freshCell_ = true; });
    body->addWidget(grid_);

    auto* side = new QVBoxLayout;
    auto* frame = new QGroupBox("Options", central);
    auto* frameLayout = new QVBoxLayout(frame);
    const char* captions[] = {"&Use all data", "&Truncate", "&Iteratively truncate"};
    for (int i = 0; i < 3; ++i) {
        options_[i] = new QRadioButton(captions[i], frame);
        frameLayout->addWidget(options_[i]);
        const TailMode mode = static_cast<TailMode>(i + 1);
        connect(options_[i], &QRadioButton::toggled, this, [this, mode](bool on) {
            if (on)
                form_.mode = mode;
        });
    }
    options_[0]->setChecked(true);
    side->addWidget(frame);
    calculate_ = new QPushButton("&Calculate", central);
    side->addWidget(calculate_);
    auto* results = new QFormLayout;
    meanTime_ = new QLabel(central);
    deviation_ = new QLabel(central);
    stages_ = new QLabel(central);
    // Empty panels would shrink to nothing before the first answer; each holds ten digits.
    for (QLabel* panel : {meanTime_, deviation_, stages_}) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    }
    results->addRow("Mean time", meanTime_);
    results->addRow("Standard deviation", deviation_);
    results->addRow("Number of stages", stages_);
    side->addLayout(results);
    side->addStretch();
    body->addLayout(side);
    layout->addLayout(body);
    setCentralWidget(central);

    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&New", this, &TracerWindow::newData);
    file->addAction("&Load", this, &TracerWindow::load);
    file->addAction("&Save", this, &TracerWindow::save);
    file->addAction("E&xit", this, &QWidget::close);
    menuBar()->addAction("&Help", this, [this] { ShowCalculatorMessage(this, kTracerHelpText, "Tracer Help"); });
    menuBar()->addAction("&About", this, [this] { ShowCalculatorMessage(this, kTracerAboutText, "About Tracer"); });
    connect(calculate_, &QPushButton::clicked, this, &TracerWindow::calculate);
    connect(works_, &QLineEdit::returnPressed, this, [this] {
        grid_->setFocus();
        grid_->setCurrentCell(0, 0);
    });
}

QRadioButton* TracerWindow::option(TailMode mode) const { return options_[static_cast<int>(mode) - 1]; }

void TracerWindow::gridToForm()
{
    form_.works = works_->text().toStdString();
    for (int r = 1; r <= kTracerRows; ++r) {
        form_.rows[r].time = grid_->item(r - 1, 0)->text().toStdString();
        form_.rows[r].concentration = grid_->item(r - 1, 1)->text().toStdString();
    }
}

void TracerWindow::formToGrid()
{
    works_->setText(QString::fromStdString(form_.works));
    for (int r = 1; r <= kTracerRows; ++r) {
        grid_->item(r - 1, 0)->setText(QString::fromStdString(form_.rows[r].time));
        grid_->item(r - 1, 1)->setText(QString::fromStdString(form_.rows[r].concentration));
    }
    meanTime_->setText(QString::fromStdString(form_.meanTimePanel));
    deviation_->setText(QString::fromStdString(form_.deviationPanel));
    stages_->setText(QString::fromStdString(form_.stagesPanel));
}

bool TracerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QTableWidgetItem* item = grid_->currentItem();
        if (!item)
            return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            grid_->setCurrentCell(std::min(grid_->currentRow() + 1, kTracerRows - 1), grid_->currentColumn());
            return true;
        }
        // Tab goes on to the next cell (time, then concentration, then the next row's time)
        // and Shift+Tab back; as a control character it would have removed the cell's last digit.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            const int columns = grid_->columnCount();
            const int last = kTracerRows * columns - 1;
            const int at = grid_->currentRow() * columns + grid_->currentColumn();
            const int next = key->key() == Qt::Key_Tab ? std::min(at + 1, last) : std::max(at - 1, 0);
            grid_->setCurrentCell(next / columns, next % columns);
            return true;
        }
        char typed = 0;
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
            typed = '\b';
        else if (!key->text().isEmpty() && key->text().at(0).unicode() < 128)
            typed = static_cast<char>(key->text().at(0).unicode());
        if (typed == 0)
            return false;  // arrows and the like move as usual
        // A number typed into a cell just reached takes the cell's place; Backspace edits what is there.
        const bool replaces = freshCell_ && (std::isdigit(static_cast<unsigned char>(typed)) || typed == '.');
        freshCell_ = false;
        item->setText(
            QString::fromStdString(TracerForm::TypeKey(replaces ? std::string() : item->text().toStdString(), typed)));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TracerWindow::showMessages(const std::vector<CalculatorMessage>& messages)
{
    for (const auto& m : messages)
        ShowCalculatorMessage(this, m.text, m.title);
    if (!messages.empty()) {
        grid_->setFocus();
        grid_->setCurrentCell(0, 0);
    }
}

void TracerWindow::calculate()
{
    gridToForm();
    const auto messages = form_.calculate();
    formToGrid();
    showMessages(messages);
}

void TracerWindow::newData()
{
    gridToForm();
    form_.clear();
    formToGrid();
    grid_->setCurrentCell(0, 0);
}

void TracerWindow::load()
{
    const QString path = QFileDialog::getOpenFileName(this, "Load", QString(), kFilter);
    if (path.isEmpty())
        return;
    gridToForm();
    const bool read = form_.loadFile(path.toStdString());
    formToGrid();
    if (!read) {
        const CalculatorMessage m = form_.failureMessage(kTracerReadError);
        ShowCalculatorMessage(this, m.text, m.title);
    }
}

void TracerWindow::save()
{
    const QString path = QFileDialog::getSaveFileName(this, "Save", QString(), kFilter);
    if (path.isEmpty())
        return;
    gridToForm();
    if (!form_.saveFile(path.toStdString())) {
        const CalculatorMessage m = form_.failureMessage(kTracerSaveError);
        ShowCalculatorMessage(this, m.text, m.title);
    }
}

}  // namespace velda::calculators
