/*
 * Lets the user describe a sensitivity study: up to two varied inputs, each with start, step and
 * stop, and a list of outputs to watch. The widgets show one input slot at a time; slots_ holds
 * both, current_ tells which is on screen, and output_ holds the output being composed until Add
 * copies it into chosen_. Choices run downhill from kind to element to stage and quantity: a
 * handler stores its choice, refills the lists below it with their signals blocked, and calls the
 * next handler itself. Input reads the finished study back, resolving the stored ids against the
 * flowsheet.
 */
#include "calibration/ui/sensitivity_window.h"

#include "units/framework/parameter_catalogue.h"
#include "dialogs/ui/number_keys.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace velda::frontend::calibration {

namespace {

constexpr int kHelpTopic = 5905;

// These five codes also stand in NotVaried's table, so such a unit is not offered as a process to
// vary; inputStreams offers the streams that leave it instead.
bool InfluentType(std::int16_t type) { return type == 0 || type == 5 || type == 10 || type == 15 || type == 60; }

// The units a sensitivity study cannot vary: inputs, outlets, control and routing units.
bool NotVaried(std::int16_t type)
{
    // The size has to match the entries: a larger one would be filled up with zeros, and a smaller
    // one does not compile. The search is linear, so the order does not matter.
    static constexpr std::array<std::int16_t, 37> codes{
        0,     5,     10,    15,    60,    800,   850,   860,   870,   880,   890,  910,  1050,
        1200,  1900,  5400,  5800,  5900,  6000,  6100,  6200,  6250,  6300,  6400, 6500, 10000,
        10100, 10200, 10300, 10400, 10425, 10500, 10700, 10800, 10900, 11000, 11100};
    return std::find(codes.begin(), codes.end(), type) != codes.end();
}

// Narrower than OutputStaged, which adds 200, 300, 700 and 750: a unit of type 200 offers its
// stages for an output, but as a varied input it has no stage choice and is passed on as stage 1.
bool InputStaged(std::int16_t type) { return type == 500 || type == 600 || type == 1500; }

bool OutputStaged(std::int16_t type)
{
    return type == 200 || type == 300 || type == 500 || type == 600 || type == 700 || type == 750 || type == 1500;
}

// Fills a list without telling its handlers; the caller chooses and handles.
void Fill(QComboBox* box, const std::vector<std::string>& items, bool enabled)
{
    // Without the blocker, clear would signal index -1 and the stage and value handlers would
    // store -1 + 1 = 0 over the slot's choice; the first addItem would then signal index 0 and
    // store 1.
    const QSignalBlocker quiet(box);
    box->clear();
    for (const std::string& item : items)
        box->addItem(QString::fromStdString(item));
    box->setEnabled(enabled);
}

void Select(QComboBox* box, int index)
{
    // setCurrentIndex signals only when the index really changes, so relying on the signal would
    // run the handler for some choices and not for others. It is silenced, and callers run the
    // handler themselves where one is needed.
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(index);
}

// The stored position (from 1) when the list holds it, else the first.
std::int16_t Kept(std::int16_t stored, int count) { return stored >= 1 && stored <= count ? stored : 1; }

// Seven significant digits hide the noise of widening to double: a single-precision 0.1 shows as
// 0.1, not as 0.1000000015.
QString ValueText(float v) { return QString::number(static_cast<double>(v), 'g', 7); }

// Position k of the list, from 0, is stage k + 1, which is what the stage handlers store. No
// stages give an empty list.
std::vector<std::string> StageNumbers(int stages)
{
    std::vector<std::string> list;
    for (int s = 1; s <= stages; ++s)
        list.push_back(std::to_string(s));
    return list;
}

QComboBox* List(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumContentsLength(18);
    return box;
}

}  // namespace

