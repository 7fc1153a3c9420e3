#pragma once
// What the three batch tanks (SBR, CASS, IDEA) declare alike, after their own
// fields: the family's master fields, its models, the results file, the
// links, the cost from the tank's sizes and the stage count as its layers.

#include "units/batch/batch_engine.h"
#include "units/batch/batch_parameters.h"
#include "units/batch/batch_shared.h"

#include <array>
#include <cstdint>

namespace velda::frontend {

template <class R, class Declaration>
void DeclareBatchTank(Declaration& d, ProcessTypeCode type, MessageNumber unknownModel,
                      void (*costRoutine)(std::int16_t, float&, float, float, float))
{
    for (Field<R>& field : BatchMasterFields<R>())
        d.fields.push_back(std::move(field));
    d.models = BatchModelDeclarations<R>(type);
    d.unknownModel = unknownModel;
    d.resultFileName = [type](WorksId works, RunId run, UnitId unit) {
        return BatchResultFileName(type, works, run, unit);
    };
    d.layers = [](const R& u) { return static_cast<int>(u.NumberOfStages); };
    d.inlets = {batch_link::Inlet};
    d.outlets = {batch_link::Outlet, batch_link::Waste, batch_link::Fourth};
    d.cost = [costRoutine](const R& u, std::int16_t mode, float& cost) {
        const std::array<float, 3> sizes = BatchCostSizes(u);
        costRoutine(mode, cost, sizes[0], sizes[1], sizes[2]);
    };
}

}  // namespace velda::frontend
