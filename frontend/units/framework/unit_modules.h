#pragma once
// The unit modules of the program: the registry of the modules that are built,
// with the read and write dispatchers over them. The works layer reaches them
// through its WorksDataDispatch; run control uses the dispatchers directly.

#include "units/framework/unit_dispatchers.h"
#include "units/framework/run_services.h"
#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"
#include "works/works_data_dispatch.h"

#include <functional>

namespace velda::frontend {

class ShellContext;

class UnitModules final : public WorksDataDispatch {
public:
    using Registration = std::function<void(UnitModuleRegistry&, const UnitServices&)>;

    // The modules of the program on the shell's works database, every service wired.
    explicit UnitModules(ShellContext& shell);
    // The modules that the registration adds, on the given services.
    UnitModules(UnitServices services, const Registration& registration);
    UnitModules(const UnitModules&) = delete;
    UnitModules& operator=(const UnitModules&) = delete;

    UnitModuleRegistry& registry() noexcept { return registry_; }
    // The run clock, link flows, master links and results files that the modules' services answer from.
    RunServices& run() noexcept { return run_; }
    // The services every module was built on.
    const UnitServices& services() const noexcept { return services_; }
    // Batch, calibration and coupled runs keep the modules' own messages out of boxes.
    void SetQuietMessages(bool quiet) noexcept { quiet_ = quiet; }
    READ& read() noexcept { return read_; }
    WRITE& write() noexcept { return write_; }

    // The works layer's requests; a database handed in serves the modules for that call.
    MessageNumber ReadWorksModelData(SQLite::Database& db, std::int16_t worksId) override;
    MessageNumber InitialiseRunData() override;
    MessageNumber WriteWorksModelData(SQLite::Database& db, std::int16_t worksId) override;
    MessageNumber DeleteWorksModelData(SQLite::Database& db, std::int16_t worksId) override;
    std::string FailureKind() const override { return failureKind_; }
    void ClearAllUnits() override;
    int UnitCount(std::int16_t typeCode) const override;
    void ClearUnits(std::int16_t typeCode) override;
    void SetLinks(std::int16_t typeCode, std::string_view module, std::int16_t unitId,
                  std::span<const std::int16_t> linkIds) override;
    void ScaleUserConnectionPoints(double factor) override;

private:
    // The outcome's number; its kind is kept for FailureKind.
    MessageNumber Outcome(const DispatchOutcome& outcome);
    UnitModules(UnitServices services, const Registration& registration, ShellContext* shell);
    class UsingDatabase;
    UnitServices Routed(UnitServices services);

    RunServices run_;
    std::string failureKind_;
    SQLite::Database* handedIn_ = nullptr;
    bool quiet_ = false;
    UnitServices services_;
    UnitModuleRegistry registry_;
    READ read_;
    WRITE write_;
};

}  // namespace velda::frontend
