/*
 * Builds the table grids in which a study's parameters, data, constraints and outputs are entered,
 * mixing drop-down lists with typed cells. StudyGrid turns clicks, the start of editing and the
 * Delete key into rowEntered and deleteKey, which the two derived grids answer by copying the row
 * above or clearing a row. Within a row the lists depend on each other from left to right: a
 * choice refills the lists after it. Rows reads the cells back as plain values, and SetRow writes
 * them in that same left-to-right order.
 */
#include "calibration/ui/study_grids.h"

#include "units/framework/parameter_catalogue.h"
#include "dialogs/ui/number_keys.h"
#include "units/routing/black_box_outputs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>

#include <cstring>

namespace velda::frontend::calibration {

// A list cell gives its shown text as it stands, a typed cell its text trimmed. A typed cell that
// was never filled has no item and reads as empty.
std::string CellText(const QTableWidget& grid, int row, int column)
{
    if (const auto* list = qobject_cast<const QComboBox*>(grid.cellWidget(row, column)))
        return list->currentText().toStdString();
    const QTableWidgetItem* item = grid.item(row, column);
    return item != nullptr ? item->text().trimmed().toStdString() : std::string();
}

// Folds a list with nothing chosen (-1), and a cell without a list, into 0. Callers therefore
// cannot tell a blank list from one on its first entry.
int CellIndex(const QTableWidget& grid, int row, int column)
{
    const auto* list = qobject_cast<const QComboBox*>(grid.cellWidget(row, column));
    return list != nullptr && list->currentIndex() > 0 ? list->currentIndex() : 0;
}

// An existing list is refilled rather than replaced, which keeps its signal connections and event
// filter.
QComboBox* ListCell(QTableWidget& grid, int row, int column, const std::vector<std::string>& items)
{
    auto* list = qobject_cast<QComboBox*>(grid.cellWidget(row, column));
    if (list == nullptr) {
        list = new QComboBox(&grid);
        grid.setCellWidget(row, column, list);
    }
    // Filling must not set off the row's change handlers. The price is that a caller has to
    // refresh the dependent lists itself, as kindChosen does by calling nameChosen. A filled list
    // ends on entry 0, an empty one on -1.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& item : items)
        list->addItem(QString::fromStdString(item));
    return list;
}

void SetCellText(QTableWidget& grid, int row, int column, const std::string& text)
{
    // The grid owns the new item and deletes the one it replaces.
    grid.setItem(row, column, new QTableWidgetItem(QString::fromStdString(text)));
}

void OfferHelp(QDialogButtonBox& box, const StudyWorks& works, int topic)
{
    QPushButton* help = box.addButton(QDialogButtonBox::Help);
    help->setText(QStringLiteral("&Help"));
    // The help function is copied into the closure, so the works need not outlive this call.
    QObject::connect(&box, &QDialogButtonBox::helpRequested, &box, [help = works.help, topic] {
        if (help)
            help(topic);
    });
}

// An event filter is told only which widget got the event, so the cell's place is stored on the
// widget. Call this once the list is in its cell; the stored numbers do not follow if rows are
// moved later.
void StudyGrid::watch(int row, int column)
{
    if (QWidget* cell = cellWidget(row, column)) {
        cell->setProperty("studyRow", row);
        cell->setProperty("studyColumn", column);
        cell->installEventFilter(this);
    }
}

bool StudyGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Without the property the watched object is not a list cell, and its events go straight to
    // the base class.
    const QVariant row = watched->property("studyRow");
    if (row.isValid()) {
        // A click on a list cell enters its row; Tab passing through it does not.
        if (event->type() == QEvent::MouseButtonPress) {
            // The press is not consumed: it still reaches the list, which opens as usual.
            rowEntered(row.toInt());
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            deleteKey(row.toInt(), watched->property("studyColumn").toInt());
            // Consumes the key, even where deleteKey decides to leave the row alone.
            return true;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

void StudyGrid::keyPressEvent(QKeyEvent* event)
{
    // Serves the typed cells; a list cell with the focus gets its keys through eventFilter
    // instead. The current row is -1 when the grid has no current cell.
    if (event->key() == Qt::Key_Delete && currentRow() >= 0) {
        deleteKey(currentRow(), currentColumn());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void StudyGrid::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first, so the selection has already moved when the row is filled in. A
    // click below the last row gives an invalid index and enters nothing.
    QTableWidget::mousePressEvent(event);
    if (const QModelIndex index = indexAt(event->position().toPoint()); index.isValid())
        rowEntered(index.row());
}

bool StudyGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The result must be passed back unchanged, since the base class uses it to tell whether an
    // editor was opened.
    const bool editing = QTableWidget::edit(index, trigger, event);
    // The cursor arriving at a list cell "edits" it too (it takes the focus): only a
    // person's own start of editing counts.
    const bool byPerson =
        trigger == DoubleClicked || trigger == SelectedClicked || trigger == EditKeyPressed || trigger == AnyKeyPressed;
    if (editing && byPerson && index.isValid())
        rowEntered(index.row());
    return editing;
}

namespace {

void Headers(QTableWidget& grid, const QStringList& captions, int rows)
{
    // The columns must exist before the labels are set, as labels beyond the column count are
    // dropped.
    grid.setColumnCount(static_cast<int>(captions.size()));
    grid.setRowCount(rows);
    grid.setHorizontalHeaderLabels(captions);
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

// The unit list with an empty first entry, so that a row may stay unused.
std::vector<std::string> WithBlank(std::vector<std::string> names)
{
    // Puts the blank at index 0, which is why a unit index above 0 means a used row throughout
    // ParameterGrid.
    names.insert(names.begin(), std::string());
    return names;
}

void Choose(QTableWidget& grid, int row, int column, const std::string& text)
{
    // A text not in the list gives -1 and leaves the list blank. Signals are not blocked here, so
    // a changed choice refills the lists that depend on it.
    if (auto* list = qobject_cast<QComboBox*>(grid.cellWidget(row, column)))
        list->setCurrentIndex(list->findText(QString::fromStdString(text)));
}

void ChooseIndex(QTableWidget& grid, int row, int column, int index)
{
    // An index past the end blanks the list: index 3 in a list of two entries becomes -1, and so
    // does 0 in an empty list.
    if (auto* list = qobject_cast<QComboBox*>(grid.cellWidget(row, column)))
        list->setCurrentIndex(index < list->count() ? index : -1);
}

}  // namespace

// The dialog settles both the units offered and whether there is a sixth column, the weight, which
// only optimisation has.
ParameterGrid::ParameterGrid(const StudyWorks& works, UnitListFor dialog, int rows, QWidget* parent)
    : StudyGrid(parent), works_(works), dialog_(dialog), weight_(dialog == UnitListFor::Optimisation)
{
    setObjectName(weight_ ? QStringLiteral("grdParam") : QStringLiteral("grdParameters"));
    QStringList captions{"Unit", "Stage", "Parameter", "Lower bound", "Upper bound"};
    if (weight_)
        captions << "Weight";
    Headers(*this, captions, rows);
    if (weight_)
        FilterNumberColumns(*this, {3, 4, 5});
    else
        FilterNumberColumns(*this, {3, 4});
    const std::vector<std::string> units =
        works_.processes != nullptr ? WithBlank(StudyUnitNames(*works_.processes, dialog_)) : WithBlank({});
    for (int row = 0; row < rows; ++row) {
        QComboBox* unit = ListCell(*this, row, 0, units);
        // When unitChosenElsewhere is set it replaces unitChosen, so the stage and parameter lists
        // are refilled only if that function sees to it. It is looked up at each change and may be
        // set after construction.
        connect(unit, &QComboBox::currentIndexChanged, this, [this, row] {
            if (unitChosenElsewhere)
                unitChosenElsewhere(row);
            else
                unitChosen(row);
        });
        ListCell(*this, row, 1, {});
        ListCell(*this, row, 2, {});
        for (int column = 0; column < 3; ++column)
            watch(row, column);
    }
}

void ParameterGrid::rowEntered(int row)
{
    // Copies only into a row without a unit, from a row above that has one. With unit 3, stage 1
    // and parameter 4 in row 1, entering a blank row 2 chooses 3, which refills its other two
    // lists, and then 1 and 4. The order of columns matters for that reason, and the bounds are
    // not copied.
    if (row < 1 || CellIndex(*this, row, 0) > 0 || CellIndex(*this, row - 1, 0) == 0)
        return;
    for (int column = 0; column < 3; ++column)
        ChooseIndex(*this, row, column, CellIndex(*this, row - 1, column));
}

void ParameterGrid::deleteKey(int row, int column)
{
    // Delete clears the row only from one of its three lists; in a bound or weight cell it changes
    // nothing.
    if (column < 0 || column > 2)
        return;
    // Going back to the blank entry signals a unit change, which refreshes the stage and parameter
    // lists.
    ChooseIndex(*this, row, 0, 0);
    for (int c = 3; c < columnCount(); ++c)
        SetCellText(*this, row, c, "");
}

void ParameterGrid::unitChosen(int row)
{
    // The unit is found by its shown text. With none found the parameter list is emptied, so no
    // parameter of the previous unit remains to be chosen.
    const FlowsheetProcess* unit = works_.Names().Process(CellText(*this, row, 0));
    ListCell(*this, row, 1, StudyStageList(unit, dialog_, BlackBoxOutputNames()));
    std::vector<std::string> parameters;
    if (unit != nullptr)
        parameters = weight_ ? OptimisationParameterList(unit->typeCode, unit->model)
                             : CalibrationParameterList(unit->typeCode, unit->model, works_.usUnits);
    ListCell(*this, row, 2, parameters);
}

std::vector<ParameterRow> ParameterGrid::Rows() const
{
    // Blank rows between used ones stay, so a row's position matches the grid: with only rows 0
    // and 2 filled, three rows come back. A last row with a unit but no upper bound is kept too.
    std::vector<ParameterRow> rows;
    for (int row = 0; row < rowCount(); ++row) {
        ParameterRow r;
        r.unit = CellText(*this, row, 0);
        const auto* stage = qobject_cast<const QComboBox*>(cellWidget(row, 1));
        // An empty stage list has index -1, which is reported as 0, the same as the first stage.
        r.stageIndex = stage != nullptr ? std::max(0, stage->currentIndex()) : 0;
        const auto* parameter = qobject_cast<const QComboBox*>(cellWidget(row, 2));
        r.parameterIndex = parameter != nullptr ? std::max(0, parameter->currentIndex()) : 0;
        r.parameterText = CellText(*this, row, 2);
        r.lower = CellText(*this, row, 3);
        r.upper = CellText(*this, row, 4);
        if (weight_)
            r.weight = CellText(*this, row, 5);
        rows.push_back(std::move(r));
    }
    // The studies read rows while the upper bound is filled; trailing blank rows are dropped here.
    while (!rows.empty() && rows.back().upper.empty() && rows.back().unit.empty())
        rows.pop_back();
    return rows;
}

void ParameterGrid::SetRow(int row, const ParameterRow& values)
{
    // The unit comes first because its change refills the stage and parameter lists; indices set
    // before that would be lost. If the unit is already the one shown, no signal comes and the
    // lists still fit it.
    Choose(*this, row, 0, values.unit);
    ChooseIndex(*this, row, 1, values.stageIndex);
    ChooseIndex(*this, row, 2, values.parameterIndex);
    SetCellText(*this, row, 3, values.lower);
    SetCellText(*this, row, 4, values.upper);
    if (weight_)
        SetCellText(*this, row, 5, values.weight);
}

// The data grid has five number columns ahead of the four lists, so its lists stand in columns 5
// to 8; in the other grids they stand in 0 to 3. The rest of the class counts list columns from
// first_.
OutputGrid::OutputGrid(const StudyWorks& works, OutputGridFor use, int rows, QWidget* parent)
    : StudyGrid(parent), works_(works), use_(use), first_(use == OutputGridFor::Data ? 5 : 0)
{
    QStringList captions;
    if (use_ == OutputGridFor::Data)
        captions << "Time (h)"
                 << "Observed"
                 << "Weight"
                 << "Lower bound"
                 << "Upper bound";
    captions << "Kind"
             << "Name"
             << "Stage"
             << "Output";
    // These follow the lists and so take columns 4 to 6, the positions numberColumn returns.
    if (use_ == OutputGridFor::Constraint)
        captions << "Lower bound"
                 << "Upper bound"
                 << "Weight";
    setObjectName(use_ == OutputGridFor::Data         ? QStringLiteral("grdDataEntry")
                  : use_ == OutputGridFor::Constraint ? QStringLiteral("grdConstraint")
                                                      : QStringLiteral("grdOutputs"));
    Headers(*this, captions, rows);
    if (use_ == OutputGridFor::Data)
        FilterNumberColumns(*this, {0, 1, 2, 3, 4});
    else if (use_ == OutputGridFor::Constraint)
        FilterNumberColumns(*this, {4, 5, 6});
    for (int row = 0; row < rows; ++row) {
        QComboBox* kind = ListCell(*this, row, first_, {"Stream", "Process"});
        connect(kind, &QComboBox::currentIndexChanged, this, [this, row] { kindChosen(row); });
        QComboBox* name = ListCell(*this, row, first_ + 1, {});
        connect(name, &QComboBox::currentIndexChanged, this, [this, row] { nameChosen(row); });
        ListCell(*this, row, first_ + 2, {});
        ListCell(*this, row, first_ + 3, {});
        // The kind list was filled with its signals blocked and before it was connected, so the
        // name and output lists need this first filling by hand.
        kindChosen(row);
        // A constraint row names nothing until it is filled in: its lists show blank,
        // so that the rows below the ones in use do not look chosen.
        if (use_ == OutputGridFor::Constraint)
            for (int column = first_; column < first_ + 4; ++column)
                ChooseIndex(*this, row, column, -1);
        for (int column = first_; column < first_ + 4; ++column)
            watch(row, column);
    }
}

bool OutputGrid::unused(int row) const
{
    // A list on its first entry counts as untouched, like a blank one, while a number column
    // counts as soon as it holds text. A data row showing the first stream but no numbers is thus
    // unused; with a time of 2 it is used.
    for (int column = 0; column < columnCount(); ++column)
        if (column >= first_ && column < first_ + 4 ? CellIndex(*this, row, column) > 0
                                                    : !CellText(*this, row, column).empty())
            return false;
    return true;
}

void OutputGrid::rowEntered(int row)
{
    // Only a wholly unused row is filled, and only from a used one, so entering a row never
    // overwrites what was typed there. Sensitivity outputs are not carried down.
    if (use_ == OutputGridFor::Sensitivity || row < 1 || !unused(row) || unused(row - 1))
        return;
    // Left to right, as each choice refills the lists after it. The number columns are left for
    // the person to type.
    for (int column = first_; column < first_ + 4; ++column)
        ChooseIndex(*this, row, column, CellIndex(*this, row - 1, column));
}

void OutputGrid::deleteKey(int row, int column)
{
    // In the data grid the key acts in all four lists; in the others only in kind, name and stage,
    // columns 0 to 2.
    const bool inLists = use_ == OutputGridFor::Data ? column >= first_ : column >= 0 && column <= 2;
    if (!inLists)
        return;
    for (int c = 0; c < columnCount(); ++c)
        if (c < first_ || c >= first_ + 4)
            SetCellText(*this, row, c, "");
    ChooseIndex(*this, row, first_, 0);
    // Needed when the kind was already 0: no change is signalled then, and the old name would stay
    // chosen.
    kindChosen(row);
}

std::vector<std::string> OutputGrid::Names(int kind) const
{
    // Only the sensitivity outputs need a blank: the other grids count rows by their numbers.
    std::vector<std::string> names;
    // The blank takes index 0, so a sensitivity row left there names no output.
    if (use_ == OutputGridFor::Sensitivity)
        names.emplace_back();
    if (kind == 0 && works_.links != nullptr) {
        // A stream is offered with its ends where its name is still the one every new stream gets.
        for (const FlowstreamLink& link : *works_.links)
            if (!link.deleted)
                names.push_back(works_.processes != nullptr ? StreamChoiceText(*works_.processes, link) : link.name);
    } else if (kind == 1 && works_.processes != nullptr) {
        // The units on offer differ with the grid's use, so a name valid in one grid may be
        // missing from another.
        const UnitListFor list = use_ == OutputGridFor::Data         ? UnitListFor::DataEntry
                                 : use_ == OutputGridFor::Constraint ? UnitListFor::Constraint
                                                                     : UnitListFor::SensitivityOutput;
        for (const std::string& name : StudyUnitNames(*works_.processes, list))
            names.push_back(name);
    }
    return names;
}

void OutputGrid::kindChosen(int row)
{
    // The refill is silent, so nameChosen has to be called to bring the stages and outputs into
    // line with the name now showing.
    ListCell(*this, row, first_ + 1, Names(CellIndex(*this, row, first_)));
    nameChosen(row);
}

void OutputGrid::nameChosen(int row)
{
    const std::string name = CellText(*this, row, first_ + 1);
    // Both start empty and are written to the lists whatever the lookup finds, so an unknown or
    // blank name clears them. A stream has no stages and leaves the first empty.
    std::vector<std::string> stages, outputs;
    if (CellIndex(*this, row, first_) == 0) {
        if (const FlowstreamLink* link = works_.Names().Stream(name))
            for (const CatalogueOutput& o :
                 StreamDeterminandList(link->streamType == stream_kind::Rainfall ? 1 : 0, works_.usUnits))
                outputs.push_back(o.name);
    } else if (const FlowsheetProcess* unit = works_.Names().Process(name)) {
        // A unit with no stage count or a count of one still offers stage 1. Larger counts get a
        // leading space, so 3 stages read \" 1\", \" 2\", \" 3\"; Rows reports the index, which is
        // one less than the stage.
        if (unit->numberOfStages < 2)
            stages.push_back("1");
        else
            for (int s = 1; s <= unit->numberOfStages; ++s)
                stages.push_back(" " + std::to_string(s));
        for (const CatalogueOutput& o : UnitOutputList(unit->typeCode, unit->model))
            outputs.push_back(o.name);
    }
    ListCell(*this, row, first_ + 2, stages);
    ListCell(*this, row, first_ + 3, outputs);
}

int OutputGrid::numberColumn(const char* which) const
{
    // Data: time, observed, weight, lower, upper; constraint: lower, upper, weight after the lists.
    if (use_ == OutputGridFor::Data) {
        // The order must match the captions set in the constructor: lower is column 3 here, but
        // column 4 in a constraint grid.
        const char* order[] = {"time", "observed", "weight", "lower", "upper"};
        for (int k = 0; k < 5; ++k)
            if (std::strcmp(order[k], which) == 0)
                return k;
    } else if (use_ == OutputGridFor::Constraint) {
        const char* order[] = {"lower", "upper", "weight"};
        for (int k = 0; k < 3; ++k)
            if (std::strcmp(order[k], which) == 0)
                return 4 + k;
    }
    // Tells Rows and SetRow that this grid has no such column; a sensitivity grid gets it for
    // every name.
    return -1;
}

std::vector<OutputRow> OutputGrid::Rows() const
{
    // Unlike ParameterGrid, blank rows are returned as well, at the end too, so the result has as
    // many entries as the grid has rows.
    std::vector<OutputRow> rows;
    const auto number = [this](int row, const char* which) {
        const int column = numberColumn(which);
        return column >= 0 ? CellText(*this, row, column) : std::string();
    };
    for (int row = 0; row < rowCount(); ++row) {
        OutputRow r;
        r.time = number(row, "time");
        r.observed = number(row, "observed");
        r.weight = number(row, "weight");
        r.lower = number(row, "lower");
        r.upper = number(row, "upper");
        r.kind = CellIndex(*this, row, first_);
        r.name = CellText(*this, row, first_ + 1);
        // Read without a null check: the constructor puts lists in each row it makes, and a row
        // added later without them would break this.
        r.stageIndex = std::max(0, qobject_cast<const QComboBox*>(cellWidget(row, first_ + 2))->currentIndex());
        r.outputIndex = std::max(0, qobject_cast<const QComboBox*>(cellWidget(row, first_ + 3))->currentIndex());
        r.outputText = CellText(*this, row, first_ + 3);
        rows.push_back(std::move(r));
    }
    return rows;
}

void OutputGrid::SetRow(int row, const OutputRow& values)
{
    // Values for columns this grid lacks are passed over, so one OutputRow type serves all three
    // uses.
    const auto set = [this, row](const char* which, const std::string& text) {
        if (const int column = numberColumn(which); column >= 0)
            SetCellText(*this, row, column, text);
    };
    set("time", values.time);
    set("observed", values.observed);
    set("weight", values.weight);
    set("lower", values.lower);
    set("upper", values.upper);
    // Kind, then name, then stage and output: each change rebuilds the lists to its right, and a
    // choice made there earlier would be lost.
    ChooseIndex(*this, row, first_, values.kind);
    Choose(*this, row, first_ + 1, values.name);
    ChooseIndex(*this, row, first_ + 2, values.stageIndex);
    ChooseIndex(*this, row, first_ + 3, values.outputIndex);
}

}  // namespace velda::frontend::calibration
