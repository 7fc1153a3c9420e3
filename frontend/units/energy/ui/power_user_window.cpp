#include "units/energy/ui/power_user_window.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velda::frontend {

bool ShowPowerUserWindow(PowerUserForm& form, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName("frmElectricalDemand");
    dialog.setWindowTitle(QString::fromStdString(form.caption));
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName("lstUnits");
    for (const PowerUserForm::Item& entry : form.items) {
        auto* item = new QListWidgetItem(QString::fromStdString(entry.name), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
    }
    // A finished run's list is shown but not changed.
    list->setEnabled(!form.readOnly);
    layout->addWidget(list);
    auto* buttons = new QHBoxLayout();
    auto* ok = new QPushButton("OK", &dialog);
    ok->setObjectName("cmdOK");
    auto* cancel = new QPushButton("Cancel", &dialog);
    cancel->setObjectName("cmdCancel");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    dialog.setFixedSize(346, 415);
    form.cancelled = dialog.exec() != QDialog::Accepted;
    if (!form.cancelled)
        for (int i = 0; i < list->count() && i < static_cast<int>(form.items.size()); ++i)
            form.items[static_cast<std::size_t>(i)].checked = list->item(i)->checkState() == Qt::Checked;
    return true;
}

}  // namespace velda::frontend
