// The dividers' proportions set from outside: the two-way "STATUS", the
// three-way "VALVE-SETTING" and the numbered text setters. A setting whose
// open outlets would not share the whole inflow is refused with the warning
// and leaves the row as it was.

#include "units/routing/routing_modules.h"

#include "units/named_values.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend {

template <std::size_t N>
FlowElementSpec<DividerRecord<N>> DividerSpec();

namespace {

std::string Upper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

const std::string Refused =
    ". This will cause negative values. Change is IGNORED.\r\n The value should be <= 1, and also chosen to ensure "
    " that the sum of the outlets 1 & 2 must be <= 1.";

}  // namespace

template <std::size_t N>
FlowDivider<N>::FlowDivider(UnitServices services) : Base(std::move(services), DividerSpec<N>())
{
}

template <std::size_t N>
void FlowDivider<N>::Warn(const std::string& text)
{
    warnings.push_back(text);
}

template <std::size_t N>
bool FlowDivider<N>::KeepIfWhole(DividerRecord<N>&, DividerRow<N>& row, const DividerRow<N>& before,
                                 const std::string& warning)
{
    double open = 0;
    for (float p : row.Proportion)
        if (p > 0)
            open += p;
    if (std::fabs(open - 1.0) <= 1e-5)
        return true;
    row = before;
    Warn(warning);
    return false;
}

template <std::size_t N>
void FlowDivider<N>::SetParameterText(UnitId id, std::int16_t, std::int16_t number, std::string& text, bool read)
{
    DividerRecord<N>* unit = this->Units().Find(id);
    if (unit == nullptr || unit->operation.rows.empty())
        return;
    const double now = Now();
    auto& rows = unit->operation.rows;
    const std::string warning = "Flow splitter " + unit->Name + " has outlet " + std::to_string(number) + " set to " +
                                text + Refused;
    if constexpr (N == 2) {
        if (read || now == 0) {
            text = ShortestText(rows[0].Proportion[0]);
            return;
        }
        const float v = LeadingSingle(text);
        if (v > 1 || v < 0) {
            Warn(warning);
            return;
        }
        DividerRow<2>& row = unit->operation.RowInForce(now);
        row.Proportion = {v, 1 - v};
    } else {
        const float v = LeadingSingle(text);
        // A negative share cannot be part of a split of the whole inflow.
        if (v > 1 || v < 0) {
            Warn(warning);
            return;
        }
        const std::size_t k = number == 1 ? 0 : 1;
        const std::size_t o = 1 - k;
        DividerRow<3>& row = rows[0];
        const float most = 1 - row.Proportion[o];
        if (v > most) {
            Warn("Flow splitter " + unit->Name + (k == 0 ? " has outet 1 set to " : " has outlet 2 set to ") + text +
                 ". This will cause negative values. Change is IGNORED.\r\n The value should never exceed " +
                 ShortestText(most));
            return;
        }
        row.Proportion[k] = v;
        row.Proportion[2] = 1 - row.Proportion[0] - row.Proportion[1];
    }
}

template <std::size_t N>
std::string FlowDivider<N>::GetNamedValue(UnitId id, std::int16_t outlet, std::string_view name)
{
    DividerRecord<N>* unit = this->Units().Find(id);
    if (unit == nullptr || unit->operation.rows.empty() || !SameTextIgnoringCase(name, "STATUS"))
        return std::string();
    std::size_t k = 0;
    if constexpr (N == 2) {
        k = outlet == 1 ? 0 : 1;
    } else {
        if (outlet < 1 || outlet > 3)
            return std::string();
        k = static_cast<std::size_t>(outlet - 1);
    }
    if (!unit->OutletStatus[k].empty())
        return unit->OutletStatus[k];
    return unit->operation.RowInForce(Now()).Proportion[k] > 0 ? "OPEN" : "CLOSED";
}

template <std::size_t N>
void FlowDivider<N>::SetNamedValue(UnitId id, std::int16_t outlet, std::string_view name, float, std::string& text,
                                   bool read)
{
    DividerRecord<N>* unit = this->Units().Find(id);
    if (unit == nullptr || unit->operation.rows.empty())
        return;
    const std::string value = Upper(text);
    const std::string warning = "Flow splitter " + unit->Name + " has outlet " + std::to_string(outlet) + " set to " +
                                text + Refused;
    DividerRow<N>& row = unit->operation.rows[0];
    const DividerRow<N> before = row;
    if constexpr (N == 2) {
        if (read) {
            text = GetNamedValue(id, outlet, name);
            return;
        }
        if (!SameTextIgnoringCase(name, "STATUS")) {
            SetParameterText(id, 1, 1, text, false);
            return;
        }
        const std::size_t k = outlet == 1 ? 0 : 1;
        if (outlet == 1 || outlet == 2)
            unit->OutletStatus[k] = text;
        auto& p = row.Proportion;
        if (value == "OPEN") {
            if (p[k] == 0)
                p = {0.5f, 0.5f};
        } else if (value == "CLOSED" || value == "FAULT") {
            p = outlet == 1 ? std::array<float, 2>{0, 1} : std::array<float, 2>{1, 0};
        } else if (value == "BYPASS-ON") {
            p = {1, 0};
        }
        KeepIfWhole(*unit, row, before, warning);
    } else {
        if (Now() == 0) {
            text = GetNamedValue(id, outlet, "STATUS");
            return;
        }
        if (!SameTextIgnoringCase(name, "VALVE-SETTING"))
            return;
        auto& p = row.Proportion;
        auto sum = [&p](std::size_t i, std::size_t j) {
            const float s = std::max(0.0f, p[i]) + std::max(0.0f, p[j]);
            return s <= 0 ? 1.0f : s;
        };
        if (outlet < 1 || outlet > 3)
            return;
        const std::size_t k = static_cast<std::size_t>(outlet - 1);
        const std::size_t i = (k + 1) % 3, j = (k + 2) % 3;
        const float sij = sum(i, j);
        const std::string before_status = unit->OutletStatus[k];
        unit->OutletStatus[k] = value == "REPAIRED" ? std::string("OPEN") : text;
        if (value != "REPAIRED" && (value != "OPEN" || p[k] == -1)) {
            p[k] = value == "FAILED" || (k == 0 && value == "FAIL") ? -1.0f : 0.0f;
            p[i] /= sij;
            p[j] /= sij;
        } else if (p[k] == 0) {
            if (p[i] != 0 && p[j] != 0) {
                p[k] = 0.33333334f;
                p[i] /= 1.5f;
                p[j] /= 1.5f;
            } else {
                p[k] = 0.5f;
                p[i] /= 2;
                p[j] /= 2;
            }
        }
        if (!KeepIfWhole(*unit, row, before, warning))
            unit->OutletStatus[k] = before_status;
    }
}

template class FlowDivider<2>;
template class FlowDivider<3>;

}  // namespace velda::frontend
