#pragma once
// clsUtilityCosts: the works' electricity and gas tariffs of the open run, the
// one tariff object of the program. The run's read, write and delete passes
// keep them in the table "Electricity Costs"; the tariff window edits them.

#include "shell/message_catalogue.h"
#include "units/framework/unit_ids.h"

#include <SQLiteCpp/Database.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace velda::frontend {

class UnitModuleRegistry;

// A number cell of the tariff window whose text is not a number.
inline constexpr MessageNumber TariffValueNotNumber = 32305;
// A read of the run's tariffs that failed: the defaults serve.
inline constexpr MessageNumber TariffsNotRead = 32306;

// Every field, with its default. Months 1 to 12, hours 0 to 23; winter before summer.
struct UtilityTariffs {
    double AvailabilityCharge = 1.0;
    double ContractedPower = 0;
    double ExcessCapacityCharge = 1.5;
    std::int32_t WinterStart = 11, SummerStart = 4;
    std::int32_t NightStartWinter = 0, DayStartWinter = 7, NightStartSummer = 0, DayStartSummer = 7;
    std::int32_t WinterMonthPeakStart = 12, SummerMonthPeakStart = 6;
    std::int32_t WinterMonthPeakEnd = 3, SummerMonthPeakEnd = 9;
    std::int32_t WinterPeakEnd = 19, SummerPeakEnd = 19;
    std::int32_t WinterPeakStart = 16, SummerPeakStart = 16;
    double WinterNight = 0.05, SummerNight = 0.04;
    double WinterWeekend = 0.05, SummerWeekend = 0.04;
    double WinterPeak = 0.06, SummerPeak = 0.04;
    double WinterOther = 0.055, SummerOther = 0.04;
    double FossilFuelLevyWinter = 0, FossilFuelLevySummer = 0;
    double ClimateChangeLevyWinter = 0.0043, ClimateChangeLevySummer = 0.0043;
    double FeedInTariffWinter = 0.1, FeedInTariffSummer = 0.1;
    std::string CurrencyUnit = SystemCurrencyUnit();
    double GasWinter = 6.0, GasSummer = 6.0;
    double CV = 33.46;

    bool operator==(const UtilityTariffs&) const = default;

    // The symbol of the system's currency format, before or after the amount.
    static std::string SystemCurrencyUnit();
};

// The window's grid: 20 rows of the label, the winter (or only) value and the summer value.
inline constexpr int TariffRows = 20;
struct TariffRow {
    std::string label;
    std::string winter;
    std::string summer;  // empty on the rows of one value
    bool twoValues = false;
};
using TariffGrid = std::array<TariffRow, TariffRows>;

// A refused cell: row 1 to 20 and column 2 or 3.
struct TariffCell {
    int row = 0;
    int column = 0;
};

class UtilityCosts {
public:
    // Shows the window modally with the grid; true on OK (the grid then holds what was typed).
    using ShowWindow = std::function<bool(TariffGrid& grid)>;

    explicit UtilityCosts(std::function<SQLite::Database&()> worksDatabase);

    UtilityTariffs fields;

    // The run's row: every stored field, the four month-of-peak fields
    // included. Without a row the defaults; a read that fails tells
    // readFailed and gives the defaults too.
    void ReadData(WorksId works, RunId run);
    // Replaces the run's row in one transaction: a failure leaves the stored
    // row as it was and is raised. A works made before the table was kept gets it here.
    void WriteData(WorksId works, RunId run);
    // Failures are raised; a works without the table has nothing to delete.
    void DeleteWorksData(WorksId works);
    void DeleteRunData(WorksId works, RunId run);

    // Whether month m (1 to 12) is priced at the summer rates.
    bool IsSummer(int month) const;
    // The price of the gas used at the current simulated date (gas x price / 1000).
    double GasCost(double gasUsed) const;
    double GasCostInMonth(double gasUsed, int month) const;

    // The window's grid of the fields, and OK of it: every cell read back, or
    // the first cell whose text is not a number, with every field kept.
    TariffGrid EditGrid() const;
    std::optional<TariffCell> AcceptEdit(const TariffGrid& grid);
    // The window until OK is accepted or Cancel is pressed; a refused cell shows
    // its message (naming the row) and the window again. True when the fields changed.
    bool Edit(const ShowWindow& window, const std::function<void(MessageNumber, const std::string&)>& showMessage);

    // The month of the simulated date (run start plus elapsed hours), from run control.
    std::function<int()> simulatedMonth = [] { return 1; };
    // Told when a read failed, with the error's text.
    std::function<void(MessageNumber, const std::string&)> readFailed = [](MessageNumber, const std::string&) {};

private:
    std::function<SQLite::Database&()> worksDatabase_;
};

// The run's read, write and delete passes reach the tariffs through the registry.
void AttachTariffs(UnitModuleRegistry& registry, UtilityCosts& tariffs);

}  // namespace velda::frontend
