#include "works/ui/edit_works_dialog.h"

#include "shell/ui/print_jobs.h"
#include "shell/ui/text_printing.h"
#include "shell/ui/window_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velda::frontend::ui {

namespace {

// The title is selected whole whenever it gets the focus.
class SelectAllLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

}  // namespace

EditWorksDialog::EditWorksDialog(const WorksNotes& stored, const std::string& language, QWidget* parent,
                                 PrintJobs* printJobs)
    : QDialog(parent), stored_(stored), printJobs_(printJobs)
{
    setWindowTitle(QStringLiteral("Notes - Works and Runs"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    const bool chinese = language == "CHINESE";
    auto caption = [chinese](const char* english, const char* inChinese) {
        return chinese ? QString::fromUtf8(inChinese) : QString::fromUtf8(english);
    };
    name_ = new SelectAllLineEdit(this);
    notes_ = new QPlainTextEdit(this);
    notes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ok_ = new QPushButton(caption("&OK", "确定"), this);
    cancel_ = new QPushButton(caption("&Cancel", "取消"), this);
    reset_ = new QPushButton(caption("&Reset", "重设置"), this);
    print_ = new QPushButton(caption("&Print", "打印"), this);
    copy_ = new QPushButton(caption("Cop&y", "复印"), this);
    help_ = new QPushButton(caption("&Help", "帮助"), this);
    ok_->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Works title:"), this), 0, 0);
    fields->addWidget(name_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Notes:"), this), 1, 0, Qt::AlignTop);
    fields->addWidget(notes_, 1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {ok_, cancel_, reset_, print_, copy_, help_})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(ok_, &QPushButton::clicked, this, [this] {
        cancelled_ = false;
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        reject();
    });
    connect(reset_, &QPushButton::clicked, this, &EditWorksDialog::reset);
    connect(print_, &QPushButton::clicked, this, &EditWorksDialog::print);
    connect(copy_, &QPushButton::clicked, this, &EditWorksDialog::copy);
    // Help has no page of its own.

    reset();
}

void EditWorksDialog::reset()
{
    name_->setText(QString::fromStdString(stored_.name));
    notes_->setPlainText(QString::fromStdString(stored_.memo));
}

WorksNotes EditWorksDialog::texts() const
{
    return WorksNotes{name_->text().toStdString(), notes_->toPlainText().toStdString()};
}

QString EditWorksDialog::clipboardText() const
{
    return name_->text() + QStringLiteral("\r\n") + notes_->toPlainText();
}

void EditWorksDialog::print()
{
    // The printer, a preview or a PDF file, as everywhere the program prints.
    const PrintPainter paint = [this](QPrinter& p) { return PrintTextBox(name_->text(), notes_->toPlainText(), p); };
    if (printJobs_ != nullptr) {
        printJobs_->Print(windowTitle(), paint);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    PrintJobs jobs(printer, this);
    jobs.Print(windowTitle(), paint);
}

void EditWorksDialog::copy() { QApplication::clipboard()->setText(clipboardText()); }

std::optional<WorksNotes> EditWorksDialog::edit()
{
    CentreOnScreen(this);
    exec();
    if (cancelled_)
        return std::nullopt;
    return texts();
}

}  // namespace velda::frontend::ui
