#pragma once
// The unit modules that the front end has, under their names in the dispatch
// orders. A module that has not been built is simply absent: the dispatchers
// skip it as if it had no units. The registry refuses a module whose name the
// dispatch tables do not know, or that lacks a role its rows call.

#include "units/framework/unit_module.h"
#include "units/framework/works_inputs.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

// The roles that the dispatch rows of a module call.
std::vector<UnitRole> RolesCalledFor(std::string_view module);

class UnitModuleRegistry {
public:
    // Raises std::invalid_argument for an unknown or repeated name, or a module
    // that does not answer every role its dispatch rows call.
    void Add(std::unique_ptr<UnitModule> module);

    UnitModule* Find(std::string_view name) const;
    // The first module, in the order of the read table, that answers the type code.
    UnitModule* FindByTypeCode(ProcessTypeCode code) const;
    // The registered modules in the order of the read table.
    std::vector<UnitModule*> Modules() const;
    // How many modules are registered: none is ever removed, so a module found by
    // name stays what Find answers while the count stays the same.
    std::size_t Count() const noexcept { return modules_.size(); }

    void SetInfluents(std::unique_ptr<InfluentList> influents) { influents_ = std::move(influents); }
    void SetStreams(std::unique_ptr<StreamList> streams) { streams_ = std::move(streams); }
    InfluentList* Influents() const noexcept { return influents_.get(); }
    StreamList* Streams() const noexcept { return streams_.get(); }

    // Industrial components, ambient data, tariffs, combined digesters, no-save flag.
    WorksWideData worksWide;

private:
    std::map<std::string, std::unique_ptr<UnitModule>, std::less<>> modules_;
    // The modules in the read table's order, kept as modules are added: looked up by
    // type code at every results step (each named value a coupling reads).
    std::vector<UnitModule*> ordered_;
    std::unique_ptr<InfluentList> influents_;
    std::unique_ptr<StreamList> streams_;
};

// The works' determinand basis, from its units whatever order they were made or read in:
// COD-based when any unit is on a COD-based model.
bool WorksCodBasis(const UnitModuleRegistry& registry);

}  // namespace velda::frontend
