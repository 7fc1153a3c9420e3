#pragma once
// The numbers of the studies' messages in the message catalogue. A "{n}" in a
// text is replaced by the detail the driver gives (a count, or the row that
// refused a study).

#include "shell/message_catalogue.h"

namespace velda::frontend::calibration::study_message {

inline constexpr MessageNumber NoCalibrationParameter = 13001;
inline constexpr MessageNumber NoData = 13002;
inline constexpr MessageNumber FewerDataThanParameters = 13003;
inline constexpr MessageNumber AsManyDataAsParameters = 13004;
inline constexpr MessageNumber CalibrationLimit = 13005;
inline constexpr MessageNumber CalibrationNoStorage = 13006;
inline constexpr MessageNumber CalibrationCompleted = 13007;
inline constexpr MessageNumber NoOptimisationParameter = 13008;
inline constexpr MessageNumber OptimisationLimit = 13009;
inline constexpr MessageNumber OptimisationNoStorage = 13010;
inline constexpr MessageNumber OptimisationCompleted = 13011;
inline constexpr MessageNumber SensitivityCompleted = 13012;
inline constexpr MessageNumber CalibrationNoBetterTrial = 13013;
inline constexpr MessageNumber OptimisationNoBetterTrial = 13014;
// How a study ended when it did not converge: stopped, or at its limit when the person declined to go on.
inline constexpr MessageNumber CalibrationStopped = 13030;
inline constexpr MessageNumber OptimisationStopped = 13031;
inline constexpr MessageNumber CalibrationEndedAtLimit = 13032;
inline constexpr MessageNumber OptimisationEndedAtLimit = 13033;
inline constexpr MessageNumber RowRefused = 13015;
inline constexpr MessageNumber EngineMissing = 13016;
// 13017 and 13018 are the dispatch's (study_dispatch.h).
inline constexpr MessageNumber RunCannotStart = 13019;
// The windows' own.
inline constexpr MessageNumber NothingToView = 13020;
inline constexpr MessageNumber StopBelowStart = 13021;
inline constexpr MessageNumber OnlyStartValue = 13022;
inline constexpr MessageNumber NoMirrorUnits = 13023;

}  // namespace velda::frontend::calibration::study_message
