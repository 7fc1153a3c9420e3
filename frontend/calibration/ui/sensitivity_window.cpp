#include "calibration/ui/sensitivity_window.h"

#include "calibration/parameter_catalogue.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace velda::frontend::calibration {

namespace {

enum Column { kType, kName, kStage, kParameter, kStart, kStep, kStop };
constexpr int kOutputRows = 12;

bool InfluentType(std::int16_t type) { return type == 0 || type == 5 || type == 10 || type == 15 || type == 60; }

// The units a sensitivity study cannot vary: inputs, outlets, control and routing units.
bool NotVaried(std::int16_t type)
{
    static constexpr std::array<std::int16_t, 37> codes{
        0,     5,     10,    15,    60,    800,   850,   860,   870,   880,   890,  910,  1050,
        1200,  1900,  5400,  5800,  5900,  6000,  6100,  6200,  6250,  6300,  6400, 6500, 10000,
        10100, 10200, 10300, 10400, 10425, 10500, 10700, 10800, 10900, 11000, 11100};
    return std::find(codes.begin(), codes.end(), type) != codes.end();
}

float Number(const QTableWidget& grid, int row, int column)
{
    return QString::fromStdString(CellText(grid, row, column)).toFloat();
}

}  // namespace

SensitivityWindow::SensitivityWindow(const StudyWorks& works, QWidget* parent) : QDialog(parent), works_(works)
{
    setObjectName(QStringLiteral("frmSensitivity"));
    setWindowTitle(QStringLiteral("Sensitivity Analysis"));
    auto* layout = new QVBoxLayout(this);
    auto* input = new QGroupBox(QStringLiteral("Input"), this);
    auto* inputLayout = new QVBoxLayout(input);
    inputs_ = new QTableWidget(2, 7, input);
    inputs_->setObjectName(QStringLiteral("grdInput"));
    inputs_->setHorizontalHeaderLabels({"Type", "Name", "Stage", "Parameter", "Start", "Step", "Stop"});
    inputs_->setVerticalHeaderLabels({"1", "2"});
    inputs_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int slot = 0; slot < 2; ++slot) {
        QComboBox* type = ListCell(*inputs_, slot, kType, {"None", "Stream", "Process"});
        connect(type, &QComboBox::currentIndexChanged, this, [this, slot] { typeChosen(slot); });
        QComboBox* name = ListCell(*inputs_, slot, kName, {});
        connect(name, &QComboBox::currentIndexChanged, this, [this, slot] { nameChosen(slot); });
        ListCell(*inputs_, slot, kStage, {});
        ListCell(*inputs_, slot, kParameter, {});
        SetCellText(*inputs_, slot, kStart, "0");
        SetCellText(*inputs_, slot, kStep, ".5");
        SetCellText(*inputs_, slot, kStop, "1");
        typeChosen(slot);
    }
    inputLayout->addWidget(inputs_);
    layout->addWidget(input);

    auto* output = new QGroupBox(QStringLiteral("Output"), this);
    auto* outputLayout = new QVBoxLayout(output);
    outputs_ = new OutputGrid(works_, OutputGridFor::Sensitivity, kOutputRows, output);
    outputLayout->addWidget(outputs_);
    auto* display = new QGroupBox(QStringLiteral("Display"), output);
    auto* displayLayout = new QHBoxLayout(display);
    display_[0] = new QRadioButton(QStringLiteral("Time series"), display);
    display_[1] = new QRadioButton(QStringLiteral("Phase plot"), display);
    display_[0]->setChecked(true);
    displayLayout->addWidget(display_[0]);
    displayLayout->addWidget(display_[1]);
    outputLayout->addWidget(display);
    layout->addWidget(output);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
    resize(820, 560);
}

std::vector<std::string> SensitivityWindow::inputStreams() const
{
    std::vector<std::string> names;
    if (works_.links == nullptr || works_.processes == nullptr)
        return names;
    for (const FlowstreamLink& link : *works_.links) {
        if (link.deleted)
            continue;
        for (const FlowsheetProcess& p : *works_.processes)
            if (!p.deleted && p.id == link.fromProcessId && InfluentType(p.typeCode)) {
                names.push_back(link.name);
                break;
            }
    }
    return names;
}

std::vector<std::string> SensitivityWindow::inputUnits() const
{
    std::vector<std::string> names;
    if (works_.processes != nullptr)
        for (const FlowsheetProcess& p : *works_.processes)
            if (!p.deleted && !NotVaried(p.typeCode))
                names.push_back(p.name);
    return names;
}

