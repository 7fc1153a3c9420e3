/*
 * Shows a step-by-step dialog for outlining a treatment works and hands the collected inputs to a
 * callback when the last step is confirmed. The widgets hold no rules of their own: each user
 * action is passed to pages_, and refresh() then copies the resulting state back onto the buttons,
 * options and boxes. All the pages are built once in the constructor and stay in a stack, so
 * moving between steps only changes the index shown. Key presses in the boxes are checked by
 * eventFilter() before the box sees them.
 */
#include "flowsheet/wizard/ui/wizard_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velda::frontend::ui {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The position is the button id and is cast straight to WizardScheme, so the order must follow
// that enum: the fourth caption, index 3, selects static_cast<WizardScheme>(3). makeSchemePage()
// reads exactly eight entries.
constexpr const char* kSchemeCaptions[] = {"Primary treatment",
                                           "Activated sludge + settling tank",
                                           "Trickling filter + settling tank",
                                           "Primary + activated sludge + settling tank",
                                           "Primary + trickling filter + settling tank",
                                           "Rotating biological contactor + settling tank",
                                           "Sequencing batch reactor",
                                           "Build my own"};

}  // namespace

WizardWindow::WizardWindow(bool usUnits, WizardPrompts prompts, std::function<void(const WizardInputs&)> finish,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      usUnits_(usUnits),
      pages_(std::make_unique<WizardPages>(units_, std::move(prompts))),
      finish_(std::move(finish))
{
    setObjectName(QStringLiteral("frmTreatmentWizard"));
    setWindowTitle(QString::fromUtf8(kWizardTitle));
    setModal(false);
    // close() destroys the window, so it must be created with new, and a caller must not keep a
    // plain pointer to it past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_);
    // Pages are added in page-number order because refresh() shows index Page() - 1: page 1 is
    // index 0, page 5 is index 4 and the finished page, 11, is index 10. A page added out of turn
    // would shift all those after it.
    stack_->addWidget(makeSchemePage());
    for (int page = 2; page <= 10; ++page)
        stack_->addWidget(makeBoxPage(page));
    stack_->addWidget(makeFinishedPage());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    previous_ = new QPushButton(QStringLiteral("&Previous"), this);
    next_ = new QPushButton(QStringLiteral("&Next"), this);
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    previous_->setObjectName(QStringLiteral("cmdPrevious"));
    next_->setObjectName(QStringLiteral("cmdNext"));
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {previous_, next_, cancel_}) {
        // Push buttons in a QDialog are auto-default, so Enter in a box would also press one of
        // them. With this off, Enter only ends the editing of the box.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(previous_, &QPushButton::clicked, this, [this] {
        pages_->Previous();
        refresh();
    });
    connect(next_, &QPushButton::clicked, this, &WizardWindow::onNext);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::close);
    // Must come last: it uses the stack, the buttons and the widgets that the page builders
    // register.
    refresh();
}

WizardWindow::~WizardWindow() = default;

QWidget* WizardWindow::makeSchemePage()
{
    // Made without a parent; the stack takes ownership when the constructor adds the page.
    auto* page = new QGroupBox(QString::fromUtf8(WizardPages::PageCaption(1)));
    auto* v = new QVBoxLayout(page);
    auto* group = new QButtonGroup(page);
    for (int s = 0; s < 8; ++s) {
        auto* option = new QRadioButton(QString::fromUtf8(kSchemeCaptions[s]), page);
        option->setObjectName(QStringLiteral("optChoice%1").arg(s));
        schemes_[static_cast<std::size_t>(s)] = option;
        group->addButton(option, s);
        v->addWidget(option);
        // clicked is sent for user actions but not for setChecked(), so refresh() can set the
        // buttons without calling back into SelectScheme().
        connect(option, &QRadioButton::clicked, this, [this, s] {
            pages_->SelectScheme(static_cast<WizardScheme>(s));
            refresh();
        });
    }
    doNotShow_ = new QCheckBox(QStringLiteral("Do not show this again"), page);
    doNotShow_->setObjectName(QStringLiteral("chkWizard"));
    connect(doNotShow_, &QCheckBox::clicked, this, [this] { pages_->ClickDoNotShow(); });
    v->addStretch();
    v->addWidget(doNotShow_);
    return page;
}

