/*
 * Builds the two texts that explain a failed engine interval from the facts its caller gathered.
 * One states where the engine stopped; the other collects the remedies that still have room to
 * help and joins them into one sentence. Neither keeps state, and the advice is empty for statuses
 * it does not cover.
 */
#include "run/engine_failure.h"

#include "run/engine_passes.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace velda::frontend {

namespace {

// Hours and controls to six significant digits: "1.25", "1e-07".
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace

std::string EngineFailureTimeLine(const EngineFailureFacts& facts)
{
    std::string line = "The engine stopped at " + Number(facts.reached) + " h, in the interval from " +
                       Number(facts.start) + " h to " + Number(facts.end) + " h.";
    return line + " The run stays at " + Number(facts.start) + " h, as it was before that interval.";
}

std::string EngineFailureAdvice(const EngineFailureFacts& facts)
{
    if (facts.status != EngineNoProgress && facts.status != EngineToleranceTooTight)
        return {};
    // This comes before the list is built, so that no step, method or tolerance is suggested when
    // the numbers themselves are broken.
    if (facts.ratesNotNumbers)
        return "What may serve: the data and the inputs of the unit named above. Its states or rates are not "
               "numbers where the engine stopped, which no shorter step, other method or tolerance mends.";
    std::vector<std::string> serve;
    const double step = facts.end - facts.start;
    // Offered only while half the interval is still longer than the minimum step: 0.25 h passes
    // with a minimum of 0.1 h, but not with 0.125 h.
    if (step > 2 * facts.minStep)
        serve.push_back("a shorter input step (this interval is " + Number(step) +
                        " h): every interval is one engine call, and a shorter call asks less of its integrator");
    std::string stiff;
    // Takes the first two methods other than the run's own; finding " or " in the text means two
    // are already there. Method 9 gives "RADAU5 (21) or VODPK Krylov (13)", method 13 gives "DVODE
    // (9) or RADAU5 (21)".
    for (const auto& [code, name] : {std::pair{9, "DVODE"}, std::pair{21, "RADAU5"}, std::pair{13, "VODPK Krylov"}})
        if (code != facts.method && stiff.find(" or ") == std::string::npos)
            stiff += (stiff.empty() ? "" : " or ") + std::string(name) + " (" + std::to_string(code) + ")";
    serve.push_back("another integration method (this run's is " + std::to_string(facts.method) +
                    "); a stiff works needs an implicit one, such as " + stiff);
    // The comparison is strict, so a run already at 0.05 is not told to go up to 0.05.
    if (facts.relativeTolerance < AdvisedMostRelativeTolerance)
        serve.push_back("a larger relative tolerance (this run's is " + Number(facts.relativeTolerance) + "; up to " +
                        Number(AdvisedMostRelativeTolerance) + ")");
    if (facts.absoluteTolerance < AdvisedMostAbsoluteTolerance)
        serve.push_back("a larger absolute tolerance (this run's is " + Number(facts.absoluteTolerance) + "; up to " +
                        Number(AdvisedMostAbsoluteTolerance) + ")");
    // The smallest step bounds the accuracy only where the step came down to it.
    if (facts.status == EngineToleranceTooTight && facts.minStep > AdvisedLeastMinStep)
        serve.push_back("a smaller minimum step (this run's is " + Number(facts.minStep) + " h; not below " +
                        Number(AdvisedLeastMinStep) + " h), especially near the start of the run");
    std::string text = "What may serve:";
    // The method entry is added unconditionally, so the list has at least one item and the
    // sentence is never left empty.
    for (std::size_t i = 0; i < serve.size(); ++i)
        text += (i == 0 ? " " : "; ") + serve[i];
    return text + ".";
}

}  // namespace velda::frontend