// Builds every widget before it loads the starting state, because typeChosen and variableChosen
// write to the combo boxes as soon as they are called.
SensitivityWindow::SensitivityWindow(const StudyWorks& works, QWidget* parent) : QDialog(parent), works_(works)
{
    setObjectName(QStringLiteral("frmSensitivity"));
    setWindowTitle(QStringLiteral("Sensitivity Analysis"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* input = new QGroupBox(QStringLiteral("Input"), this);
    auto* inputLayout = new QHBoxLayout(input);
    auto* slotFrame = new QGroupBox(QStringLiteral("Parameter"), input);
    auto* slotLayout = new QVBoxLayout(slotFrame);
    for (int k = 0; k < 2; ++k) {
        slotOptions_[k] = new QRadioButton(QString::number(k + 1), slotFrame);
        // clicked does not fire on setChecked, so slotChosen can tick a type option and call
        // typeChosen itself without running it twice. Each group of options has a group box of its
        // own as parent, which keeps the groups exclusive independently of each other.
        connect(slotOptions_[k], &QRadioButton::clicked, this, [this, k] { slotChosen(k); });
        slotLayout->addWidget(slotOptions_[k]);
    }
    inputLayout->addWidget(slotFrame);
    auto* typeFrame = new QGroupBox(QStringLiteral("Type"), input);
    auto* typeLayout = new QVBoxLayout(typeFrame);
    const char* types[] = {"None", "Stream", "Process"};
    for (int k = 0; k < 3; ++k) {
        typeOptions_[k] = new QRadioButton(QString::fromLatin1(types[k]), typeFrame);
        connect(typeOptions_[k], &QRadioButton::clicked, this, [this, k] { typeChosen(static_cast<std::int16_t>(k)); });
        typeLayout->addWidget(typeOptions_[k]);
    }
    inputLayout->addWidget(typeFrame);
    auto* element = new QGroupBox(QStringLiteral("Element"), input);
    auto* elementLayout = new QFormLayout(element);
    inputName_ = List(element, "cboInputName");
    inputStage_ = List(element, "cboInputStage");
    inputValue_ = List(element, "cboInputValue");
    elementLayout->addRow(QStringLiteral("Name"), inputName_);
    elementLayout->addRow(QStringLiteral("Stage"), inputStage_);
    elementLayout->addRow(QStringLiteral("Parameter"), inputValue_);
    connect(inputName_, &QComboBox::currentIndexChanged, this, [this] { inputNameChosen(); });
    // Indexes count from 0, stored stages and numbers from 1. current_ is read when the signal
    // comes, so one connection serves both slots.
    connect(inputStage_, &QComboBox::currentIndexChanged, this,
            [this](int i) { slots_[current_].stage = static_cast<std::int16_t>(i + 1); });
    connect(inputValue_, &QComboBox::currentIndexChanged, this,
            [this](int i) { slots_[current_].number = static_cast<std::int16_t>(i + 1); });
    inputLayout->addWidget(element);
    auto* valuesFrame = new QGroupBox(QStringLiteral("Values"), input);
    auto* valuesLayout = new QFormLayout(valuesFrame);
    const char* names[] = {"txtStart", "txtStep", "txtStop"};
    const char* captions[] = {"Start", "Step", "Stop"};
    const char* initial[] = {"0", ".5", "1"};
    for (int k = 0; k < 3; ++k) {
        values_[k] = new QLineEdit(QString::fromLatin1(initial[k]), valuesFrame);
        values_[k]->setObjectName(QString::fromLatin1(names[k]));
        values_[k]->setAlignment(Qt::AlignRight);
        FilterNumberKeys(*values_[k]);
        // editingFinished follows the user's Enter or leaving the box, not setText, so slotChosen
        // can fill the three boxes in turn without a half-loaded set being stored.
        connect(values_[k], &QLineEdit::editingFinished, this, [this] { storeBoxes(); });
        valuesLayout->addRow(QString::fromLatin1(captions[k]), values_[k]);
    }
    inputLayout->addWidget(valuesFrame);
    layout->addWidget(input);

    auto* output = new QGroupBox(QStringLiteral("Output"), this);
    auto* outputLayout = new QHBoxLayout(output);
    auto* variable = new QGroupBox(QStringLiteral("Variable"), output);
    auto* variableLayout = new QVBoxLayout(variable);
    const char* kinds[] = {"Stream", "Process"};
    for (int k = 0; k < 2; ++k) {
        variables_[k] = new QRadioButton(QString::fromLatin1(kinds[k]), variable);
        connect(variables_[k], &QRadioButton::clicked, this,
                [this, k] { variableChosen(static_cast<std::int16_t>(k + 1)); });
        variableLayout->addWidget(variables_[k]);
    }
    auto* displayFrame = new QGroupBox(QStringLiteral("Display"), output);
    auto* displayLayout = new QVBoxLayout(displayFrame);
    display_[0] = new QRadioButton(QStringLiteral("Time series"), displayFrame);
    display_[1] = new QRadioButton(QStringLiteral("Phase plot"), displayFrame);
    display_[0]->setChecked(true);
    displayLayout->addWidget(display_[0]);
    displayLayout->addWidget(display_[1]);
    auto* left = new QVBoxLayout;
    left->addWidget(variable);
    left->addWidget(displayFrame);
    outputLayout->addLayout(left);
    auto* outputElement = new QFormLayout;
    outputName_ = List(output, "cboOutputName");
    outputStage_ = List(output, "cboOutputStage");
    outputValue_ = List(output, "cboOutputValue");
    outputElement->addRow(QStringLiteral("Name"), outputName_);
    outputElement->addRow(QStringLiteral("Stage"), outputStage_);
    outputElement->addRow(QStringLiteral("Determinand"), outputValue_);
    connect(outputName_, &QComboBox::currentIndexChanged, this, [this] { outputNameChosen(); });
    connect(outputStage_, &QComboBox::currentIndexChanged, this,
            [this](int i) { output_.stage = static_cast<std::int16_t>(i + 1); });
    connect(outputValue_, &QComboBox::currentIndexChanged, this,
            [this](int i) { output_.number = static_cast<std::int16_t>(i + 1); });
    outputLayout->addLayout(outputElement);
    auto* addRemove = new QVBoxLayout;
    add_ = new QPushButton(QStringLiteral("&Add"), output);
    remove_ = new QPushButton(QStringLiteral("&Remove"), output);
    connect(add_, &QPushButton::clicked, this, [this] { addOutput(); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeOutput(); });
    addRemove->addWidget(add_);
    addRemove->addWidget(remove_);
    addRemove->addStretch();
    outputLayout->addLayout(addRemove);
    choices_ = new QListWidget(output);
    choices_->setObjectName(QStringLiteral("lstChoice"));
    outputLayout->addWidget(choices_, 1);
    layout->addWidget(output);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    box->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Help"));
    // QDialog::accept is virtual, so OK runs this class's accept with its check for an empty
    // output list.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(box, &QDialogButtonBox::helpRequested, this, [this] {
        if (works_.help)
            works_.help(kHelpTopic);
    });
    layout->addWidget(box);

    // Loading: slot 1, both parameters none, the outputs on streams.
    bool anyStream = false;
    // Deleted links stay in the list with a flag, so a list that is not empty does not yet prove
    // that there is a stream.
    if (works_.links != nullptr)
        for (const FlowstreamLink& link : *works_.links)
            anyStream = anyStream || !link.deleted;
    typeOptions_[1]->setEnabled(anyStream);
    slotOptions_[0]->setChecked(true);
    typeOptions_[0]->setChecked(true);
    typeChosen(kNoElement);
    variables_[0]->setChecked(true);
    variableChosen(kStreamElement);
}

