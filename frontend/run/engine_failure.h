#pragma once
// What the message of a failed interval says beside its number's text: where and when
// the engine stopped, and what may let the interval through. Advice is given only where
// it can serve: a tolerance already at the top of its range is not offered again, and
// rates that are not numbers are mended in the unit, by no step, method or tolerance.

#include "shell/message_catalogue.h"

#include <cstdint>
#include <string>

namespace velda::frontend {

struct EngineFailureFacts {
    MessageNumber status = 0;
    std::int32_t method = 0;
    // The controls the engine worked with (its defaults in place of 0).
    double relativeTolerance = 0;
    double absoluteTolerance = 0;
    double minStep = 0;  // hours
    // The interval, and the time the engine reached in it, in run hours.
    double start = 0, end = 0, reached = 0;
    // A unit whose states or rates were not numbers where the engine stopped.
    bool ratesNotNumbers = false;
};

// The largest tolerances that the advice goes up to, and the smallest minimum step.
inline constexpr double AdvisedMostRelativeTolerance = 0.05;
inline constexpr double AdvisedMostAbsoluteTolerance = 0.1;
inline constexpr double AdvisedLeastMinStep = 1e-15;

// "The engine stopped at 1.3 h, in the interval from 1.25 h to 1.5 h. The run stays at
// 1.25 h, as it was before that interval."
std::string EngineFailureTimeLine(const EngineFailureFacts& facts);
// "What may serve: ..." for the engine's accuracy and progress failures; "" for others.
std::string EngineFailureAdvice(const EngineFailureFacts& facts);

}  // namespace velda::frontend
