#include "shell/ui/diagnostics_window.h"

#include "shell/diagnostics.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace velda::frontend::ui {

DiagnosticsWindow::DiagnosticsWindow(const DiagnosticsLog& log, QWidget* parent) : QWidget(parent), log_(log)
{
    setObjectName("frmDiagnostics");
    setWindowTitle(QStringLiteral("Diagnostics"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("txtDiagnostics");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font = text_->font();
    font.setBold(true);
    text_->setFont(font);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::Text, Qt::red);
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    text_->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    resize(500, 300);
    refresh();
}

void DiagnosticsWindow::refresh()
{
    text_->setPlainText(QString::fromStdString(log_.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString DiagnosticsWindow::shownText() const { return text_->toPlainText(); }

}  // namespace velda::frontend::ui
