#pragma once
// The fuzzy-logic controller (process type 6500): up to 20 measured inputs, each
// graded into five sets, up to 100 rules that fire an output set, and up to 20
// manipulated variables changed by the fired set, once per sampling interval.
// This header holds the record and its hand-over to the engine's fuzzy routine
// (6501): the operation block, the results taken back and the results line.

#include "units/framework/unit_records.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

struct Flowsheet;
struct FlowsheetProcess;

inline constexpr std::int16_t FuzzyLogicType = 6500;
inline constexpr int FuzzyMaxInputs = 20;
inline constexpr int FuzzyMaxOutputs = 20;
inline constexpr int FuzzyMaxRules = 100;
inline constexpr int FuzzySets = 5;
inline constexpr int FuzzyHeaderValues = 6;
inline constexpr int FuzzyInputValues = 16;
inline constexpr int FuzzyOutputValues = 11;
// The whole block is reserved at its largest, so that a full controller never runs
// into the next unit's values: 6 + 20·16 + 20·11 + 100·(20 + 2).
inline constexpr int FuzzyOperationValues = FuzzyHeaderValues + FuzzyMaxInputs * FuzzyInputValues +
                                            FuzzyMaxOutputs * FuzzyOutputValues + FuzzyMaxRules * (FuzzyMaxInputs + 2);
// The engine's sampling clock, then the set chosen for each output.
inline constexpr int FuzzyEngineOutputs = 101;

namespace fuzzy_kind {
inline constexpr std::int16_t None = 0;
inline constexpr std::int16_t Stream = 1;
inline constexpr std::int16_t Process = 2;
}  // namespace fuzzy_kind

// Rule input sets 1 VS, 2 S, 3 A, 4 L, 5 VL, 6 I (the input takes no part); output
// sets 1 LD, 2 SD, 3 N, 4 SI, 5 LI.
struct FuzzyInput {
    std::string Name;     // the stream's or unit's name as chosen
    std::string DetName;  // the caption of the chosen determinand
    std::int16_t Type = fuzzy_kind::None;
    std::int16_t UnitID = 0;  // link ID of a stream, process ID of a unit; 0 when none matches
    std::int16_t Stage = 1;
    std::int16_t DetCode = 0;  // position in the offered list, from 1
    float MaxVal = 0;
    float MinVal = 0;
    std::array<float, FuzzySets> LowerDomainBound{};
    std::array<float, FuzzySets> UpperDomainBound{};
};

struct FuzzyOutput {
    std::string Name;
    std::string DetName;
    std::int16_t Type = fuzzy_kind::None;  // 2 for every output in use
    std::int16_t UnitID = 0;
    std::int16_t Stage = 1;
    std::int16_t DetCode = 0;
    float MaxVal = 0;
    float MinVal = 0;
    std::array<float, FuzzySets> Change{};  // when LD, SD, N, SI or LI fires; N's is 0
};

struct FuzzyRule {
    std::array<std::int16_t, FuzzyMaxInputs> InputValue{};  // 0 for none
    std::int16_t OutputIndex = 0;                           // among the outputs in use, from 1
    std::int16_t OutValue = 0;
};

// The unit has no streams: its head carries no links.
struct FuzzyLogicRecord : UnitRecord<0> {
    std::array<FuzzyInput, FuzzyMaxInputs> Inputs{};
    std::array<FuzzyOutput, FuzzyMaxOutputs> Outputs{};
    std::array<FuzzyRule, FuzzyMaxRules> Rules{};
    float SamplingInterval = 0.25f;  // h
    std::int16_t DomainMethod = 1;   // 1 triangular, 2 rectangular
    std::int16_t OutputRule = 2;     // 1 relative, 2 absolute
    std::array<std::int16_t, FuzzyMaxOutputs> Results{};
    std::int16_t NumberOfRules = 0;
    std::int16_t NumberOfOutputs = 0;
};

// The inputs with a type, and the outputs in use: both counted the same way by
// the packing and the results, so that the results line names what was packed.
int FuzzyInputsInUse(const FuzzyLogicRecord& unit);
int FuzzyOutputsInUse(const FuzzyLogicRecord& unit);

// The engine index of an input's or output's target: a link's stream for a
// stream input, else a process's engine index. It throws to refuse the packing.
using FuzzyLocator = std::function<double(std::int16_t type, std::int16_t unitId)>;

// The unit's whole operation block, FuzzyOperationValues long, values past the
// last one in use 0. A stream input always carries stage 1.
std::vector<double> FuzzyOperationBlock(const FuzzyLogicRecord& unit, const FuzzyLocator& locate);

// The sets chosen for the outputs in use, from the unit's 101 engine outputs:
// rounded to the nearest whole number, halves to the even one.
void TakeFuzzyResults(FuzzyLogicRecord& unit, std::span<const double> engineOutputs);

// The label of an output's result: "NF" below 1, "LD" to "LI" for 1 to 5, the
// number for any larger result.
std::string FuzzyResultLabel(std::int16_t result);
// The results line after the elapsed hours: the labels of the outputs in use.
std::string FuzzyResultsLine(const FuzzyLogicRecord& unit);

// The target of an input or output found by its name in any case, the first
// match winning: a link's ID for a stream (type 1), else a process's ID; 0 when
// nothing matches.
std::int16_t FuzzyTargetId(const Flowsheet& flowsheet, std::int16_t type, std::string_view name);

// Every input and output in use names a determinand and a target found by name.
bool FuzzyConnectionsComplete(const FuzzyLogicRecord& unit);

}  // namespace velda::frontend
