#include "calibration/ui/parameters_window.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velda::frontend::calibration {

namespace {

constexpr int kParameterRows = 30;
constexpr int kMirrorRows = 10;

bool SameLink(const LinkRow& a, const LinkRow& b)
{
    return a.masterRow == b.masterRow && a.unit == b.unit && a.stageIndex == b.stageIndex;
}

}  // namespace

ParametersWindow::ParametersWindow(const StudyWorks& works, UnitListFor dialog, QWidget* parent)
    : QDialog(parent), works_(works)
{
    const bool optimisation = dialog == UnitListFor::Optimisation;
    setObjectName(optimisation ? QStringLiteral("frmOptimParam") : QStringLiteral("frmParameters"));
    setWindowTitle(QStringLiteral("Parameters"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new ParameterGrid(works, dialog, kParameterRows, this);
    layout->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    if (!optimisation) {
        auto* link = new QPushButton(QStringLiteral("&Link ..."), this);
        link->setObjectName(QStringLiteral("cmdLink"));
        connect(link, &QPushButton::clicked, this, [this] { linkCommand(); });
        buttons->addWidget(link);
    }
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    buttons->addWidget(box);
    layout->addLayout(buttons);
    resize(760, 420);
}

void ParametersWindow::AddLinks(int masterRow, const std::vector<LinkRow>& chosen)
{
    for (LinkRow link : chosen) {
        link.masterRow = masterRow;
        if (std::none_of(links_.begin(), links_.end(), [&link](const LinkRow& l) { return SameLink(l, link); }))
            links_.push_back(link);
    }
}

void ParametersWindow::linkCommand()
{
    const int row = std::max(0, grid_->currentRow());
    const FlowsheetProcess* master = works_.Names().Process(CellText(*grid_, row, 0));
    if (master == nullptr)
        return;
    SlavedParametersWindow mirrors(works_, *master, this);
    if (mirrors.noSlaves()) {
        QMessageBox::information(this, windowTitle(), QStringLiteral("This unit has no mirror units."));
        return;
    }
    if (mirrors.exec() == QDialog::Accepted)
        AddLinks(row + 1, mirrors.Chosen(row + 1));
}

SlavedParametersWindow::SlavedParametersWindow(const StudyWorks& works, const FlowsheetProcess& master, QWidget* parent)
    : QDialog(parent), works_(works)
{
    setObjectName(QStringLiteral("frmSlavedParameters"));
    setWindowTitle(QStringLiteral("Linked units"));
    std::vector<std::string> names{std::string()};
    if (works_.processes != nullptr)
        for (const FlowsheetProcess& p : *works_.processes)
            if (!p.deleted && p.typeCode == master.typeCode && p.id != master.id)
                names.push_back(p.name);
    noSlaves_ = names.size() == 1;
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(kMirrorRows, 2, this);
    grid_->setObjectName(QStringLiteral("grdSlaved"));
    grid_->setHorizontalHeaderLabels({"Unit", "Stage"});
    for (int row = 0; row < kMirrorRows; ++row) {
        QComboBox* unit = ListCell(*grid_, row, 0, names);
        ListCell(*grid_, row, 1, {});
        connect(unit, &QComboBox::currentIndexChanged, this, [this, row] {
            std::vector<std::string> stages;
            if (const FlowsheetProcess* p = works_.Names().Process(CellText(*grid_, row, 0)))
                for (int s = 1; s <= std::max<int>(1, p->numberOfStages); ++s)
                    stages.push_back(std::to_string(s));
            ListCell(*grid_, row, 1, stages);
        });
    }
    layout->addWidget(grid_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
}

std::vector<LinkRow> SlavedParametersWindow::Chosen(int masterRow) const
{
    std::vector<LinkRow> chosen;
    for (int row = 0; row < grid_->rowCount(); ++row) {
        LinkRow link{masterRow, CellText(*grid_, row, 0), CellIndex(*grid_, row, 1)};
        if (link.unit.empty())
            continue;
        if (std::none_of(chosen.begin(), chosen.end(), [&link](const LinkRow& l) { return SameLink(l, link); }))
            chosen.push_back(link);
    }
    return chosen;
}

}  // namespace velda::frontend::calibration
