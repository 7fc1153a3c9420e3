#include "models/monitors/monitors_models.h"

#include "models/monitors/stream_monitor.h"

namespace velda::engine {

void register_monitors_models(ModelRegistry& r) {
  r.add({.code = 5601, .fits = stream_monitor_fits, .event = stream_monitor_event});
}

}  // namespace velda::engine
