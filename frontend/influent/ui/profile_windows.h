#pragma once
// The windows of the influent profiles and patterns: the profile grid, the
// pattern window, the "New profile" selection window and the "Create profile"
// time dialog. Each only shows its model (influent/profile_grid.h,
// influent/pattern_window.h) and passes the person's clicks on.

#include "influent/inputs_list.h"
#include "influent/profile_commands.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDialog>
#include <QFontMetrics>

class QMenu;
class QTableView;

#include <functional>
#include <map>
#include <tuple>
#include <vector>

class QTableView;

namespace velda::frontend::ui {

// A table of texts seen through functions, so that both grids share one view.
// A heading broken into lines no wider than the width (after a blank or a
// hyphen), its own line breaks kept; a piece wider than the width stands alone.
QString WrappedHeading(const QString& text, const QFontMetrics& metrics, int width);

class TextTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Source {
        std::function<int()> rows;
        std::function<int()> columns;
        std::function<std::string(int row, int column)> text;
        std::function<void(int row, int column, const std::string&)> setText;
        std::function<std::string(int column)> header;
        std::function<std::string(int row)> rowLabel;  // empty: the row's number
        bool numbers = true;                           // right-aligned; texts stand at the left
    };
    explicit TextTableModel(Source source, QObject* parent = nullptr)
        : QAbstractTableModel(parent), source_(std::move(source))
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // The whole table may have changed (Reset, a new row).
    void refreshAll();
    // How a column's heading is shown; none: as it stands.
    std::function<QString(const QString&)> wrapHeadings;

private:
    Source source_;
    std::map<std::pair<int, int>, QColor> backgrounds_;  // cell colours set by the window
};

// The popup of the profile and pattern grids (a right press on a cell): cut,
// copy, paste and undo on the selected block, its delete entry hidden. Cells are
// changed through the table's model, so the window's changed flag follows; each
// cut or paste can be undone, the latest first.
class GridPopup : public QObject {
public:
    explicit GridPopup(QTableView* table);

    // The menu as it opens, its actions named as the grid popup's items.
    QMenu* Menu(QWidget* parent);
    void Cut();
    void Copy() const;
    void Paste();
    void Undo();

private:
    struct Block {
        int top = 0, left = 0, bottom = -1, right = -1;
    };
    Block Selected() const;
    void Write(int row, int column, const QString& text, std::vector<std::tuple<int, int, QString>>& before);

    QTableView* table_;
    std::vector<std::vector<std::tuple<int, int, QString>>> undo_;
};

class ProfileGridWindow : public QDialog {
    Q_OBJECT
public:
    ProfileGridWindow(ProfileGridEditing& grid, QWidget* parent);
    QTableView* table() const { return table_; }
    GridPopup& popup() const { return *popup_; }

    // Escape acts as Close, with Close's question.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeIfAllowed();

    ProfileGridEditing& grid_;
    TextTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    GridPopup* popup_ = nullptr;
};

class PatternWindow : public QDialog {
    Q_OBJECT
public:
    PatternWindow(PatternEditing& pattern, QWidget* parent, bool chinese = false);
    QTableView* table() const { return table_; }
    GridPopup& popup() const { return *popup_; }
    void reject() override;

private:
    void closeIfAllowed();

    PatternEditing& pattern_;
    TextTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    GridPopup* popup_ = nullptr;
};

class PatternSelectionWindow : public QDialog {
    Q_OBJECT
public:
    PatternSelectionWindow(PatternSelection& selection, QWidget* parent);

private:
    void refresh();

    PatternSelection& selection_;
    std::function<void()> refresh_;
};

// The inputs list ("Influent Editor"): names and profile files of the live
// inputs; a double click on a file cell opens the Open dialog.
class InputsListWindow : public QDialog {
    Q_OBJECT
public:
    // Told after every edit (names are works data, profiles run data).
    InputsListWindow(INFLUENT& inputs, QWidget* parent, std::function<void()> edited = {});
    QTableView* table() const { return table_; }
    InputsList& list() { return list_; }

private:
    void colour();

    InputsList list_;
    std::function<void()> edited_;
    TextTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
};

// Shows the inputs list over the parent until it is closed; it is filled when opened.
void ShowInputsList(QWidget* parent, INFLUENT& inputs, std::function<void()> edited);

// The "Create profile" dialog: the two texts as the person left them; Cancel empties both.
void ShowProfileTimeDialog(QWidget* parent, std::string& stepText, std::string& endText);

// The windows of the profile commands, shown over the parent; chinese answers, as each
// window opens, whether its buttons take their Chinese captions.
ProfileWindows DesktopProfileWindows(QWidget* parent, std::function<bool()> chinese = {});

}  // namespace velda::frontend::ui
