#include "works/ui/select_works_dialog.h"

#include "shell/ui/window_helpers.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velda::frontend::ui {

SelectWorksDialog::SelectWorksDialog(const PickListRequest& request, QWidget* parent)
    : QDialog(parent), multi_(request.multi)
{
    setWindowTitle(QString::fromStdString(request.caption));
    // A fixed dialog without a control box: OK or Cancel close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    single_ = new QListWidget(this);
    single_->setSelectionMode(QAbstractItemView::SingleSelection);
    multiple_ = new QListWidget(this);
    multiple_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    single_->setVisible(!multi_);
    multiple_->setVisible(multi_);

    const bool chinese = request.language == "CHINESE";
    ok_ = new QPushButton(chinese ? QString::fromUtf8("确定") : QStringLiteral("&OK"), this);
    cancel_ = new QPushButton(chinese ? QString::fromUtf8("取消") : QStringLiteral("&Cancel"), this);
    ok_->setDefault(true);

    QListWidget* inUse = list();
    for (const std::string& name : request.names)
        inUse->addItem(QString::fromStdString(name));
    if (inUse->count() > 0)
        inUse->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    // Both lists share one place; only the one in use is visible.
    layout->addWidget(single_);
    layout->addWidget(multiple_);
    layout->addLayout(buttons);
    resize(320, 280);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(single_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(multiple_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel, and the Escape key, leave nothing selected, so that the caller sees no choice.
    connect(this, &QDialog::rejected, this, &SelectWorksDialog::clearSelections);
}

QListWidget* SelectWorksDialog::list() const { return multi_ ? multiple_ : single_; }

void SelectWorksDialog::clearSelections()
{
    single_->clearSelection();
    multiple_->clearSelection();
}

std::vector<int> SelectWorksDialog::chosen() const
{
    std::vector<int> positions;
    const QListWidget* inUse = list();
    for (int row = 0; row < inUse->count(); ++row)
        if (inUse->item(row)->isSelected())
            positions.push_back(row);
    return positions;
}

std::vector<int> SelectWorksDialog::pick()
{
    CentreOnScreen(this);
    exec();
    return chosen();
}

}  // namespace velda::frontend::ui
