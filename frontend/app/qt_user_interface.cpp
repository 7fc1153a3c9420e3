/*
 * Carries out the program's requests to the user with Qt widgets: message boxes, file dialogs,
 * status and progress, the busy cursor, help pages and outside programs. Requests arrive in plain
 * types and codes, are translated to Qt's terms on the way in, and the answers are translated
 * back. Windows are opened over the main window, except help asked for from a modal window. Status
 * and progress are dropped when there is no main window.
 */
#include "app/qt_user_interface.h"

#include "dialogs/ui/dialog_windows.h"

#include "shell/ui/input_box.h"
#include "shell/ui/main_window.h"

#include <QProcess>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QUrl>

#include <algorithm>

namespace velda::frontend::ui {

namespace {

QString BoxText(const std::string& text)
{
    // Message texts carry CR LF pairs; a Qt label breaks lines at LF alone.
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The order matters: the first button is the usual default, and the second is the one a request
// can choose instead.
struct ButtonSet {
    QList<QMessageBox::StandardButton> buttons;
};

ButtonSet ButtonsOf(int code)
{
    switch (code) {
    case box_style::OkCancel: return {{QMessageBox::Ok, QMessageBox::Cancel}};
    case box_style::YesNoCancel: return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}};
    case box_style::YesNo: return {{QMessageBox::Yes, QMessageBox::No}};
    case box_style::RetryCancel: return {{QMessageBox::Retry, QMessageBox::Cancel}};
    // An unknown code gives a lone OK button, so the set is not empty and messageBox can take its
    // first element without a test.
    default: return {{QMessageBox::Ok}};
    }
}

int AnswerOf(int standardButton)
{
    switch (standardButton) {
    case QMessageBox::Ok: return answer::Ok;
    case QMessageBox::Cancel: return answer::Cancel;
    case QMessageBox::Abort: return answer::Abort;
    case QMessageBox::Retry: return answer::Retry;
    case QMessageBox::Ignore: return answer::Ignore;
    case QMessageBox::Yes: return answer::Yes;
    case QMessageBox::No: return answer::No;
    default: return answer::None;
    }
}

QMessageBox::Icon IconOf(int icon)
{
    switch (icon) {
    case box_style::Critical: return QMessageBox::Critical;
    case box_style::Question: return QMessageBox::Question;
    case box_style::Exclamation: return QMessageBox::Warning;
    case box_style::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

QtUserInterface::~QtUserInterface()
{
    // The override cursor belongs to the whole application, so a wait cursor still set would
    // outlast this object.
    if (busy_)
        QApplication::restoreOverrideCursor();
}

QWidget* QtUserInterface::parentWidget() const { return window_; }

int QtUserInterface::messageBox(const MessageBoxRequest& request)
{
    QMessageBox box(parentWidget());
    box.setWindowTitle(QString::fromStdString(request.caption));
    box.setText(BoxText(request.text));
    // Plain text keeps Qt from reading a message with angle brackets as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setIcon(IconOf(request.icon));
    const ButtonSet set = ButtonsOf(request.buttons);
    for (auto b : set.buttons)
        box.addButton(b);
    // The second button becomes the default only if there is one: a Yes and No box then starts on
    // No, while a box with OK alone stays on OK.
    std::size_t defaultIndex = request.secondButtonDefault && set.buttons.size() > 1 ? 1 : 0;
    box.setDefaultButton(set.buttons[static_cast<qsizetype>(defaultIndex)]);
    // Escape answers Cancel where that button exists; otherwise the choice is left to Qt.
    if (set.buttons.contains(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowModality(Qt::ApplicationModal);
    if (request.systemModal)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // When no button is recorded the answer is None, so callers can get a value that matches none
    // of the buttons shown.
    return clicked == nullptr ? answer::None : AnswerOf(box.standardButton(clicked));
}

void QtUserInterface::beep() { QApplication::beep(); }

void QtUserInterface::setStatusText(const std::string& text)
{
    if (window_ != nullptr)
        window_->setStatusPanelText(QString::fromStdString(text));
}

void QtUserInterface::setProgress(int percent)
{
    if (window_ != nullptr)
        window_->setProgressValue(percent);
}

void QtUserInterface::setBusy(bool busy)
{
    // Qt stacks override cursors, and each one set must be restored once. Ignoring a repeated
    // value keeps at most one from here on the stack, so two calls with true are undone by one
    // with false.
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

std::string QtUserInterface::inputBox(const InputBoxRequest& request)
{
    InputBox box(request, parentWidget());
    return box.ask().toStdString();
}

namespace {

// The file dialog drawn by Qt itself (where the platform offers none of its own)
// keeps its size, type and date columns as wide as their texts ("383 bytes",
// "plain text document"), and opens wide enough to hold them beside the names.
void ShowFileColumnsWhole(QFileDialog& dialog)
{
    // If no such view is found, for instance because the platform draws its own dialog, the dialog
    // is left as it is.
    auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (files == nullptr || files->header() == nullptr)
        return;
    // Counting starts at 1 because column 0 holds the names, which keep their own sizing.
    for (int c = 1; c < files->header()->count(); ++c)
        files->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    constexpr int kWidth = 900;
    const QScreen* screen = dialog.screen();
    const int room = screen != nullptr ? screen->availableGeometry().width() : kWidth;
    // The dialog is only ever widened, and not beyond the screen: to 900 on a screen 1366 wide, to
    // 800 on one 800 wide.
    if (dialog.width() < std::min(kWidth, room))
        dialog.resize(std::min(kWidth, room), dialog.height());
}

}  // namespace

std::filesystem::path QtUserInterface::fileDialog(const FileDialogRequest& request)
{
    QFileDialog dialog(parentWidget(), QString::fromStdString(request.title));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt's option is the negative one, so the request's flag is turned round.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.promptOverwrite);
    QStringList filters;
    for (const auto& f : request.filters)
        filters << QString::fromStdString(f.description + " (" + f.pattern + ")");
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.folder.empty())
        dialog.setDirectory(QString::fromStdString(request.folder.string()));
    // The folder is set before the name, so that a bare file name is looked for in that folder.
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(request.fileName));
    ShowFileColumnsWhole(dialog);
    // Cancelling gives an empty path, which is how callers tell that nothing was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

bool QtUserInterface::startProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    // The program runs on its own, and the answer says only whether it started. Arguments go as a
    // list, so one containing spaces stays a single argument.
    return QProcess::startDetached(QString::fromStdString(program.string()), list);
}

bool QtUserInterface::openDocument(const std::filesystem::path& file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

HelpWindow* QtUserInterface::helpWindow()
{
    // Asked from a modal window (the audit log, a unit dialog), the help window is that
    // window's own: it stands in front of it and takes the mouse and keys, which a
    // window of the main window would not while the modal one is up.
    QWidget* owner = QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget() : parentWidget();
    // An open help window is reused while its owner is still the right one. Otherwise it is
    // deleted here and now, with delete-on-close switched off first, and the guarded pointer turns
    // null so that the test below makes a new one.
    if (help_ != nullptr && help_->parentWidget() != owner) {
        help_->setAttribute(Qt::WA_DeleteOnClose, false);
        delete help_.data();
    }
    if (help_ == nullptr)
        help_ = new HelpWindow(owner);
    return help_;
}

bool QtUserInterface::showHelpPage(const std::filesystem::path& page) { return helpWindow()->showPage(page); }

bool QtUserInterface::showHelpSearch(const std::filesystem::path& helpFolder, const std::string& words)
{
    // The search has no result to pass on, so the answer is true even when no page matches.
    helpWindow()->showSearch(helpFolder, QString::fromStdString(words));
    return true;
}

void QtUserInterface::runGeneratedDialog(GeneratedDialog& dialog) { RunGeneratedDialogWindow(dialog, parentWidget()); }

void QtUserInterface::runGridEditor(GridEditor& grid) { RunGridEditorWindow(grid, parentWidget()); }

}  // namespace velda::frontend::ui
