#include "ui/copy_windows.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velda::dbcopy {
namespace {

const char* const kFilter = "Database files (*.MDB) (*.mdb *.MDB);;All files (*)";

QDialogButtonBox* OkCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

OptionsWindow::OptionsWindow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Velda Copy Utility v. 2.12 March 2012");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("This utility copies selected data from one Velda model database to another.", this));
    const char* captions[] = {"Copy a complete &database", "Copy a selection of &works",
                              "Copy a selection of &influent patterns"};
    for (int i = 0; i < 3; ++i) {
        options_[i] = new QRadioButton(captions[i], this);
        layout->addWidget(options_[i]);
    }
    // The whole-database copy is built in but not offered.
    options_[0]->setVisible(false);
    options_[1]->setChecked(true);
    layout->addWidget(OkCancel(this));
}

CopyMode OptionsWindow::mode() const { return options_[2]->isChecked() ? CopyMode::InfluentPatterns : CopyMode::Works; }

SelectionWindow::SelectionWindow(const QString& title, const std::vector<std::string>& names, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const std::string& n : names)
        list_->addItem(QString::fromStdString(n));
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    layout->addWidget(list_);
    layout->addWidget(OkCancel(this));
}

std::vector<int> SelectionWindow::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : list_->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    return rows;
}

ProgressWindow::ProgressWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setWindowTitle("Copy Progress - Version 2.12 March 2012");
    auto* layout = new QGridLayout(this);
    tables_ = new QProgressBar(this);
    tables_->setRange(0, 100);
    files_ = new QLabel(this);
    files_->setStyleSheet("color: red;");
    layout->addWidget(new QLabel("Database", this), 0, 0);
    layout->addWidget(tables_, 0, 1);
    layout->addWidget(new QLabel("Results copied", this), 1, 0);
    layout->addWidget(files_, 1, 1);
    influents_ = new QLabel(this);
    influents_->setStyleSheet("color: red;");
    layout->addWidget(new QLabel("Influent profiles copied", this), 2, 0);
    layout->addWidget(influents_, 2, 1);
}

void ProgressWindow::setTables(float percent) { tables_->setValue(static_cast<int>(percent)); }

void ProgressWindow::setFiles(int count) { files_->setText(QString::number(count)); }

void ProgressWindow::setInfluents(int count) { influents_->setText(QString::number(count)); }

QString ProgressWindow::filesText() const { return files_->text(); }

QString ProgressWindow::influentsText() const { return influents_->text(); }

std::optional<CopyMode> DesktopCopyInterface::chooseMode()
{
    OptionsWindow window;
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.mode();
}

std::filesystem::path DesktopCopyInterface::askOpenFile(const std::filesystem::path& initial, const std::string& title,
                                                        bool mustExist)
{
    const QString path = mustExist ? QFileDialog::getOpenFileName(nullptr, QString::fromStdString(title),
                                                                  QString::fromStdString(initial.string()), kFilter)
                                   : QFileDialog::getSaveFileName(nullptr, QString::fromStdString(title),
                                                                  QString::fromStdString(initial.string()), kFilter,
                                                                  nullptr, QFileDialog::DontConfirmOverwrite);
    return path.toStdString();
}

std::filesystem::path DesktopCopyInterface::askSaveFile(const std::string& title)
{
    return QFileDialog::getSaveFileName(nullptr, QString::fromStdString(title), "*.MDB", kFilter).toStdString();
}

std::vector<int> DesktopCopyInterface::selectRows(const std::string& title, const std::vector<std::string>& names)
{
    SelectionWindow window(QString::fromStdString(title), names);
    if (window.exec() != QDialog::Accepted)
        return {};
    return window.selectedRows();
}

Answer DesktopCopyInterface::show(const MessageBox& box)
{
    if (box.beep)
        QApplication::beep();
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (box.buttons) {
    case Buttons::Ok: buttons = QMessageBox::Ok; break;
    case Buttons::RetryCancel: buttons = QMessageBox::Retry | QMessageBox::Cancel; break;
    case Buttons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::AbortRetryIgnore: buttons = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
    }
    const QMessageBox::Icon icon = box.icon == Icon::Warning    ? QMessageBox::Warning
                                   : box.icon == Icon::Question ? QMessageBox::Question
                                                                : QMessageBox::NoIcon;
    QMessageBox message(icon, MessageBox::Title, QString::fromStdString(box.text), buttons);
    switch (message.exec()) {
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Ignore: return Answer::Ignore;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Ok;
    }
}

void DesktopCopyInterface::note(const std::string& text, const std::string& title)
{
    QMessageBox message(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                        QMessageBox::Ok);
    message.exec();
}

ProgressWindow& DesktopCopyInterface::progress()
{
    if (!progress_) {
        progress_ = std::make_unique<ProgressWindow>();
        progress_->show();
    }
    return *progress_;
}

void DesktopCopyInterface::tablesProgress(float percent)
{
    progress().setTables(percent);
    QApplication::processEvents();
}

void DesktopCopyInterface::filesCopied(int)
{
    progress().setFiles(++filesTotal_);
    QApplication::processEvents();
}

void DesktopCopyInterface::influentsCopied(int count)
{
    progress().setInfluents(count);
    QApplication::processEvents();
}

}  // namespace velda::dbcopy
