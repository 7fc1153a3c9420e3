#pragma once
// The linkable component's parts on a coupled session run without a window:
// the session's works lists, the studies' unit-value dispatch, the influents'
// setter for values from outside and the coupled-run start of run control.

#include "coupling/coupled_session.h"
#include "coupling/openmi/lintaro.h"

namespace velda::frontend::openmi {

// The parts look the session's program up at every call, so they follow it
// when another works database is opened.
LintaroParts LintaroPartsOf(CoupledSession& session);

}  // namespace velda::frontend::openmi