// Gives 0 when the owner supplied no ask function, so the window also works without message boxes.
// The callers here ignore the answer: their messages only inform.
int SensitivityWindow::ask(MessageNumber number) const
{
    if (works_.ask)
        return works_.ask(number);
    return 0;
}

// Writes to the slot that current_ names, so it has to run before current_ moves on; otherwise one
// slot's numbers would land in the other.
void SensitivityWindow::storeBoxes()
{
    Slot& slot = slots_[current_];
    slot.start = LeadingValue(values_[0]->text());
    slot.step = LeadingValue(values_[1]->text());
    slot.stop = LeadingValue(values_[2]->text());
}

void SensitivityWindow::warnOfValues()
{
    const float start = LeadingValue(values_[0]->text()), step = LeadingValue(values_[1]->text());
    const float stop = LeadingValue(values_[2]->text());
    // Written as a negation so that equal values and a NaN count too: 1 to 1 gives the first
    // message. Start 0, step 2, stop 1 gives the second, as 0 + 2 is past 1; 0, .5, 1 gives none.
    if (!(start < stop))
        ask(study_message::StopBelowStart);
    else if (start + step > stop)
        ask(study_message::OnlyStartValue);
}

void SensitivityWindow::slotChosen(int slot)
{
    // The warning and the storing concern the slot being left, so both come before current_
    // changes. typeChosen is later given the kind the new slot already has, and so keeps that
    // slot's element.
    warnOfValues();
    storeBoxes();
    current_ = slot;
    const Slot& s = slots_[slot];
    values_[0]->setText(ValueText(s.start));
    values_[1]->setText(ValueText(s.step));
    values_[2]->setText(ValueText(s.stop));
    // The slot's own type is chosen anew, so that its lists are filled for it.
    typeOptions_[s.kind]->setChecked(true);
    typeChosen(s.kind);
}

