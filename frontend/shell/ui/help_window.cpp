#include "shell/ui/help_window.h"

#include "shell/help_search.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace velda::frontend::ui {

HelpWindow::HelpWindow(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    contents->setObjectName(QStringLiteral("helpContents"));
    contents->setAutoDefault(false);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    back->setObjectName(QStringLiteral("helpBack"));
    back->setAutoDefault(false);
    auto* label = new QLabel(QStringLiteral("&Search:"), this);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("helpSearch"));
    search_->setPlaceholderText(QStringLiteral("words to find in the help pages"));
    label->setBuddy(search_);
    bar->addWidget(contents);
    bar->addWidget(back);
    bar->addSpacing(12);
    bar->addWidget(label);
    bar->addWidget(search_, 1);
    layout->addLayout(bar);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_, 1);
    resize(720, 560);

    connect(contents, &QPushButton::clicked, this, [this] {
        if (!folder_.empty())
            showPage(folder_ / "index.html");
    });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    back->setEnabled(false);
    connect(search_, &QLineEdit::returnPressed, this, &HelpWindow::search);
}

bool HelpWindow::showPage(const std::filesystem::path& page)
{
    folder_ = page.parent_path();
    browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(page.string())));
    bringToFront();
    return !browser_->document()->isEmpty();
}

void HelpWindow::showSearch(const std::filesystem::path& folder, const QString& words)
{
    folder_ = folder;
    search_->setText(words);
    search();
    bringToFront();
    search_->setFocus(Qt::OtherFocusReason);
    search_->selectAll();
}

void HelpWindow::search()
{
    const std::string words = search_->text().toStdString();
    browser_->setHtml(QString::fromStdString(HelpSearchPage(SearchHelpPages(folder_, words), words)));
}

void HelpWindow::bringToFront()
{
    show();
    raise();
    activateWindow();
}

}  // namespace velda::frontend::ui
