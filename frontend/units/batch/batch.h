#pragma once
// The batch-reactor unit modules SBR (1700), CASS (2000) and IDEA (2050). Each
// is its declarations (fields, tables, models) on the shared framework; the
// declarations the three share are in batch_shared.h, and each module's file
// holds only what is its own: its dimensions and tables, its defaults and
// (IDEA) the checks of its New dialog.

#include "units/batch/batch_records.h"
#include "units/batch/batch_shared.h"
#include "units/framework/declared_unit_module.h"

namespace velda::frontend {

// The declared roles that wait for the engine hand-over of the three modules
// (the three engine passes, the results files): not offered until it is built.
template <class Record>
class BatchModule : public DeclaredUnitModule<Record, BatchLayer> {
    using Base = DeclaredUnitModule<Record, BatchLayer>;

public:
    using Base::Base;

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::RegisterProcesses:
        case UnitRole::PackOperation:
        case UnitRole::UnpackResults:
        case UnitRole::OpenResultsFiles:
        case UnitRole::WriteResultsLine:
        case UnitRole::ShowResults: return false;
        default: return Base::OffersOwn(role);
        }
    }
};

class SBR final : public BatchModule<SBRRecord> {
public:
    explicit SBR(UnitServices services);

private:
    static Declaration Declare(SBR& self);
    bool Defaults(SBRRecord& unit) const;
};

class CASS final : public BatchModule<CASSRecord> {
public:
    explicit CASS(UnitServices services);

private:
    static Declaration Declare(CASS& self);
    bool Defaults(CASSRecord& unit) const;
};

class IDEA final : public BatchModule<IDEARecord> {
public:
    explicit IDEA(UnitServices services);

private:
    static Declaration Declare(IDEA& self);
    bool Defaults(IDEARecord& unit) const;
};

}  // namespace velda::frontend