// Adds one titled row of exclusive options to the page and records its buttons in options_ for
// refresh(). The order of the captions sets the option numbers: with "BOD-based", "COD-based" the
// second button reports index 1.
void WizardWindow::addOptions(QWidget* page, WizardOptions group, const char* title,
                              std::initializer_list<const char*> captions)
{
    auto* box = new QGroupBox(QString::fromUtf8(title), page);
    auto* h = new QHBoxLayout(box);
    auto* buttons = new QButtonGroup(box);
    OptionButtons entry{group, {}};
    int index = 0;
    for (const char* caption : captions) {
        auto* option = new QRadioButton(QString::fromUtf8(caption), box);
        buttons->addButton(option, index);
        h->addWidget(option);
        entry.buttons.push_back(option);
        connect(option, &QRadioButton::clicked, this, [this, group, index] {
            pages_->SelectOption(group, index);
            refresh();
        });
        ++index;
    }
    options_.push_back(entry);
    // The cast is unchecked, so the caller must already have given the page a QVBoxLayout.
    static_cast<QVBoxLayout*>(page->layout())->addWidget(box);
}

// Builds one of pages 2 to 10: option groups first, where the page has them, then a form with the
// page's numbered boxes. Pages 4, 6, 8 and 10 take the default branch and have boxes only.
QWidget* WizardWindow::makeBoxPage(int pageNumber)
{
    auto* page = new QGroupBox(QString::fromUtf8(WizardPages::PageCaption(pageNumber)));
    auto* v = new QVBoxLayout(page);
    switch (pageNumber) {
    case 2:
        addOptions(page, WizardOptions::PrimaryBasis, "Determinand", {"BOD-based", "COD-based"});
        addOptions(page, WizardOptions::TankShape, "Tank shape", {"Circular", "Rectangular"});
        break;
    case 3:
        addOptions(page, WizardOptions::Aeration, "Model",
                   {"BOD-based", "COD-based, CN removal", "COD-based, CNP removal"});
        break;
    case 5: {
        addOptions(page, WizardOptions::Filter, "Model", {"BOD-based", "COD-based"});
        v->addWidget(new QLabel(QStringLiteral("Filter media"), page));
        media_ = new QListWidget(page);
        media_->setObjectName(QStringLiteral("lstMedia"));
        for (const char* m : {"Single-size granite", "Graded granite", "Single-size blast-furnace slag",
                              "Graded blast-furnace slag", "Single-size crushed gravel", "Graded crushed gravel"})
            media_->addItem(QString::fromUtf8(m));
        // The first row is chosen before the signal is connected, since currentRowChanged also
        // fires for changes made in code. SelectMedia() therefore hears only of later changes.
        media_->setCurrentRow(0);
        connect(media_, &QListWidget::currentRowChanged, this, [this](int row) { pages_->SelectMedia(row); });
        v->addWidget(media_);
        break;
    }
    case 7: addOptions(page, WizardOptions::Contactor, "Model", {"BOD-based", "COD-based"}); break;
    case 9:
        addOptions(page, WizardOptions::Batch, "Model",
                   {"BOD-based", "COD-based, CN removal", "COD-based, CNP removal"});
        break;
    default: break;
    }
    auto* form = new QFormLayout;
    for (const int n : WizardPages::BoxesOfPage(pageNumber)) {
        // The text is read from pages_ only here. refresh() does not write it, so typing is not
        // disturbed by the refresh that follows each keystroke.
        auto* edit = new QLineEdit(Q(pages_->Text(n)), page);
        edit->setObjectName(QStringLiteral("txtData%1").arg(n));
        edit->installEventFilter(this);
        auto* label = new QLabel(page);
        // Registered by box number for eventFilter(), onNext() and refresh(). A number listed on
        // two pages would leave only the later widget reachable. The label stays blank until
        // refresh() sets its caption.
        boxes_[static_cast<std::size_t>(n)] = edit;
        labels_[static_cast<std::size_t>(n)] = label;
        form->addRow(label, edit);
        connect(edit, &QLineEdit::textEdited, this, [this, n](const QString& text) {
            pages_->SetText(n, text.toStdString());
            refresh();
        });
        // Sent on Enter or when the focus leaves, whereas textEdited above runs on each edit by
        // the user.
        connect(edit, &QLineEdit::editingFinished, this, [this, n] {
            pages_->LeaveBox(n);
            refresh();
        });
    }
    v->addLayout(form);
    v->addStretch();
    return page;
}