std::vector<std::string> SensitivityWindow::inputStreams() const
{
    std::vector<std::string> names;
    if (works_.links == nullptr || works_.processes == nullptr)
        return names;
    // The number of live influent units is also the ceiling of the list: with two influents and
    // three streams leaving them, the first two in link order are offered.
    std::size_t influents = 0;
    for (const FlowsheetProcess& p : *works_.processes)
        influents += !p.deleted && InfluentType(p.typeCode);
    for (const FlowstreamLink& link : *works_.links) {
        if (link.deleted || names.size() >= influents)
            continue;
        for (const FlowsheetProcess& p : *works_.processes)
            if (!p.deleted && p.id == link.fromProcessId && InfluentType(p.typeCode)) {
                names.push_back(StreamChoiceText(*works_.processes, link));
                // One matching source is enough; going on could list the same link twice.
                break;
            }
    }
    return names;
}

// The pointers lead into works_.processes and hold only while that list is unchanged, so callers
// use them at once and store ids instead.
std::vector<const FlowsheetProcess*> SensitivityWindow::inputUnits() const
{
    std::vector<const FlowsheetProcess*> units;
    if (works_.processes != nullptr)
        for (const FlowsheetProcess& p : *works_.processes)
            if (!p.deleted && !NotVaried(p.typeCode))
                units.push_back(&p);
    return units;
}

std::vector<const FlowsheetProcess*> SensitivityWindow::outputUnits() const
{
    std::vector<const FlowsheetProcess*> units;
    if (works_.processes == nullptr)
        return units;
    // StudyUnitNames decides which units can be watched but gives only names; they are matched
    // back to units because the callers need ids. The result follows the order of the flowsheet,
    // and two live units of one name would both be in it.
    const std::vector<std::string> names = StudyUnitNames(*works_.processes, UnitListFor::SensitivityOutput);
    for (const FlowsheetProcess& p : *works_.processes)
        if (!p.deleted && std::find(names.begin(), names.end(), p.name) != names.end())
            units.push_back(&p);
    return units;
}

