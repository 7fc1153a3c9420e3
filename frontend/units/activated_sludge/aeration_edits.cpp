// AerationModule's run-data grids: the stage data ("Flow distribution data"),
// the operation schedule of the two-feed tank and the ditch ("Operation data")
// and the MLSS recycles ("MLSS recycle data").

#include "units/activated_sludge/aeration_detail.h"

#include <cmath>

namespace velda::frontend {

namespace aeration_edits {

// "All elapsed times in a control sequence must be consecutive ...".
inline constexpr MessageNumber InvalidSequence = 32200;

// The distribution checks: a stage volume fraction above 0 and each column's
// sum within the tolerance of 1. 0 when they pass, else 1 volume, 2 feed, 3 return.
inline int FailingDistributionColumn(const std::vector<std::array<float, 3>>& fractions)
{
    const float tolerance = static_cast<float>(fractions.size()) * 0.001f;
    float sums[3] = {0, 0, 0};
    bool volumeAboveZero = true;
    for (const auto& stage : fractions) {
        volumeAboveZero = volumeAboveZero && stage[0] > 0;
        for (std::size_t c = 0; c < 3; ++c)
            sums[c] += stage[c];
    }
    if (!volumeAboveZero || std::fabs(sums[0] - 1.0f) > tolerance)
        return 1;
    for (int c = 1; c < 3; ++c)
        if (std::fabs(sums[c] - 1.0f) > tolerance)
            return c + 1;
    return 0;
}

inline double Number(const DialogValue& v, double blank)
{
    return v.isEmpty() || (v.isText() && v.text().empty()) ? blank : v.number();
}

}  // namespace aeration_edits

template <class Record>
int AerationModule<Record>::EditDistribution(UnitId id)
{
    using S = StageData;
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return 0;
    const std::optional<AerationLayout> layout = aeration_detail::LayoutOf(kind_, *unit);
    if (!layout)
        return 0;
    const bool full = layout->family != AerationFamily::Own;
    const std::int16_t owner = static_cast<std::int16_t>((kind_.ditch ? 600 : 500) + (full ? 3 : 0));
    // The grid's items in their order; the control law is item 4 of the full grid.
    const std::vector<float S::*> reals = aeration_detail::StageGridReals(!full);
    const std::size_t controlItem = full ? 18 : 6;  // DOControlStage, from 0
    const std::size_t lawItem = 3;
    DialogItems items = this->Items(owner, 60);
    if (items.size() < reals.size())
        return 0;
    items.resize(reals.size());
    const int n = aeration_detail::StagesOf(*unit);
    items[controlItem].UpperLimit = n;
    std::vector<std::string> titles;
    DialogTable table;
    for (int i = 0; i < n; ++i) {
        const S& s = unit->Stages[static_cast<std::size_t>(i)];
        titles.push_back("Stage " + std::to_string(i + 1));
        DialogValues row;
        for (std::size_t c = 0; c < reals.size(); ++c) {
            if (c == controlItem)
                row.emplace_back(static_cast<int>(s.DOControlStage));
            else if (full && c == lawItem)
                row.emplace_back(AllowableText(items, lawItem + 1, s.Controller));
            else
                row.emplace_back(static_cast<double>(s.*reals[c]));
        }
        table.push_back(std::move(row));
    }
    const std::array<MessageNumber, 3>& messages = kind_.distributionChecks;
    for (;;) {
        // Cancel, an OK without changes and a refused change store nothing, and
        // nothing is rescaled either: the stored fractions stay exactly as they were.
        if (this->Services().showGrid("Flow distribution data", items, titles, table, kind_.ditch ? 660 : 560,
                                      this->ReadOnlyRun()) != 1)
            return 0;
        std::vector<std::array<float, 3>> fractions;
        for (const DialogValues& row : table)
            fractions.push_back({static_cast<float>(aeration_edits::Number(row[0], 0)),
                                 static_cast<float>(aeration_edits::Number(row[1], 0)),
                                 static_cast<float>(aeration_edits::Number(row[2], 0))});
        const int failing = aeration_edits::FailingDistributionColumn(fractions);
        if (failing == 0)
            break;
        if (this->ShowMessage(messages[failing - 1]) != answer::Ok)
            return 0;
    }
    for (int i = 0; i < n; ++i) {
        S& s = unit->Stages[static_cast<std::size_t>(i)];
        const DialogValues& row = table[static_cast<std::size_t>(i)];
        for (std::size_t c = 0; c < reals.size() && c < row.size(); ++c) {
            // A cleared cell keeps the stage's value.
            if (c == controlItem) {
                s.DOControlStage =
                    static_cast<std::int16_t>(std::nearbyint(aeration_edits::Number(row[c], s.DOControlStage)));
            } else if (full && c == lawItem) {
                const int p = PositionAmong(items, lawItem + 1, row[c].isText() ? row[c].text() : std::string(), 8);
                s.Controller = static_cast<std::int16_t>(p >= 0 ? p + 1 : 9);
            } else {
                s.*reals[c] = static_cast<float>(aeration_edits::Number(row[c], s.*reals[c]));
            }
        }
    }
    // The sums lie within the tolerance of 1: each column is made to sum to 1 exactly.
    NormaliseDistribution(id);
    return FlagTrue;
}

template <class Record>
int AerationModule<Record>::EditOperation(UnitId id)
{
    const bool tank = PlainTank(kind_);
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return 0;
    const std::int16_t m = unit->Model;
    if (FindModel(kind_.models, m) == nullptr)
        return 0;
    // The tank's models take five columns, eight with the metal dose, ten with
    // the industrial dose type and dose as well.
    const bool doseTypes = tank && m == 41;
    const bool dosing = doseTypes || (tank                                ? ((m >= 20 && m <= 28) || m == 61)
                                      : (kind_.ditch || kind_.pureOxygen) ? (m >= 20 && m <= 24)
                                                                          : (m >= 20 && m <= 23));
    if (tank && !dosing && !(m == 1 || m == 2 || m == 3 || (m >= 5 && m <= 13) || m == 30 || m == 40 || m == 60))
        return 0;
    const std::int16_t owner =
        doseTypes ? std::int16_t{541} : static_cast<std::int16_t>((kind_.ditch ? 600 : 500) + (dosing ? 20 : 0));
    const std::size_t count = doseTypes ? 10 : dosing ? 8 : 5;
    DialogItems items = this->Items(owner, 10);
    if (items.size() < count)
        return 0;
    items.resize(count);
    const std::int16_t w = unit->WastageMethod;
    if (dosing)
        for (std::size_t c = 1; c <= 4; ++c)
            items[c].ItemEnabled = w != 0 && !(c == 1 && w == 1);
    else
        items[1].ItemEnabled = w != 1;
    using Row = AerationOperationRow;
    const bool us = this->UsUnits();
    const Conversions convert(us);
    // The dose columns by their place: Stage, CMetal, QMetal after the five
    // wastage columns, with DoseType and Dose among them on the industrial model.
    const std::size_t stageColumn = doseTypes ? 6 : 5, cMetalColumn = doseTypes ? 8 : 6,
                      qMetalColumn = doseTypes ? 9 : 7;
    auto show = [&](std::size_t c, const Row& r) -> DialogValue {
        if (doseTypes && c == 5)
            return DialogValue(AllowableText(items, 6, r.DoseType));
        if (doseTypes && c == 7)
            return DialogValue(r.Dose);
        if (c == stageColumn && c >= 5)
            return DialogValue(r.Stage);
        if (c == cMetalColumn && c >= 5)
            return DialogValue(r.CMetal);
        if (c == qMetalColumn && c >= 5)
            return DialogValue(convert.CubicMetresPerHourToGallonsPerDay(r.QMetal));
        switch (c) {
        case 0: return DialogValue(r.Hours);
        case 1: return DialogValue(r.MLSSSetPoint);
        case 2: return DialogValue(convert.CubicMetresPerHourToMillionGallonsPerDay(r.WastageFlow));
        case 3: return DialogValue(r.WastagePumpsRunTime);
        default: return DialogValue(r.WastageInterval);
        }
    };
    const std::size_t Columns = tank ? kind_.operationRows : 11;  // the pure-oxygen tank's rows are 11 too
    std::vector<std::string> titles = ScheduleRowTitles(Columns);
    DialogTable table(Columns, DialogValues(count));
    for (std::size_t r = 0; r < unit->Operation.rows.size() && r < Columns; ++r)
        for (std::size_t c = 0; c < count; ++c)
            table[r][c] = show(c, unit->Operation.rows[r]);
    const MessageNumber pumping = kind_.pumpingLonger;
    for (;;) {
        if (this->Services().showGrid("Operation data", items, titles, table, kind_.ditch ? 610 : 510,
                                      this->ReadOnlyRun()) != 1)
            return 0;
        std::vector<Row> rows;
        bool outOfOrder = false, pumpingConflict = false;
        for (std::size_t k = 0; k < Columns; ++k) {
            DialogValues& cells = table[k];
            if (k == 0)
                cells[0] = DialogValue(0.0);
            const bool blankHours = cells[0].isEmpty() || (cells[0].isText() && cells[0].text().empty());
            if (blankHours || (k > 0 && !(cells[0].number() > 0)))
                continue;  // an unused column: dropped without a message
            Row row;
            row.Hours = static_cast<float>(cells[0].number());
            using aeration_edits::Number;
            row.MLSSSetPoint = static_cast<float>(Number(cells[1], 3000));
            row.WastageFlow = convert.MillionGallonsPerDayToCubicMetresPerHour(static_cast<float>(Number(cells[2], 0)));
            row.WastagePumpsRunTime = static_cast<float>(Number(cells[3], 24));
            row.WastageInterval = static_cast<float>(Number(cells[4], 24));
            if (dosing) {
                row.Stage = static_cast<std::int16_t>(std::nearbyint(Number(cells[stageColumn], 1)));
                row.CMetal = static_cast<float>(Number(cells[cMetalColumn], 0));
                row.QMetal =
                    convert.GallonsPerDayToCubicMetresPerHour(static_cast<float>(Number(cells[qMetalColumn], 0)));
                if (doseTypes) {
                    row.Dose = static_cast<float>(Number(cells[7], 0));
                    // The dose type by its text among the first two choices; an
                    // empty cell takes the first, another text keeps the row's own.
                    const std::string text = cells[5].isEmpty() ? std::string() : cells[5].text();
                    const std::size_t position = rows.size();
                    row.DoseType = position < unit->Operation.rows.size() ? unit->Operation.rows[position].DoseType
                                                                          : std::int16_t{1};
                    if (text.empty())
                        row.DoseType = 1;
                    for (int n = 1; n <= 2; ++n)
                        if (!text.empty() && SameTextIgnoringCase(AllowableText(items, 6, n), text))
                            row.DoseType = static_cast<std::int16_t>(n);
                }
            } else {
                row.Stage = 1;
            }
            if (!rows.empty() && !(row.Hours > rows.back().Hours)) {
                outOfOrder = true;  // a time not after the row before it
                continue;
            }
            pumpingConflict = pumpingConflict || row.WastagePumpsRunTime > row.WastageInterval;
            rows.push_back(row);
        }
        if (outOfOrder)
            this->ShowMessage(aeration_edits::InvalidSequence);
        // A pumping time longer than its interval is never stored: corrected in the
        // grid (OK), or the edit is abandoned (Cancel), whatever else was dropped.
        if (pumpingConflict) {
            if (this->ShowMessage(pumping) != answer::Ok)
                return 0;
            continue;
        }
        for (std::size_t k = 0; k < rows.size(); ++k) {
            rows[k].TimeIndex = static_cast<std::int16_t>(k);
            // The columns the grid does not show keep the values of the row they replace.
            if (k < unit->Operation.rows.size()) {
                if (!doseTypes) {
                    rows[k].DoseType = unit->Operation.rows[k].DoseType;
                    rows[k].Dose = unit->Operation.rows[k].Dose;
                }
                if (!dosing) {
                    rows[k].Stage = unit->Operation.rows[k].Stage;
                    rows[k].CMetal = unit->Operation.rows[k].CMetal;
                    rows[k].QMetal = unit->Operation.rows[k].QMetal;
                }
            }
        }
        unit->Operation.rows = std::move(rows);
        return FlagTrue;
    }
}

template <class Record>
int AerationModule<Record>::EditRecycles(UnitId id)
{
    if (kind_.ditch)
        this->NotOffered(UnitRole::EditRecycles);
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return 0;
    const int r = aeration_detail::RecyclesOf(kind_, *unit);
    if (r == 0) {
        this->ShowMessage(kind_.noRecycles);
        return 0;
    }
    DialogItems items = this->Items(500, 70);
    if (items.size() < 3)
        return 0;
    items.resize(3);
    const int n = aeration_detail::StagesOf(*unit);
    items[0].UpperLimit = n;
    items[1].UpperLimit = n;
    const bool us = this->UsUnits();
    const Conversions convert(us);
    std::vector<std::string> titles;
    DialogTable table;
    for (int k = 1; k <= r; ++k) {
        const MLSSRecycleData& recycle = unit->MLSSRecycles[static_cast<std::size_t>(k - 1)];
        titles.push_back("Recycle " + std::to_string(k));
        table.push_back({DialogValue(static_cast<int>(recycle.FromStage)),
                         DialogValue(static_cast<int>(recycle.ToStage)),
                         DialogValue(convert.CubicMetresPerHourToMillionGallonsPerDay(recycle.StageFlow))});
    }
    if (this->Services().showGrid("MLSS recycle data", items, titles, table, 570, this->ReadOnlyRun()) != 1)
        return 0;
    for (int k = 1; k <= r; ++k) {
        MLSSRecycleData& recycle = unit->MLSSRecycles[static_cast<std::size_t>(k - 1)];
        const DialogValues& row = table[static_cast<std::size_t>(k - 1)];
        using aeration_edits::Number;
        // A cleared cell keeps the recycle's value.
        recycle.FromStage = static_cast<std::int16_t>(std::nearbyint(Number(row[0], recycle.FromStage)));
        recycle.ToStage = static_cast<std::int16_t>(std::nearbyint(Number(row[1], recycle.ToStage)));
        if (!row[2].isEmpty() && !(row[2].isText() && row[2].text().empty()))
            recycle.StageFlow = convert.MillionGallonsPerDayToCubicMetresPerHour(static_cast<float>(row[2].number()));
    }
    return FlagTrue;
}

// Each role file instantiates the members it defines for the four records.
template class AerationModule<ACTSLDGERecord>;
template class AerationModule<ACTSLDGE2Record>;
template class AerationModule<OXIDITCHRecord>;
template class AerationModule<VITOXRecord>;

}  // namespace velda::frontend