QWidget* WizardWindow::makeFinishedPage()
{
    auto* page = new QGroupBox(QString::fromUtf8(WizardPages::PageCaption(11)));
    auto* v = new QVBoxLayout(page);
    auto* text = new QLabel(QStringLiteral(
        "Congratulations! You have now completed the outline design and operating conditions for a wastewater "
        "treatment plant. VELDA will now create this plant for you. You will be able to run your model. Don't forget "
        "that you will need to check on the calibration parameters - right click over each tank, select the Input "
        "data menu and then select the sewage and process calibration menus."));
    // Without wrapping, this paragraph would widen the whole window, because the stack is sized to
    // fit its largest page.
    text->setWordWrap(true);
    text->setFont(QFont(QStringLiteral("Arial"), 12));
    auto* finish = new QLabel(QStringLiteral("Click on the Finish button to complete building your treatment works."));
    finish->setWordWrap(true);
    finish->setAlignment(Qt::AlignCenter);
    QFont bold(QStringLiteral("MS Sans Serif"), 13);
    bold.setBold(true);
    finish->setFont(bold);
    v->addWidget(text);
    v->addWidget(finish);
    v->addStretch();
    return page;
}

bool WizardWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        for (int n = 0; n < kWizardBoxes; ++n)
            if (boxes_[static_cast<std::size_t>(n)] == watched) {
                const QString typed = static_cast<QKeyEvent*>(event)->text();
                // Arrow and function keys carry no text and pass through. Keys that carry a
                // control character, such as Backspace, do reach KeyAccepted(), which must let
                // them by. It is given the text as it was before the key; a character outside
                // Latin-1 arrives as 0. Returning true swallows the key.
                if (typed.size() == 1 &&
                    !WizardPages::KeyAccepted(n, boxes_[static_cast<std::size_t>(n)]->text().toStdString(),
                                              typed.at(0).toLatin1()))
                    return true;
                break;
            }
    return QDialog::eventFilter(watched, event);
}

void WizardWindow::onNext()
{
    // A box still holding the focus (Next taken by its key) is left first.
    for (int n = 0; n < kWizardBoxes; ++n)
        if (QLineEdit* edit = boxes_[static_cast<std::size_t>(n)]; edit && edit->hasFocus())
            pages_->LeaveBox(n);
    switch (pages_->Next()) {
    case WizardStep::Closed: close(); return;
    case WizardStep::Finish: {
        setCursor(Qt::WaitCursor);
        // Keeps the buttons from being pressed again should finish_ let events be processed while
        // it runs.
        for (QPushButton* b : {previous_, next_, cancel_})
            b->setEnabled(false);
        const WizardInputs inputs = pages_->Inputs();
        // Calling an empty std::function would throw, so a window without a callback just closes.
        if (finish_)
            finish_(inputs);
        close();
        return;
    }
    case WizardStep::Moved:
    case WizardStep::Stayed: break;
    }
    refresh();
}

// Brings the widgets into line with pages_. Every handler that can change what is shown must call
// it after changing pages_.
void WizardWindow::refresh()
{
    const WizardPages& p = *pages_;
    stack_->setCurrentIndex(p.Page() - 1);
    previous_->setEnabled(p.PreviousEnabled());
    next_->setEnabled(p.NextEnabled());
    next_->setText(QString::fromUtf8(p.NextCaption()));
    schemes_[static_cast<std::size_t>(p.Scheme())]->setChecked(true);
    for (const OptionButtons& o : options_)
        for (std::size_t i = 0; i < o.buttons.size(); ++i) {
            o.buttons[i]->setEnabled(p.OptionEnabled(o.group, static_cast<int>(i)));
            // Qt ignores setChecked(false) on the checked button of an exclusive group. Going from
            // option 0 to 1, the call for button 0 does nothing, and the call for button 1 then
            // checks it and clears button 0.
            o.buttons[i]->setChecked(p.Option(o.group) == static_cast<int>(i));
        }
    for (int n = 0; n < kWizardBoxes; ++n) {
        QLineEdit* edit = boxes_[static_cast<std::size_t>(n)];
        QLabel* label = labels_[static_cast<std::size_t>(n)];
        // A box number that no page lists has no widgets.
        if (!edit)
            continue;
        label->setText(Q(p.Caption(n)));
        edit->setToolTip(Q(p.Tooltip(n)));
        edit->setVisible(p.BoxShown(n));
        label->setVisible(p.BoxShown(n));
    }
}

}  // namespace velda::frontend::ui