void SensitivityWindow::typeChosen(std::int16_t kind)
{
    Slot& slot = slots_[current_];
    // An id of one kind means nothing for the other, so a new kind starts again at element 1.
    // Stage and number are left as they are, since Kept checks them against the new lists later.
    if (slot.kind != kind) {
        slot.kind = kind;
        slot.elementId = 1;
    }
    // Both lists are emptied before the names are known, so that nothing of the former kind stays
    // on screen when there is no element to choose.
    Fill(inputStage_, {}, kind == kProcessElement);
    Fill(inputValue_, {}, kind != kNoElement);
    std::vector<std::string> names;
    // A stored id that is not found leaves the first entry chosen: with units 3, 7 and 9, id 7
    // gives position 1 and id 5 position 0.
    int chosen = 0;
    if (kind == kStreamElement) {
        names = inputStreams();
        for (std::size_t k = 0; k < names.size(); ++k)
            if (const FlowstreamLink* link = works_.Names().Stream(names[k]); link && link->id == slot.elementId)
                chosen = static_cast<int>(k);
    } else if (kind == kProcessElement) {
        const auto units = inputUnits();
        for (std::size_t k = 0; k < units.size(); ++k) {
            names.push_back(units[k]->name);
            if (units[k]->id == slot.elementId)
                chosen = static_cast<int>(k);
        }
    }
    Fill(inputName_, names, kind != kNoElement);
    if (names.empty())
        return;
    Select(inputName_, chosen);
    // Select is silent, so the lists that depend on the name are filled by this call.
    inputNameChosen();
}

void SensitivityWindow::inputNameChosen()
{
    Slot& slot = slots_[current_];
    const std::string name = inputName_->currentText().toStdString();
    if (slot.kind == kStreamElement) {
        // The text on show is the only key back to the stream, so the texts from inputStreams have
        // to be ones that Names() can resolve.
        const FlowstreamLink* link = works_.Names().Stream(name);
        if (link == nullptr)
            return;
        // The id is stored, not the list position, so selection can find the element later without
        // the boxes, even for the slot that is off screen.
        slot.elementId = link->id;
        // Number 1 is flow or rainfall, depending on the stream, and 2 is temperature. selection
        // turns the same numbers back into text, so the two places have to change together.
        Fill(inputValue_, {link->streamType == stream_kind::Liquid ? "Flow" : "Rainfall", "Temperature"}, true);
        // The slot keeps its choice of flow or temperature, as it keeps a unit's parameter.
        slot.number = Kept(slot.number, 2);
        Select(inputValue_, slot.number - 1);
    } else if (slot.kind == kProcessElement) {
        const FlowsheetProcess* unit = works_.Names().Process(name);
        if (unit == nullptr)
            return;
        slot.elementId = unit->id;
        if (InputStaged(unit->typeCode)) {
            Fill(inputStage_, StageNumbers(unit->numberOfStages), true);
            // A stage carried over from another unit may not exist here: on a unit with 3 stages a
            // stored 4 becomes 1, while a stored 2 stays 2.
            slot.stage = Kept(slot.stage, unit->numberOfStages);
            Select(inputStage_, slot.stage - 1);
        } else {
            // The slot's earlier stage stays stored but is not used: selection passes stage 1 for
            // these types.
            Fill(inputStage_, {}, false);
        }
        const auto parameters = CalibrationParameterList(unit->typeCode, unit->model, works_.usUnits);
        Fill(inputValue_, parameters, true);
        slot.number = Kept(slot.number, static_cast<int>(parameters.size()));
        Select(inputValue_, slot.number - 1);
    }
}

