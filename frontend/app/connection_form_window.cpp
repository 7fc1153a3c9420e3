/*
 * Builds a modal dialog over the controllers' connection form and keeps its widgets in step with
 * the form's model. MakeSide lays out one half (two radio buttons and three lists) for the input
 * and again for the output. A click goes to a Choose call on the model, and then refresh reads
 * both halves back from it. The widgets hold no choice of their own, so a choice that changes
 * other lists shows at once.
 */
#include "app/connection_form_window.h"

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

namespace velda::frontend {

namespace {

struct SideWidgets {
    QGroupBox* frame = nullptr;
    QRadioButton* stream = nullptr;
    QRadioButton* process = nullptr;
    QComboBox* name = nullptr;
    QComboBox* stage = nullptr;
    QComboBox* quantity = nullptr;
};

// The blocker keeps clearing and refilling from sending index signals, which would look like
// choices. A selected index of -1 leaves the box blank. The model's own enabled flag still counts
// when the form is not read-only.
void Fill(QComboBox* box, const ChoiceList& list, bool readOnly)
{
    const QSignalBlocker block(box);
    box->clear();
    for (const std::string& entry : list.entries)
        box->addItem(QString::fromStdString(entry));
    box->setCurrentIndex(list.selected);
    box->setEnabled(list.enabled && !readOnly);
}

SideWidgets MakeSide(const QString& title, const QString& quantityLabel, QWidget* parent)
{
    SideWidgets w;
    w.frame = new QGroupBox(title, parent);
    auto* layout = new QFormLayout(w.frame);
    auto* options = new QHBoxLayout;
    // Radio buttons exclude each other among siblings of one parent, so the two frames keep the
    // Input pair and the Output pair independent.
    w.stream = new QRadioButton(QObject::tr("Stream"), w.frame);
    w.process = new QRadioButton(QObject::tr("Process"), w.frame);
    options->addWidget(w.stream);
    options->addWidget(w.process);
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

bool ShowConnectionFormWindow(ControllerConnectionForm& form, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName("ConnectionForm");
    dialog.setWindowTitle(QString::fromStdString(form.Caption()));
    auto* layout = new QVBoxLayout(&dialog);
    SideWidgets in = MakeSide(QObject::tr("Input"), QObject::tr("Determinand"), &dialog);
    SideWidgets out = MakeSide(QObject::tr("Output"), QObject::tr("Parameter"), &dialog);
    layout->addWidget(in.frame);
    layout->addWidget(out.frame);
    // Decided once, before the dialog opens. A hidden output side is still filled by refresh, so
    // the loop there needs no special case.
    out.frame->setVisible(form.ShowsOutput());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    const bool readOnly = form.ReadOnly();
    std::function<void()> refresh = [&] {
        // Both sides are redone after a click on either one, since a choice on one side may change
        // what the model offers on the other.
        for (auto [w, side] : {std::pair{&in, &form.Input()}, std::pair{&out, &form.Output()}}) {
            const QSignalBlocker a(w->stream), b(w->process);
            w->stream->setChecked(side->kind == connection_kind::Stream);
            w->process->setChecked(side->kind == connection_kind::Process);
            w->stream->setEnabled(!readOnly);
            w->process->setEnabled(!readOnly);
            Fill(w->name, side->names, readOnly);
            Fill(w->stage, side->stages, readOnly);
            Fill(w->quantity, side->quantities, readOnly);
        }
    };
    // Wraps a model call so that refresh always follows it. The action is copied into the handler,
    // while refresh is held by reference; that holds because exec blocks and the dialog ends with
    // this function.
    auto clicked = [&](auto action) {
        return [&, action](auto... args) {
            action(args...);
            refresh();
        };
    };
    QObject::connect(in.stream, &QRadioButton::clicked,
                     clicked([&](bool) { form.ChooseInputKind(connection_kind::Stream); }));
    QObject::connect(in.process, &QRadioButton::clicked,
                     clicked([&](bool) { form.ChooseInputKind(connection_kind::Process); }));
    QObject::connect(out.stream, &QRadioButton::clicked,
                     clicked([&](bool) { form.ChooseOutputKind(connection_kind::Stream); }));
    QObject::connect(out.process, &QRadioButton::clicked,
                     clicked([&](bool) { form.ChooseOutputKind(connection_kind::Process); }));
    // Unlike currentIndexChanged, activated comes only from the user's own pick, so Fill cannot
    // set off a handler.
    QObject::connect(in.name, &QComboBox::activated, clicked([&](int i) { form.ChooseInputName(i); }));
    QObject::connect(in.stage, &QComboBox::activated, clicked([&](int i) { form.ChooseInputStage(i); }));
    QObject::connect(in.quantity, &QComboBox::activated, clicked([&](int i) { form.ChooseInputQuantity(i); }));
    QObject::connect(out.name, &QComboBox::activated, clicked([&](int i) { form.ChooseOutputName(i); }));
    QObject::connect(out.stage, &QComboBox::activated, clicked([&](int i) { form.ChooseOutputStage(i); }));
    QObject::connect(out.quantity, &QComboBox::activated, clicked([&](int i) { form.ChooseOutputQuantity(i); }));
    refresh();
    // The model has taken each choice at its click, before OK or Cancel; the result only tells the
    // caller which button ended the dialog.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace velda::frontend
