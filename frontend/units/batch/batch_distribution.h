#pragma once
// The stage distribution of the staged tanks (CASS, IDEA): the volume
// fractions scaled to sum 1, and the grid that edits a stage per row.

#include "units/framework/declared_unit_module.h"

#include <functional>
#include <span>
#include <vector>

namespace velda::frontend {

// Scales the fractions to sum 1, keeping their ratios. Fractions that sum to
// 0 (or to no number) are left as they are, so that none becomes infinite.
void NormaliseStageFractions(std::span<float> fractions);
// Fractions the grid may store: each above 0, their single sum within 0.001 a stage of 1.
bool StageFractionsAcceptable(std::span<const float> fractions);

// The aeration methods a stage's controller option offers, by code from 0.
const std::vector<std::string>& BatchControllerLabels();

// One column of a stage's row in the distribution grid.
template <class Row>
struct DistributionColumn {
    std::function<DialogValue(const Row&)> show;
    std::function<void(Row&, const DialogValue&)> take;
};

// A float member of the stage row as a column.
template <class Row>
DistributionColumn<Row> FractionColumn(float Row::*member)
{
    return {[member](const Row& r) { return DialogValue(r.*member); },
            [member](Row& r, const DialogValue& v) { r.*member = static_cast<float>(v.number()); }};
}

// A controller option: shows the label of its code; takes the position among
// the first `offered` labels, or `offered` for a text that is none of them.
template <class Row, class Access>
DistributionColumn<Row> ControllerColumn(Access access, int offered)
{
    return {[access](const Row& r) {
                const int code = access(const_cast<Row&>(r));
                const auto& labels = BatchControllerLabels();
                return DialogValue(code >= 0 && code < static_cast<int>(labels.size())
                                       ? labels[static_cast<std::size_t>(code)]
                                       : std::string());
            },
            [access, offered](Row& r, const DialogValue& v) {
                const auto& labels = BatchControllerLabels();
                int code = offered;
                for (int i = 0; i < offered && i < static_cast<int>(labels.size()); ++i)
                    if (v.text() == labels[static_cast<std::size_t>(i)]) {
                        code = i;
                        break;
                    }
                access(r) = static_cast<std::int16_t>(code);
            }};
}

}  // namespace velda::frontend