void SensitivityWindow::variableChosen(std::int16_t kind)
{
    if (output_.kind != kind) {
        output_.kind = kind;
        output_.elementId = 1;
    }
    Fill(outputStage_, {}, kind == kProcessElement);
    Fill(outputValue_, {}, true);
    std::vector<std::string> names;
    // -1 tells "stored element not found" from "first entry". It still stands when there are no
    // names at all, which ends the method before anything is selected.
    int chosen = -1;
    if (kind == kStreamElement) {
        if (works_.links != nullptr)
            for (const FlowstreamLink& link : *works_.links)
                if (!link.deleted) {
                    // Taken before the name is added, so the size is the position this entry is
                    // about to get.
                    if (link.id == output_.elementId)
                        chosen = static_cast<int>(names.size());
                    names.push_back(works_.processes != nullptr ? StreamChoiceText(*works_.processes, link)
                                                                : link.name);
                }
        if (chosen < 0 && !names.empty()) {
            chosen = 0;
            output_.elementId = works_.Names().Stream(names[0])->id;
        }
    } else {
        for (const FlowsheetProcess* unit : outputUnits()) {
            if (unit->id == output_.elementId)
                chosen = static_cast<int>(names.size());
            names.push_back(unit->name);
        }
        // Only the position is set for a unit; outputNameChosen stores its id.
        if (chosen < 0 && !names.empty())
            chosen = 0;
    }
    Fill(outputName_, names, true);
    if (chosen < 0)
        return;
    Select(outputName_, chosen);
    outputNameChosen();
}

void SensitivityWindow::outputNameChosen()
{
    const std::string name = outputName_->currentText().toStdString();
    std::vector<std::string> outputs;
    if (output_.kind == kStreamElement) {
        const FlowstreamLink* link = works_.Names().Stream(name);
        if (link == nullptr)
            return;
        output_.elementId = link->id;
        for (const CatalogueOutput& o :
             StreamDeterminandList(link->streamType == stream_kind::Rainfall ? 1 : 0, works_.usUnits))
            outputs.push_back(o.name);
    } else {
        const FlowsheetProcess* unit = works_.Names().Process(name);
        if (unit == nullptr)
            return;
        output_.elementId = unit->id;
        if (OutputStaged(unit->typeCode)) {
            Fill(outputStage_, StageNumbers(unit->numberOfStages), true);
            output_.stage = Kept(output_.stage, unit->numberOfStages);
            Select(outputStage_, output_.stage - 1);
        } else {
            Fill(outputStage_, {}, false);
        }
        for (const CatalogueOutput& o : UnitOutputList(unit->typeCode, unit->model))
            outputs.push_back(o.name);
    }
    Fill(outputValue_, outputs, true);
    // The choice is kept by position, not by meaning: number 3 stays 3 on an element with at least
    // three outputs, even where the third is another quantity. Past the end of the list it falls
    // back to 1.
    output_.number = Kept(output_.number, static_cast<int>(outputs.size()));
    Select(outputValue_, output_.number - 1);
}

void SensitivityWindow::addOutput()
{
    if (outputName_->currentIndex() < 0)
        return;
    // A copy is taken, so later changes in the boxes do not touch entries already added. Nothing
    // looks for duplicates: the same output added twice makes two entries.
    SensitivitySelection s;
    s.kind = output_.kind;
    s.elementId = output_.elementId;
    s.number = output_.number;
    const QString name = outputName_->currentText(), stage = outputStage_->currentText();
    const QString value = outputValue_->currentText();
    if (output_.kind == kProcessElement) {
        const FlowsheetProcess* unit = works_.Names().Process(name.toStdString());
        if (unit == nullptr)
            return;
        s.typeCode = unit->typeCode, s.unitId = unit->index, s.model = unit->model;
        // output_.stage may still hold the stage of a unit chosen earlier, so an empty stage box
        // means stage 1 whatever is stored.
        s.stage = stage.isEmpty() ? 1 : output_.stage;
    }
    // The label and the list row differ in form: a unit "Tank" with output "Solids" at stage 2
    // gets the label "Tank: Solids (stage 2)" and the row "Tank, 2, Solids".
    QString label = name + QStringLiteral(": ") + value;
    if (!stage.isEmpty())
        label += QStringLiteral(" (stage ") + stage + QStringLiteral(")");
    s.label = label.toStdString();
    // Row k of the list on screen belongs to chosen_[k]. removeOutput erases by that row, so the
    // two must grow and shrink together.
    chosen_.push_back(std::move(s));
    // A unit without stages (or a stream) shows no empty field between the commas.
    choices_->addItem(stage.isEmpty() ? name + QStringLiteral(", ") + value
                                      : name + QStringLiteral(", ") + stage + QStringLiteral(", ") + value);
}

