#include "works/audit/ui/audit_window.h"

#include "shell/print_layout.h"
#include "shell/ui/print_jobs.h"
#include "shell/ui/window_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>

namespace velda::frontend::ui {

namespace {

// Lays out and paints one heading with its text, going on from y.
void PaintTextBox(QPainter& painter, QPrinter& printer, const QString& heading, const QString& text, double& y)
{
    const QFont normal = painter.font();
    QFont bold = normal;
    bold.setBold(true);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QFontMetricsF metrics(normal, &printer);
    auto measure = [&metrics](std::string_view line) {
        return metrics.horizontalAdvance(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    };
    for (const PrintLine& line :
         LayoutPrintedText(heading.toStdString(), text.toStdString(), 0.9 * page.width(), measure)) {
        painter.setFont(line.bold ? bold : normal);
        const QFontMetricsF m(painter.font(), &printer);
        if (y + m.lineSpacing() > page.height()) {
            printer.newPage();
            y = 0;
        }
        painter.drawText(QPointF(0, y + m.ascent()), QString::fromStdString(line.text));
        y += m.lineSpacing();
    }
    painter.setFont(normal);
}

}  // namespace

AuditWindow::AuditWindow(const QString& language, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditAudit"));
    setWindowTitle(QStringLiteral("Audit Trail Log"));
    const bool chinese = language == QStringLiteral("CHINESE");

    user_ = new QLineEdit(this);
    user_->setObjectName(QStringLiteral("txtUser"));
    // The session logs the signed-in user; the box only shows who that is.
    user_->setReadOnly(true);
    log_ = new QPlainTextEdit(this);
    log_->setObjectName(QStringLiteral("txtLog"));
    log_->setReadOnly(true);
    log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("txtComments"));
    comments_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    ok_ = new QPushButton(chinese ? QStringLiteral("确定") : QStringLiteral("&OK"), this);
    print_ = new QPushButton(chinese ? QStringLiteral("打印") : QStringLiteral("&Print"), this);
    copy_ = new QPushButton(chinese ? QStringLiteral("复印") : QStringLiteral("&Copy"), this);
    help_ = new QPushButton(chinese ? QStringLiteral("帮助") : QStringLiteral("&Help"), this);
    ok_->setDefault(true);
    for (QPushButton* b : {ok_, print_, copy_, help_})
        b->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("User"), this), 0, 0);
    layout->addWidget(user_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Current audit comments"), this), 1, 0, 1, 2);
    layout->addWidget(log_, 2, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Additional comments"), this), 3, 0, 1, 2);
    layout->addWidget(comments_, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ok_, print_, copy_, help_})
        buttons->addWidget(b);
    layout->addLayout(buttons, 5, 0, 1, 2);
    resize(520, 460);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(help_, &QPushButton::clicked, this, [this] {
        if (showHelp)
            showHelp(HelpTopic);
    });
    connect(print_, &QPushButton::clicked, this, [this] {
        if (printRequested)
            printRequested(*this);
    });
    connect(copy_, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(copiedText()); });
}

void AuditWindow::reject() { accept(); }

void AuditWindow::fill(const QString& user, const QString& log)
{
    user_->setText(user);
    logText_ = log;
    QString shown = log;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    log_->setPlainText(shown);
    comments_->clear();
}

QString AuditWindow::comments() const
{
    QString typed = comments_->toPlainText();
    typed.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return typed;
}

QString AuditWindow::copiedText() const { return logText_ + QStringLiteral("\r\n") + comments(); }

bool AuditWindow::print(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    double y = 0;
    PaintTextBox(painter, printer, QStringLiteral("Audit log - history"), logText_, y);
    printer.newPage();
    y = 0;
    PaintTextBox(painter, printer, QStringLiteral("Audit log - new comments"), comments(), y);
    return painter.end();
}

std::string QtAuditDialog::AskComments(const std::string& user, const std::string& log)
{
    AuditWindow window(language_ ? language_() : QString(), parent_);
    window.showHelp = showHelp_;
    auto printer = printer_;
    window.printRequested = [printer](const AuditWindow& w) {
        if (PrintJobs* jobs = printer ? printer() : nullptr)
            jobs->Print(w.windowTitle(), [&w](QPrinter& p) { return w.print(p); });
    };
    window.fill(QString::fromStdString(user), QString::fromStdString(log));
    if (beforeShow)
        beforeShow(window);
    ShowDialogCentred(&window, true, parent_);
    return window.comments().toStdString();
}

}  // namespace velda::frontend::ui
