// IDEA's cycle grid: the wet cycle and the sixteen cycles of a day, a row per
// cycle. What is entered is stored only when the day's cycles add up to 24 h
// and a wet cycle is given; otherwise the grid comes back as entered, and
// Cancel then leaves the cycles as they were.

#include "units/batch/batch.h"

#include <cmath>

namespace velda::frontend {

namespace {

constexpr std::size_t CycleItems = 20;

// The cycle's values in grid order, the two options as their positions.
std::array<float IdeaCycleRow::*, 17> TimedValues()
{
    using C = IdeaCycleRow;
    return {&C::FillPhase1, &C::FillPhase2, &C::Settle1,    &C::FillPhase3, &C::FillPhase4, &C::Settle2,
            &C::FillPhase5, &C::FillPhase6, &C::Settle3,    &C::FillPhase7, &C::FillPhase8, &C::Settle4,
            &C::Decant,     &C::DecantWait, &C::WasteStart, &C::WasteStop,  &C::UpflowRatio};
}

bool Timed(const IdeaCycleRow& c)
{
    const auto values = TimedValues();
    for (std::size_t i = 0; i < 13; ++i)
        if (c.*values[i] > 0)
            return true;
    return false;
}

void Plain(UserInterface* ui, const std::string& text)
{
    if (ui == nullptr)
        return;
    MessageBoxRequest box;
    box.text = text;
    ui->messageBox(box);
}

}  // namespace

int IDEA::EditCalibUnit(UnitId id)
{
    IDEARecord* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    DialogItems items = Items(IdeaType, 40);
    if (items.size() < CycleItems)
        return 0;
    items.resize(CycleItems);
    const auto values = TimedValues();
    auto blank = [](const DialogValue& v) { return v.isEmpty() || (v.isText() && v.text().empty()); };
    std::vector<std::string> titles;
    DialogTable table;
    for (int cycle = 0; cycle < IDEARecord::Cycles; ++cycle) {
        titles.push_back(cycle == 0 ? std::string("Wet cycle") : "Cycle # " + std::to_string(cycle));
        const IdeaCycleRow& c = unit->cycles[static_cast<std::size_t>(cycle)];
        DialogValues row(CycleItems, DialogValue(std::string()));
        // A cycle in use is shown with its values, whatever its decant time, so
        // that confirming the grid keeps it.
        if (cycle == 0 || Timed(c)) {
            for (std::size_t i = 0; i < values.size(); ++i)
                row[i] = DialogValue(c.*values[i]);
            row[17] = DialogValue(AllowableText(items, 18, std::max<int>(1, c.CalculateSaturationDO)));
            row[18] = DialogValue(c.SaturationDO);
            row[19] = DialogValue(AllowableText(items, 20, std::max<int>(1, c.Growth)));
        }
        table.push_back(std::move(row));
    }
    for (;;) {
        if (Services().showGrid("Process calibration data", items, titles, table, 6040, ReadOnlyRun()) != 1)
            return 0;
        std::array<IdeaCycleRow, IDEARecord::Cycles> entered = unit->cycles;
        float sum = 0;
        for (std::size_t cycle = 0; cycle < entered.size() && cycle < table.size(); ++cycle) {
            DialogValues& row = table[cycle];
            row.resize(CycleItems, DialogValue(std::string()));
            IdeaCycleRow& c = entered[cycle];
            bool used = false;
            for (std::size_t i = 0; i < 13; ++i)
                used = used || (!blank(row[i]) && row[i].number() > 0);
            if (!used) {
                c = IdeaCycleRow{};
                c.CalculateSaturationDO = 0;
                c.SaturationDO = 0;
                c.Growth = 0;
                continue;
            }
            // A blank time of a cycle in use is no time.
            for (std::size_t i = 0; i < values.size(); ++i)
                c.*values[i] = blank(row[i]) ? 0.0f : static_cast<float>(row[i].number());
            if (cycle > 0)
                for (std::size_t i = 0; i < 12; ++i)
                    sum += c.*values[i];
            if (const int p = PositionAmong(items, 18, row[17].text(), items[17].NumberOfAllowableValues); p >= 0)
                c.CalculateSaturationDO = static_cast<std::int16_t>(p + 1);
            c.SaturationDO = blank(row[18]) ? 10.0f : static_cast<float>(row[18].number());
            if (const int p = PositionAmong(items, 20, row[19].text(), items[19].NumberOfAllowableValues); p >= 0)
                c.Growth = static_cast<std::int16_t>(p + 1);
        }
        const bool day = std::fabs(sum - 24.0f) <= 0.01f;
        const bool wet = entered[0].FillPhase2 != 0;
        if (!day)
            Plain(Services().ui, "The sum of the cycle times must equal 24 h");
        if (!wet)
            Plain(Services().ui, "You must specify a wet cycle");
        if (day && wet) {
            unit->cycles = entered;
            unit->UseDefCalibUnit = FlagFalse;
            return FlagTrue;
        }
    }
}

}  // namespace velda::frontend