void SensitivityWindow::typeChosen(int slot)
{
    const int type = CellIndex(*inputs_, slot, kType);
    const std::vector<std::string> names = type == 1   ? inputStreams()
                                           : type == 2 ? inputUnits()
                                                       : std::vector<std::string>{};
    ListCell(*inputs_, slot, kName, names)->setEnabled(type != 0);
    nameChosen(slot);
}

void SensitivityWindow::nameChosen(int slot)
{
    const int type = CellIndex(*inputs_, slot, kType);
    const std::string name = CellText(*inputs_, slot, kName);
    std::vector<std::string> stages, parameters;
    if (type == 1) {
        if (const FlowstreamLink* link = works_.Names().Stream(name))
            parameters = {link->streamType == stream_kind::Liquid ? "Flow" : "Rainfall", "Temperature"};
    } else if (type == 2) {
        if (const FlowsheetProcess* unit = works_.Names().Process(name)) {
            stages = StudyStageList(unit, UnitListFor::Calibration, {});
            parameters = CalibrationParameterList(unit->typeCode, unit->model, works_.usUnits);
        }
    }
    ListCell(*inputs_, slot, kStage, stages)->setEnabled(type == 2);
    ListCell(*inputs_, slot, kParameter, parameters)->setEnabled(type != 0);
}

SensitivitySelection SensitivityWindow::parameter(int slot) const
{
    SensitivitySelection s;
    const int type = CellIndex(*inputs_, slot, kType);
    s.start = Number(*inputs_, slot, kStart), s.step = Number(*inputs_, slot, kStep);
    s.stop = Number(*inputs_, slot, kStop);
    s.label = CellText(*inputs_, slot, kName);
    s.parameterText = CellText(*inputs_, slot, kParameter);
    s.number = static_cast<std::int16_t>(CellIndex(*inputs_, slot, kParameter) + 1);
    if (type == 1) {
        if (const FlowstreamLink* link = works_.Names().Stream(s.label))
            s.kind = kStreamElement, s.elementId = link->id;
    } else if (type == 2) {
        if (const FlowsheetProcess* unit = works_.Names().Process(s.label)) {
            s.kind = kProcessElement, s.typeCode = unit->typeCode, s.elementId = unit->id, s.unitId = unit->index;
            s.model = unit->model;
            s.stage = static_cast<std::int16_t>(CellIndex(*inputs_, slot, kStage) + 1);
        }
    }
    return s;
}

std::vector<SensitivitySelection> SensitivityWindow::chosenOutputs() const
{
    std::vector<SensitivitySelection> outputs;
    for (const OutputRow& row : outputs_->Rows()) {
        if (row.name.empty())
            continue;
        SensitivitySelection s;
        s.number = static_cast<std::int16_t>(row.outputIndex + 1);
        if (row.kind == 0) {
            const FlowstreamLink* link = works_.Names().Stream(row.name);
            if (link == nullptr)
                continue;
            const auto list = StreamDeterminandList(link->streamType == stream_kind::Rainfall ? 1 : 0, works_.usUnits);
            s.kind = kStreamElement, s.elementId = link->id;
            s.label =
                row.name + ": " + (row.outputIndex < static_cast<int>(list.size()) ? list[row.outputIndex].name : "");
        } else {
            const FlowsheetProcess* unit = works_.Names().Process(row.name);
            if (unit == nullptr)
                continue;
            const auto list = UnitOutputList(unit->typeCode, unit->model);
            s.kind = kProcessElement, s.typeCode = unit->typeCode, s.elementId = unit->id, s.unitId = unit->index;
            s.model = unit->model, s.stage = static_cast<std::int16_t>(row.stageIndex + 1);
            s.label =
                row.name + ": " + (row.outputIndex < static_cast<int>(list.size()) ? list[row.outputIndex].name : "");
            if (unit->numberOfStages >= 2)
                s.label += " (stage " + std::to_string(s.stage) + ")";
        }
        outputs.push_back(std::move(s));
    }
    return outputs;
}

SensitivityInput SensitivityWindow::Input() const
{
    SensitivityInput input;
    // The display is read by its option's name: "Time series" and "Phase plot".
    input.mode = display_[1]->isChecked() ? DisplayMode::PhasePlot : DisplayMode::TimeSeries;
    input.parameters = ChosenParameters(parameter(0), parameter(1));
    input.outputs = chosenOutputs();
    return input;
}

}  // namespace velda::frontend::calibration
