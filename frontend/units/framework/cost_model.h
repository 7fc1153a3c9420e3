#pragma once
// The cost model: the settings and cost-curve tables of costs.dat, read once
// per program run from the program folder, and the items every cost routine
// is made of (two capital curves, three operating curves with bands, the
// discount and whole-life arithmetic). All arithmetic is in single precision.

#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>

namespace velda::frontend {

inline constexpr int CostTableRows = 39;
inline constexpr int CostBands = 3;

// Cost modes of every cost routine; any other mode leaves the result alone.
namespace cost_mode {
inline constexpr std::int16_t Capital = 0;
inline constexpr std::int16_t Operating = 1;
inline constexpr std::int16_t WholeLife = 2;
}  // namespace cost_mode

// Tank shapes and the aeration type, as the settings' values select them.
inline constexpr int CircularShape = 0;
inline constexpr int SurfaceAeration = 0;
inline constexpr int FineBubbleAeration = 1;
inline constexpr int ChlorineDisinfection = 0;

struct CostSettings {
    float aeratorEfficiency = 0;
    float airUtilisation = 0;
    float civilLife = 50;
    float mechanicalLife = 5;
    float labourPrice = 0;
    float powerPrice = 0;
    float civilFactor = 1;
    float mechanicalFactor = 1;
    float labourFactor = 1;
    float powerFactor = 1;
    float materialsFactor = 1;
    float discountRate = 0.05f;
    // 0 circular, 1 not.
    int primaryShape = 0, humusShape = 0, stormShape = 0, blindShape = 0, secondaryShape = 0, inlineShape = 0,
        offlineShape = 0;
    int aerationType = 0;      // 0 surface, 1 fine bubble, 2 other
    int disinfectionKind = 0;  // 0 chlorine, 1 other
};

// A curve: A + B x size1^D + C x size2^E.
struct CostCurve {
    float A = 0, B = 0, C = 0, D = 0, E = 0;
};

struct OperatingBand {
    CostCurve curve;
    float lowerLimit = 0;  // -1 closes the list of bands
};

// What one cost routine prices: the rows of its items and their sizes and quantities.
struct CostLines {
    int civilRow = 0;
    float civilSize1 = 0, civilSize2 = 1;
    int mechanicalRow = 0;
    float mechanicalSize1 = 0, mechanicalSize2 = 1;
    int operatingRow = 0;
    float power = 0, labour = 0, materials = 0;
    // An item whose quantity divides by a setting that is 0 contributes nothing.
    bool mechanicalUncosted = false, operatingUncosted = false;
};

class CostModel {
public:
    // The file read at the first cost asked for: <folder>/costs.dat.
    void SetProgramFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    // Once per program run: the defaults, then the file. A file that cannot be
    // opened raises the file-not-found error once; the defaults serve from then on.
    void ReadCostSettings();
    // The settings file where it was looked for when it could not be opened;
    // empty once it has been read. A file that was missing is looked for again
    // (so one put in place since serves at once); one that was read stays read.
    std::filesystem::path MissingSettingsFile();
    // Why the settings file cannot be priced with: its name, the line and what is
    // wrong there (a value that is not a number, a line not of the format), or that it
    // is missing; empty once it has been read whole. A file found wanting is read again.
    std::string SettingsFault();
    // The defaults and empty tables, then the lines of the stream; marks the
    // settings read (tests and tools that hold their own file). A line not of the
    // format raises the error that names it, and the defaults serve.
    void Load(std::istream& lines);
    void LoadText(const std::string& text);
    // Back to before the first read.
    void Forget();
    bool Loaded() const noexcept { return loaded_; }

    const CostSettings& Settings() const noexcept { return settings_; }
    // Row 1 to 39, item 1 or 2; band 1 to 3 of item 3 to 5.
    const CostCurve& Capital(int row, int item) const;
    const OperatingBand& Operating(int row, int item, int band) const;

    float CapitalItem(int row, int item, float size1, float size2, float factor) const;
    float OperatingItem(int row, int item, float quantity, float factor) const;
    float WholeLifeCost(float civil, float mechanical, float operating, float rate) const;

    // The five items of the lines and the cost of the mode written into cost.
    void Price(std::int16_t mode, float& cost, const CostLines& lines);

private:
    void Clear();
    void ReadLines(std::istream& lines, const std::string& name);
    // Each reads one line into the model; what is wrong with it, or empty.
    std::string ReadLine(std::string line);
    std::string ReadSetting(const std::string& name, const std::string& text);
    std::string ReadTableRow(std::string row);

    std::filesystem::path folder_;
    std::filesystem::path missing_;
    std::string fault_;
    bool loaded_ = false;
    CostSettings settings_;
    std::array<std::array<CostCurve, 2>, CostTableRows> capital_{};
    std::array<std::array<std::array<OperatingBand, CostBands>, 3>, CostTableRows> operating_{};
};

float DiscountFactor(float rate, float years);

// The cost model of the program run, which every cost routine uses.
CostModel& Costing();

}  // namespace velda::frontend
