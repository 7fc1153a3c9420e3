#include "units/control/ui/fuzzy_editor_window.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <map>

namespace velda::frontend {

namespace {

const QStringList kInputTitles = {"Type", "Name", "Stage", "Determinand", "Minimum", "Maximum", "VS",
                                  "S1",   "S2",   "A1",    "A2",          "L1",      "L2",      "VL"};
const QStringList kOutputTitles = {"Name",           "Stage",          "Parameter",      "Minimum",       "Maximum",
                                   "Large decrease", "Small decrease", "Small increase", "Large increase"};

// One grid of the editor: list cells as combo boxes, number cells as items,
// every change handed to the model and the row shown again from it.
class GridView {
public:
    GridView(FuzzyEditor& editor, FuzzyGrid grid, QTableWidget* table) : editor_(editor), grid_(grid), table_(table)
    {
        QObject::connect(table_, &QTableWidget::cellChanged, [this](int row, int column) {
            if (filling_)
                return;
            const QTableWidgetItem* item = table_->item(row, column);
            editor_.SetText(grid_, row, column, item != nullptr ? item->text().toStdString() : std::string());
            ShowRow(row);
        });
        QObject::connect(table_, &QTableWidget::cellClicked, [this](int row, int) {
            editor_.Click(grid_, row);
            ShowRow(row);
        });
    }

    void ShowAll()
    {
        const auto& rows = editor_.Rows(grid_);
        table_->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            ShowRow(r);
    }

    void ShowRow(int row)
    {
        const auto& rows = editor_.Rows(grid_);
        if (row < 0 || row >= static_cast<int>(rows.size()))
            return;
        filling_ = true;
        const FuzzyGridRow& cells = rows[static_cast<std::size_t>(row)];
        for (int c = 0; c < static_cast<int>(cells.size()) && c < table_->columnCount(); ++c) {
            const FuzzyCell& cell = cells[static_cast<std::size_t>(c)];
            if (cell.list.empty()) {
                if (table_->cellWidget(row, c) != nullptr)
                    table_->removeCellWidget(row, c);
                auto* item = new QTableWidgetItem(QString::fromStdString(cell.text));
                if (editor_.ReadOnly())
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                table_->setItem(row, c, item);
                continue;
            }
            auto* box = qobject_cast<QComboBox*>(table_->cellWidget(row, c));
            if (box == nullptr) {
                box = new QComboBox(table_);
                table_->setCellWidget(row, c, box);
                QObject::connect(box, &QComboBox::activated, [this, row, c](int i) {
                    editor_.Choose(grid_, row, c, i);
                    ShowRow(row);
                });
            }
            const QSignalBlocker block(box);
            box->clear();
            for (const std::string& entry : cell.list)
                box->addItem(QString::fromStdString(entry));
            box->setCurrentIndex(cell.Choice());
            box->setEnabled(!editor_.ReadOnly());
        }
        filling_ = false;
    }

    // The Delete key empties the selected rows, or the current one.
    void DeleteSelected()
    {
        int first = table_->currentRow(), last = first;
        for (const QTableWidgetSelectionRange& range : table_->selectedRanges()) {
            first = std::min(first < 0 ? range.topRow() : first, range.topRow());
            last = std::max(last, range.bottomRow());
        }
        editor_.ClearRows(grid_, first, last);
        for (int r = first; r <= last; ++r)
            ShowRow(r);
    }

private:
    FuzzyEditor& editor_;
    FuzzyGrid grid_;
    QTableWidget* table_;
    bool filling_ = false;
};

class DeleteKeyFilter : public QObject {
public:
    explicit DeleteKeyFilter(std::function<void()> onDelete, QObject* parent)
        : QObject(parent), onDelete_(std::move(onDelete))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            onDelete_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onDelete_;
};

QTableWidget* Table(const QString& name, const QStringList& titles, QWidget* parent)
{
    auto* table = new QTableWidget(0, static_cast<int>(titles.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(titles);
    return table;
}

}  // namespace

bool ShowFuzzyEditorWindow(FuzzyEditor& editor, QWidget* parent)
{
    QDialog dialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    dialog.setObjectName("frmFuzzy");
    dialog.setWindowTitle(QObject::tr("Fuzzy Logic Editor"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* tabs = new QTabWidget(&dialog);
    tabs->setObjectName("tsMenu");
    layout->addWidget(tabs);

    auto* inputs = Table("sprdIn", kInputTitles, tabs);
    auto* outputs = Table("sprdOut", kOutputTitles, tabs);
    QStringList ruleTitles = {"Output", "Change"};
    for (const std::string& title : editor.RuleInputTitles())
        ruleTitles << QString::fromStdString(title);
    auto* rules = Table("sprdRules", ruleTitles, tabs);
    GridView inputView(editor, FuzzyGrid::Inputs, inputs);
    GridView outputView(editor, FuzzyGrid::Outputs, outputs);
    GridView ruleView(editor, FuzzyGrid::Rules, rules);
    const std::map<QTableWidget*, GridView*> views = {{inputs, &inputView}, {outputs, &outputView}, {rules, &ruleView}};
    for (const auto& [table, view] : views) {
        GridView* v = view;
        table->installEventFilter(new DeleteKeyFilter([v] { v->DeleteSelected(); }, table));
        view->ShowAll();
    }
    tabs->addTab(inputs, QObject::tr("Inputs"));
    tabs->addTab(outputs, QObject::tr("Outputs"));
    tabs->addTab(rules, QObject::tr("Control rules"));

    auto* config = new QWidget(tabs);
    auto* form = new QFormLayout(config);
    auto* interval = new QLineEdit(QString::fromStdString(editor.samplingInterval), config);
    interval->setObjectName("txtSamplingInterval");
    auto* validator = new QDoubleValidator(0, 1e9, 6, interval);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    interval->setValidator(validator);
    auto* domain = new QComboBox(config);
    domain->setObjectName("cboDomainMethod");
    domain->addItems({QObject::tr("Triangular"), QObject::tr("Rectangular")});
    domain->setCurrentIndex(editor.domainMethod);
    auto* rule = new QComboBox(config);
    rule->setObjectName("cboOutputRule");
    rule->addItems({QObject::tr("Relative"), QObject::tr("Absolute")});
    rule->setCurrentIndex(editor.outputRule);
    for (QWidget* w : {static_cast<QWidget*>(interval), static_cast<QWidget*>(domain), static_cast<QWidget*>(rule)})
        w->setEnabled(!editor.ReadOnly());
    form->addRow(QObject::tr("Sampling interval (h)"), interval);
    form->addRow(QObject::tr("Fuzzy domain for inputs"), domain);
    form->addRow(QObject::tr("Output values"), rule);
    tabs->addTab(config, QObject::tr("Config"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QObject::tr("OK"), &dialog);
    ok->setObjectName("cmdOK");
    auto* cancel = new QPushButton(QObject::tr("Cancel"), &dialog);
    cancel->setObjectName("cmdCancel");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    dialog.resize(913, 533);  // 13695 by 7995 twips
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        editor.samplingInterval = interval->text().toStdString();
        editor.domainMethod = domain->currentIndex();
        editor.outputRule = rule->currentIndex();
    }
    editor.Close(!accepted);
    return accepted;
}

}  // namespace velda::frontend
