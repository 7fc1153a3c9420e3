// The stage-distribution grids of CASS and IDEA: their columns in grid order.

#include "units/batch/batch.h"

namespace velda::frontend {

// Lets the user edit the per-stage distribution of a CASS or IDEA unit by building a list of
// columns, each bound to a row member, and passing it to EditStageGrid with the unit's own rows.
// An unknown unit id returns 0 before any grid is built. The order of the pushes is the column
// order, so a new column shifts all those after it.
int CASS::EditDistribution(UnitId id)
{
    CASSRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    using Row = CassDistributionRow;
    std::vector<DistributionColumn<Row>> columns = {
        FractionColumn(&Row::VolumeFraction),
        ControllerColumn<Row>([](Row& r) -> std::int16_t& { return r.Controller; }, 6)};
    // FractionColumn serves every plain float member here, not just fractions.
    for (float Row::*member :
         {&Row::MinKLa, &Row::KLA1, &Row::KLA2, &Row::MaxKLa, &Row::DOSetPoint, &Row::NO3on, &Row::NO3off, &Row::DOon,
          &Row::DOoff, &Row::DOOn1, &Row::DOOn2, &Row::DOOn3, &Row::Gain, &Row::IntegralTime, &Row::AerobicKLa})
        columns.push_back(FractionColumn(member));
    return EditStageGrid<Row>(*unit, unit->distribution, columns, &Row::VolumeFraction, 2060, 12023);
}

int IDEA::EditDistribution(UnitId id)
{
    IDEARecord* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    using Row = IdeaDistributionRow;
    using Phases = std::array<float, IdeaPhases> Row::*;
    // Binds one phase's element of an array member. Both lambdas copy h, because the columns are
    // used after the loops that made them; h must stay below IdeaPhases, as the index is
    // unchecked.
    auto phase = [](Phases member, std::size_t h) {
        return DistributionColumn<Row>{
            [member, h](const Row& r) { return DialogValue((r.*member)[h]); },
            [member, h](Row& r, const DialogValue& v) { (r.*member)[h] = static_cast<float>(v.number()); }};
    };
    std::vector<DistributionColumn<Row>> columns = {FractionColumn(&Row::VolumeFraction)};
    for (std::size_t h = 0; h < IdeaPhases; ++h)
        columns.push_back(ControllerColumn<Row>([h](Row& r) -> std::int16_t& { return r.Controller[h]; }, 5));
    // Minimum and maximum alternate phase by phase, unlike the controllers and set points, which
    // run through all phases as one block.
    for (std::size_t h = 0; h < IdeaPhases; ++h) {
        columns.push_back(phase(&Row::MinKLa, h));
        columns.push_back(phase(&Row::MaxKLa, h));
    }
    for (std::size_t h = 0; h < IdeaPhases; ++h)
        columns.push_back(phase(&Row::DOSetPoint, h));
    // Each pair runs through all phases before the next pair starts. With P phases, DOon of phase
    // h is column 1 + 4P + 2h counted from 0, and DOoff follows it.
    for (auto [on, off] : {std::pair{&Row::DOon, &Row::DOoff}, std::pair{&Row::NO3on, &Row::NO3off},
                           std::pair{&Row::Gain, &Row::IntegralTime}})
        for (std::size_t h = 0; h < IdeaPhases; ++h) {
            columns.push_back(phase(on, h));
            columns.push_back(phase(off, h));
        }
    return EditStageGrid<Row>(*unit, unit->distribution, columns, &Row::VolumeFraction, 6060, 12513);
}

}  // namespace velda::frontend
