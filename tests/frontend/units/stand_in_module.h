#pragma once

// The base of the stand-in modules that tests of the framework around unit modules
// (run control, coupling, studies) put in a registry: one unit of a kind and name,
// offering every role, with nothing to read, write or delete. A stand-in overrides
// only what its test watches.

#include "units/framework/unit_module.h"

#include <string>
#include <utility>

namespace velda::frontend::testing {

class StandInModule : public UnitModule {
public:
    StandInModule(std::string module, ProcessTypeCode code, std::string unit = {})
        : module_(std::move(module)), code_(code), unit_(std::move(unit))
    {
    }

    std::string_view ModuleName() const override { return module_; }
    ProcessTypeCode TypeCode() const override { return code_; }
    bool Offers(UnitRole) const override { return true; }
    std::int32_t UnitCount() const override { return 1; }
    std::string UnitName(UnitId) const override { return unit_; }
    void ClearUnits() override {}
    MessageNumber ReadUnits(WorksId) override { return 0; }
    void WriteUnits(WorksId) override {}
    void SetLinks(UnitId, std::span<const LinkId>) override {}
    MessageNumber ResetRunData() override { return 0; }
    void DeleteWorksData(WorksId) override {}
    void DeleteRunData(WorksId, RunId) override {}
    void MarkDeleted(UnitId, std::int16_t) override {}

private:
    std::string module_;
    ProcessTypeCode code_;
    std::string unit_;
};

}  // namespace velda::frontend::testing
