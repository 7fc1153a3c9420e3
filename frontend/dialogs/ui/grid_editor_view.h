#pragma once
// The window of the grid editor: a QTableView over the grid model, with list
// and numeric cell editors, the popup menu of cut, copy, paste, delete and undo,
// and the OK, Cancel, Reset and Help buttons.

#include "dialogs/grid_clipboard.h"
#include "dialogs/grid_editor.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QStyledItemDelegate>

#include <functional>
#include <map>
#include <memory>

class QPushButton;
class QTableView;

namespace velda::frontend::ui {

// The grid model as a table: Qt's row r and column c are the grid's r + 1 and
// c + 1; the grid's row and column 0 are the headers.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridTableModel(GridEditor& grid, QObject* parent = nullptr) : QAbstractTableModel(parent), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    GridEditor& grid() { return grid_; }
    // Every cell may have changed (rules, paste, undo).
    void refreshAll();

private:
    GridEditor& grid_;
};

// Lists for list cells; numeric cells take only what their filter allows.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridCellDelegate(GridEditor& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Enter in an open cell: after its text is taken, the view moves on.
    std::function<void()> enterPressed;

private:
    GridEditor& grid_;
};

// The undo stack and the popup menu are shared by every grid window: the grid
// shown last is the one attached.
CUTPASTE& SharedCutPaste();

class GridEditorView : public QDialog {
    Q_OBJECT
public:
    explicit GridEditorView(GridEditor& grid, QWidget* parent = nullptr);
    ~GridEditorView() override;

    QTableView* table() const { return table_; }
    GridTableModel* tableModel() const { return model_; }
    QPushButton* button(DialogButton which) const;

    // The grid's own clipboard work, as the popup menu's items and the keys start it.
    void copySelection();
    void cutSelection();
    void pasteClipboard();
    void undo();
    // Ctrl+X, Ctrl+C, Ctrl+V, Delete and Ctrl+Z: true when the key was one of them.
    bool handleEditKey(int key, Qt::KeyboardModifiers modifiers);
    void showPopupMenu(const QPoint& position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveToNextCell();
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Access;

    void press(DialogButton which);
    GridBlock selectedBlock() const;

    GridEditor& grid_;
    QTableView* table_ = nullptr;
    GridTableModel* model_ = nullptr;
    std::unique_ptr<Access> access_;
    std::map<DialogButton, QPushButton*> buttons_;
};

}  // namespace velda::frontend::ui
