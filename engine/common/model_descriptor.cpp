#include "common/model_descriptor.h"

#include <stdexcept>
#include <string>

namespace velda::engine {

void ModelRegistry::add(const ModelDescriptor& d) {
  if (d.code < 0) throw std::logic_error("a model code below 0 cannot be registered");
  const auto at = static_cast<size_t>(d.code);
  if (at >= byCode_.size()) byCode_.resize(at + 1, -1);
  if (byCode_[at] >= 0)
    throw std::logic_error("model code registered twice: " + std::to_string(d.code));
  byCode_[at] = static_cast<int32_t>(entries_.size());
  entries_.push_back(d);
}

}  // namespace velda::engine
