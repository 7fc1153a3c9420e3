#pragma once
// The rows of the studies' grids as the dialogs hand them over (cell texts and
// list positions), turned into the records that the engine's minimisers and
// criteria read. A row whose number cell is not a number, or whose unit or
// stream name the works does not hold, refuses the study before it starts
// with the row named; an empty number cell counts as 0.

#include "calibration/study_dispatch.h"
#include "run/flowstream.h"
#include "works/flowsheet_lists.h"

#include <optional>
#include <string>
#include <vector>

namespace velda::frontend::calibration {

// A calibration or optimisation parameter row.
struct ParameterRow {
    std::string unit;           // a flowsheet process's name
    int stageIndex = 0;         // list position from 0
    int parameterIndex = 0;     // list position from 0
    std::string parameterText;  // the chosen item's text (tells the cost items apart)
    std::string lower, upper;
    std::string weight;  // optimisation only
};

// A measured data row (calibration) or a constraint row (optimisation).
struct OutputRow {
    std::string time;      // data rows only
    std::string observed;  // data rows only
    std::string weight;
    std::string lower, upper;
    int kind = 0;  // 0 stream, 1 process
    std::string name;
    int stageIndex = 0;
    int outputIndex = 0;
    std::string outputText;  // the chosen output's name, as the row shows it
};

// A link of the calibration dialog: the mirror unit takes its row's value.
struct LinkRow {
    int masterRow = 0;  // from 1
    std::string unit;
    int stageIndex = 0;
};

struct WorksNames {
    const PositionList<FlowsheetProcess>* processes = nullptr;
    const PositionList<FlowstreamLink>* links = nullptr;
    const FlowsheetProcess* Process(const std::string& name) const;
    const FlowstreamLink* Stream(const std::string& name) const;
};

// Why a study was refused: the text that names the row.
struct RowFault {
    std::string text;
};

enum class StudyKind { Calibration, Optimisation };

struct StudyRecords {
    std::vector<OptimParameter> parameters;
    std::vector<LinkedParameterEntry> links;
    std::vector<CriterionPoint> points;      // calibration
    std::vector<OptConstraint> constraints;  // optimisation
};

// Parameter rows are read while their upper bound is filled; in an
// optimisation a row whose parameter text holds "cost" is a cost term (-1
// capital, -2 operating, -3 net present cost).
std::optional<RowFault> ReadParameterRows(const std::vector<ParameterRow>& rows, StudyKind kind,
                                          const WorksNames& names, StudyRecords& records);
// Links grouped by their rows, in row order, so every link reaches its row
// whatever order they were made in.
std::optional<RowFault> ReadLinkRows(const std::vector<LinkRow>& rows, const WorksNames& names, StudyRecords& records);
// Data rows are read while their time is filled, constraint rows while their lower bound is.
std::optional<RowFault> ReadDataRows(const std::vector<OutputRow>& rows, const WorksNames& names,
                                     StudyRecords& records);
std::optional<RowFault> ReadConstraintRows(const std::vector<OutputRow>& rows, const WorksNames& names,
                                           StudyRecords& records);

}  // namespace velda::frontend::calibration
