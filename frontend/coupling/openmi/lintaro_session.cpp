/*
 * Fills the component's hooks with lambdas that reach into a coupled session's program. Most go
 * through the session's program pointer and test it for null first, so a call made with no works
 * open gets a plain answer: no list, a value of 0, or a refusal with its reason. Completing a run
 * goes to the session itself, which also receives the dispatch's messages as log text.
 */
#include "coupling/openmi/lintaro_session.h"

#include "calibration/simulate_study_run.h"
#include "calibration/study_dispatch.h"
#include "run/alkalinity_carriers.h"
#include "run/unattended_session.h"
#include "shell/message_catalogue.h"

namespace velda::frontend::openmi {

LintaroParts LintaroPartsOf(CoupledSession& session)
{
    // Each lambda copies this raw pointer and none owns the session, so the session must outlive
    // the returned parts and every copy of them.
    CoupledSession* s = &session;
    LintaroParts parts;
    parts.processes = [s]() -> const PositionList<FlowsheetProcess>* {
        UnattendedSession* u = s->Session();
        return u != nullptr ? &u->build().flowsheet().processes : nullptr;
    };
    parts.streams = [s]() -> const Flowstreams* {
        UnattendedSession* u = s->Session();
        return u != nullptr ? &u->simulate().streams().Streams() : nullptr;
    };
    parts.unitValue = [s](ProcessTypeCode type, std::int16_t model, UnitId unit, std::int16_t stage,
                          std::int16_t number) {
        UnattendedSession* u = s->Session();
        if (u == nullptr)
            return 0.0f;
        // Values cross in SI: the unit's own metric value is converted, never its US display.
        static const bool metric = false;
        const calibration::StudyDispatch dispatch(
            calibration::DispatchPartsFor(u->simulate(), u->modules().registry(), metric, [s](MessageNumber n) {
                // The dispatch reports by message number; the text is looked up here and written
                // to the session's log, so a message raised while reading a value opens no box in
                // front of the host.
                s->Log(ComposeMessage(MessageCatalogue::Standard(), n).boxText);
            }));
        return dispatch.GetUnitValue(type, model, unit, stage, number);
    };
    parts.streamCarriesAlkalinity = [s](int position) {
        UnattendedSession* u = s->Session();
        // With no program open the answer is true, the same as the default hook's, so a value is
        // not declared absent merely because nothing could be asked.
        return u == nullptr || AlkalinityCarriage(u->simulate().dll(), u->simulate().streams()).Stream(position);
    };
    parts.unitCarriesAlkalinity = [s](std::int16_t processId) {
        UnattendedSession* u = s->Session();
        return u == nullptr || AlkalinityCarriage(u->simulate().dll(), u->simulate().streams()).Unit(processId);
    };
    parts.setInfluentValue = [s](int position, const std::string& quantity, double value) {
        UnattendedSession* u = s->Session();
        return u != nullptr ? u->simulate().influents().SetOpenMIValue(position, quantity, value) : std::string();
    };
    parts.setFractions = [s](const FractionConstants& f) {
        if (UnattendedSession* u = s->Session())
            u->simulate().influents().openMI = f;
    };
    parts.createRun = [s](RunId run, RunId baseRun, std::int16_t condition, bool reuse, const std::string& name,
                          std::string& why) {
        UnattendedSession* u = s->Session();
        if (u == nullptr) {
            why = "no works database is open";
            return false;
        }
        if (u->simulate().StartCoupledRun(run, baseRun, condition, reuse, name))
            return true;
        why = u->simulate().LastFailureText();
        // A start can fail without leaving a text. The fixed reason keeps a false result from
        // reaching the caller with an empty explanation.
        if (why.empty())
            why = "Previous run data not found";
        return false;
    };
    parts.completeRun = [s](std::string& why) { return s->CompleteRun(why); };
    parts.closeWorks = [s] {
        if (UnattendedSession* u = s->Session())
            u->build().CloseWorks(true);
    };
    return parts;
}

}  // namespace velda::frontend::openmi
