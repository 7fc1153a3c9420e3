#include "shell/ui/input_box.h"

#include "shell/ui/window_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velda::frontend::ui {

namespace {

// The answer is selected whole whenever the box gets the focus.
class SelectAllLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        if (!text().isEmpty())
            selectAll();
    }
};

}  // namespace

InputBox::InputBox(const InputBoxRequest& request, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromStdString(request.caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    prompt_ = new QLabel(QString::fromStdString(request.prompt), this);
    answer_ = new SelectAllLineEdit(QString::fromStdString(request.defaultAnswer), this);
    ok_ = new QPushButton(QString::fromStdString(request.okCaption), this);
    cancel_ = new QPushButton(QString::fromStdString(request.cancelCaption), this);
    ok_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(answer_);
    layout->addLayout(buttons);
    setSizeGripEnabled(false);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel, and the Escape key, empty the answer.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, answer_, &QLineEdit::clear);
    answer_->setFocus();
    answer_->selectAll();
}

QString InputBox::ask()
{
    CentreOnScreen(this);
    exec();
    return answer_->text();
}

}  // namespace velda::frontend::ui