void SensitivityWindow::removeOutput()
{
    // A list widget can keep a current row while nothing is selected, so the selection is checked
    // too; Remove then does nothing.
    const int row = choices_->currentRow();
    if (row < 0 || row >= static_cast<int>(chosen_.size()) || choices_->selectedItems().isEmpty())
        return;
    // takeItem gives up ownership of the item, so it has to be deleted here.
    delete choices_->takeItem(row);
    chosen_.erase(chosen_.begin() + row);
}

// Works from the stored ids and the flowsheet, not from the boxes, so it serves the slot that is
// not on screen as well. With type None, or an element that is gone or deleted, only the three
// values and the number are filled in and the kind keeps its default.
SensitivitySelection SensitivityWindow::selection(const Slot& slot) const
{
    SensitivitySelection s;
    s.start = slot.start, s.step = slot.step, s.stop = slot.stop;
    s.number = slot.number;
    if (slot.kind == kStreamElement && works_.links != nullptr) {
        for (const FlowstreamLink& link : *works_.links)
            if (!link.deleted && link.id == slot.elementId) {
                s.kind = kStreamElement, s.elementId = link.id, s.label = link.name;
                s.parameterText = slot.number == 2                         ? "Temperature"
                                  : link.streamType == stream_kind::Liquid ? "Flow"
                                                                           : "Rainfall";
            }
    } else if (slot.kind == kProcessElement && works_.processes != nullptr) {
        for (const FlowsheetProcess& p : *works_.processes)
            if (!p.deleted && p.id == slot.elementId) {
                s.kind = kProcessElement, s.typeCode = p.typeCode, s.elementId = p.id, s.unitId = p.index;
                s.model = p.model, s.label = p.name;
                s.stage = InputStaged(p.typeCode) ? slot.stage : std::int16_t{1};
                const auto list = CalibrationParameterList(p.typeCode, p.model, works_.usUnits);
                // Kept gives number 1 even for an empty parameter list, so the range is checked
                // before indexing; the text is then left unset.
                if (slot.number >= 1 && slot.number <= static_cast<int>(list.size()))
                    s.parameterText = list[static_cast<std::size_t>(slot.number - 1)];
                break;
            }
    }
    return s;
}

SensitivityInput SensitivityWindow::Input() const
{
    SensitivityInput input;
    // The display is read by its option's name: "Time series" and "Phase plot".
    input.mode = display_[1]->isChecked() ? DisplayMode::PhasePlot : DisplayMode::TimeSeries;
    // The method is const and cannot store the boxes, so it lays their present text over a copy of
    // the slot on screen. An edit that editingFinished has not reported yet is thereby included.
    Slot kept[2] = {slots_[0], slots_[1]};
    Slot& current = kept[current_];
    current.start = LeadingValue(values_[0]->text());
    current.step = LeadingValue(values_[1]->text());
    current.stop = LeadingValue(values_[2]->text());
    input.parameters = ChosenParameters(selection(kept[0]), selection(kept[1]));
    input.outputs = chosen_;
    return input;
}

void SensitivityWindow::accept()
{
    // This is the one case that refuses OK: returning without QDialog::accept leaves the window
    // open with all its choices.
    if (chosen_.empty()) {
        ask(study_message::NothingToView);
        return;
    }
    storeBoxes();
    // Hides the window and sets its result before a message can appear, so the warnings come up
    // after the dialog has been accepted.
    QDialog::accept();
    // The study runs whatever the warnings say.
    warnOfValues();
}

}  // namespace velda::frontend::calibration
