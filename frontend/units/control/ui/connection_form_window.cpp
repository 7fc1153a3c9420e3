#include "units/control/ui/connection_form_window.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <vector>

namespace velda::frontend {

namespace {

struct SideWidgets {
    QGroupBox* frame = nullptr;
    // One button per kind offered, with the kind it chooses.
    std::vector<std::pair<QRadioButton*, std::int16_t>> kinds;
    std::vector<QRadioButton*> inputs;  // the ladder form's input numbers
    QComboBox* name = nullptr;
    QComboBox* stage = nullptr;
    QComboBox* quantity = nullptr;
};

void Fill(QComboBox* box, const ChoiceList& list, bool readOnly)
{
    const QSignalBlocker block(box);
    box->clear();
    for (const std::string& entry : list.entries)
        box->addItem(QString::fromStdString(entry));
    box->setCurrentIndex(list.selected);
    box->setEnabled(list.enabled && !readOnly);
}

SideWidgets MakeSide(const QString& title, const QString& quantityLabel, bool ladderInput, QWidget* parent)
{
    SideWidgets w;
    w.frame = new QGroupBox(title, parent);
    auto* layout = new QFormLayout(w.frame);
    if (ladderInput) {
        auto* numbers = new QHBoxLayout;
        for (int i = 1; i <= 5; ++i) {
            auto* b = new QRadioButton(QString::number(i), w.frame);
            b->setAutoExclusive(false);
            w.inputs.push_back(b);
            numbers->addWidget(b);
        }
        layout->addRow(QObject::tr("Variable"), numbers);
    }
    auto* options = new QHBoxLayout;
    const std::vector<std::pair<QString, std::int16_t>> kinds =
        ladderInput ? std::vector<std::pair<QString, std::int16_t>>{{QObject::tr("Not used"), connection_kind::None},
                                                                    {QObject::tr("Stream"), connection_kind::Stream},
                                                                    {QObject::tr("Process"), connection_kind::Process},
                                                                    {QObject::tr("Time"), connection_kind::Time},
                                                                    {QObject::tr("Mod time"), connection_kind::ModTime}}
                    : std::vector<std::pair<QString, std::int16_t>>{{QObject::tr("Stream"), connection_kind::Stream},
                                                                    {QObject::tr("Process"), connection_kind::Process}};
    for (const auto& [caption, kind] : kinds) {
        auto* b = new QRadioButton(caption, w.frame);
        b->setAutoExclusive(false);
        w.kinds.emplace_back(b, kind);
        options->addWidget(b);
    }
    layout->addRow(options);
    w.name = new QComboBox(w.frame);
    w.stage = new QComboBox(w.frame);
    w.quantity = new QComboBox(w.frame);
    w.name->setObjectName(title + "Name");
    w.stage->setObjectName(title + "Stage");
    w.quantity->setObjectName(title + "Quantity");
    layout->addRow(QObject::tr("Name"), w.name);
    layout->addRow(QObject::tr("Stage"), w.stage);
    layout->addRow(quantityLabel, w.quantity);
    return w;
}

}  // namespace

bool ShowConnectionFormWindow(ControllerConnectionForm& form, QWidget* parent,
                              const std::function<void(int topic)>& help)
{
    QDialog dialog(parent);
    dialog.setObjectName("ConnectionForm");
    dialog.setWindowTitle(QString::fromStdString(form.Caption()));
    auto* layout = new QVBoxLayout(&dialog);
    const bool ladder = form.Kind() == FormKind::Ladder;
    SideWidgets in = MakeSide(QObject::tr("Input"), QObject::tr("Determinand"), ladder, &dialog);
    SideWidgets out = MakeSide(QObject::tr("Output"), QObject::tr("Parameter"), false, &dialog);
    layout->addWidget(in.frame);
    layout->addWidget(out.frame);
    out.frame->setVisible(form.ShowsOutput());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    if (help) {
        buttons->addButton(QDialogButtonBox::Help);
        QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog,
                         [&help, &form] { help(form.HelpContext()); });
    }
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    const bool readOnly = form.ReadOnly();
    std::function<void()> refresh = [&] {
        for (std::size_t i = 0; i < in.inputs.size(); ++i) {
            const QSignalBlocker block(in.inputs[i]);
            in.inputs[i]->setChecked(static_cast<int>(i) == form.CurrentInput());
            in.inputs[i]->setEnabled(!readOnly);
        }
        for (auto [w, side] : {std::pair{&in, &form.Input()}, std::pair{&out, &form.Output()}}) {
            for (auto& [button, kind] : w->kinds) {
                const QSignalBlocker block(button);
                button->setChecked(side->kind == kind);
                const bool noStream = w == &in && kind == connection_kind::Stream && !form.StreamInputsOffered();
                button->setEnabled(!readOnly && !noStream);
            }
            Fill(w->name, side->names, readOnly);
            Fill(w->stage, side->stages, readOnly);
            Fill(w->quantity, side->quantities, readOnly);
        }
    };
    auto clicked = [&](auto action) {
        return [&, action](auto... args) {
            action(args...);
            refresh();
        };
    };
    for (std::size_t i = 0; i < in.inputs.size(); ++i)
        QObject::connect(in.inputs[i], &QRadioButton::clicked,
                         clicked([&form, i](bool) { form.ChooseInputSlot(static_cast<int>(i)); }));
    for (const auto& [button, kind] : in.kinds)
        QObject::connect(button, &QRadioButton::clicked,
                         clicked([&form, kind = kind](bool) { form.ChooseInputKind(kind); }));
    for (const auto& [button, kind] : out.kinds)
        QObject::connect(button, &QRadioButton::clicked,
                         clicked([&form, kind = kind](bool) { form.ChooseOutputKind(kind); }));
    QObject::connect(in.name, &QComboBox::activated, clicked([&](int i) { form.ChooseInputName(i); }));
    QObject::connect(in.stage, &QComboBox::activated, clicked([&](int i) { form.ChooseInputStage(i); }));
    QObject::connect(in.quantity, &QComboBox::activated, clicked([&](int i) { form.ChooseInputQuantity(i); }));
    QObject::connect(out.name, &QComboBox::activated, clicked([&](int i) { form.ChooseOutputName(i); }));
    QObject::connect(out.stage, &QComboBox::activated, clicked([&](int i) { form.ChooseOutputStage(i); }));
    QObject::connect(out.quantity, &QComboBox::activated, clicked([&](int i) { form.ChooseOutputQuantity(i); }));
    refresh();
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace velda::frontend
