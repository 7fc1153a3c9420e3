#pragma once
// The copy utility's windows: the options window, the selection list, the progress
// window, and the desktop's answers to the program's questions.

#include "copy_program.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QRadioButton;

namespace velda::dbcopy {

class OptionsWindow : public QDialog {
    Q_OBJECT
public:
    explicit OptionsWindow(QWidget* parent = nullptr);
    CopyMode mode() const;
    QRadioButton* option(int index) const { return options_[index]; }

private:
    QRadioButton* options_[3] = {};
};

class SelectionWindow : public QDialog {
    Q_OBJECT
public:
    SelectionWindow(const QString& title, const std::vector<std::string>& names, QWidget* parent = nullptr);
    std::vector<int> selectedRows() const;
    QListWidget* list() const { return list_; }

private:
    QListWidget* list_ = nullptr;
};

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);
    void setTables(float percent);
    void setFiles(int count);
    void setInfluents(int count);
    QString filesText() const;
    QString influentsText() const;

private:
    QProgressBar* tables_ = nullptr;
    QLabel* files_ = nullptr;
    QLabel* influents_ = nullptr;
};

class DesktopCopyInterface : public CopyProgramInterface {
public:
    std::optional<CopyMode> chooseMode() override;
    std::filesystem::path askOpenFile(const std::filesystem::path& initial, const std::string& title,
                                      bool mustExist) override;
    std::filesystem::path askSaveFile(const std::string& title) override;
    std::vector<int> selectRows(const std::string& title, const std::vector<std::string>& names) override;
    Answer show(const MessageBox& box) override;
    void note(const std::string& text, const std::string& title) override;
    void tablesProgress(float percent) override;
    void filesCopied(int count) override;
    void influentsCopied(int count) override;
    ProgressWindow* progressWindow() const { return progress_.get(); }

private:
    ProgressWindow& progress();
    std::unique_ptr<ProgressWindow> progress_;
    // The results files of every works the copy has copied, each works' own count starting
    // again at 1; the influent profiles copied after them have a line of their own.
    int filesTotal_ = 0;
};

}  // namespace velda::dbcopy
