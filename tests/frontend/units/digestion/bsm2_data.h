#pragma once
// What the plant-wide benchmark's works tests share: the data sets under
// data/samples/ (each line "KIND NUMBER VALUE... comment"), the benchmark's
// activated-sludge vector order, and its digester as the program's ADM1 record.

#include "units/digestion/adm1_digester.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend::testing::bsm2 {

using Values = std::map<int, double>;

// The lines of one kind: NUMBER to its first value, and every value of the line.
struct Table : Values {
    std::map<int, std::vector<double>> rows;
    const std::vector<double>& Row(int number) const { return rows.at(number); }
};
using DataSet = std::map<std::string, Table>;

// Reads data/samples/<name>: a line's values are the numbers after its NUMBER, up to
// the first word that is not one (the comment).
inline DataSet ReadDataSet(const std::string& name)
{
    const std::string path = std::string(VELDA_TEST_DATA_FOLDER) + "/samples/" + name;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    DataSet data;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string kind;
        int number = 0;
        fields >> kind >> number;
        std::vector<double> values;
        for (std::string word; fields >> word;) {
            std::size_t used = 0;
            double value = 0;
            try {
                value = std::stod(word, &used);
            } catch (const std::exception&) {
                break;
            }
            if (used != word.size())
                break;
            values.push_back(value);
        }
        EXPECT_FALSE(values.empty()) << line;
        if (values.empty())
            continue;
        Table& table = data[kind];
        table[number] = values.front();
        table.rows[number] = std::move(values);
    }
    return data;
}

// The benchmark's activated-sludge vector in its own order.
enum Asm { SI = 1, SS, XI, XS, XBH, XBA, XP, SO, SNO, SNH, SND, XND, SALK, TSS, Q, T };

inline const char* ComponentName(int k)
{
    static const char* names[] = {"",     "S_I",  "S_S",  "X_I",  "X_S",   "X_BH", "X_BA", "X_P", "S_O",
                                  "S_NO", "S_NH", "S_ND", "X_ND", "S_ALK", "TSS",  "flow", "T"};
    return k >= 1 && k <= T ? names[k] : "?";
}

// The digester of the benchmark (3400 m3 liquid, 300 m3 gas, 35 °C, the pH solved),
// its constants as in the digester's own check, started from the benchmark's digested
// sludge rounded to three significant digits (the ions and the gas phase from the
// digester's published steady state on its test feed); links 12 feed, 14 heating water
// in, 13 digested, 15 heating water out, 16 gas.
inline ADM1Record BenchmarkDigester(const DataSet& d, const DataSet& interfaces)
{
    ADM1Record u;
    u.ID = 1;
    u.Name = "Benchmark digester";
    u.Model = 2;  // the pH solved
    u.LinkIDs = {12, 14, 13, 15, 16};
    u.parameters.fill(0.0);
    for (const auto& [n, v] : d.at("parameter"))
        u.parameters.at(static_cast<std::size_t>(n - 1)) = v;
    for (const auto& [n, k] : d.at("rate")) {
        u.parameters.at(static_cast<std::size_t>(n - 1)) = k / 24;
        for (int i = 0; i < 3; ++i)
            u.parameters.at(static_cast<std::size_t>(n + i)) = 0;
    }
    for (const auto& [n, k] : d.at("decay")) {
        u.parameters.at(static_cast<std::size_t>(n - 1)) = k / 24;
        u.parameters.at(static_cast<std::size_t>(n)) = 0;
    }
    for (const auto& [n, k] : d.at("perday"))
        u.parameters.at(static_cast<std::size_t>(n - 1)) = k / 24;
    u.operating = DefaultAdm1Operating();
    for (const auto& [n, v] : d.at("operating"))
        u.operating.at(static_cast<std::size_t>(n - 1)) = v;
    u.SludgeVolume = static_cast<float>(d.at("vessel").at(1));
    Adm1Block& start = u.state[StartSlot];
    SetAdm1StateDefaults(start);
    start.At(adm1_element::Volume) = d.at("vessel").at(2);
    start.At(adm1_element::Temperature) = interfaces.at("digester").at(1);
    auto rounded = [](double v) {
        if (v <= 1e-30)
            return 0.0;
        const double digits = std::pow(10.0, 2 - std::floor(std::log10(v)));
        return std::round(v * digits) / digits;
    };
    for (const auto& [n, v] : d.at("steady"))
        start.At(n + 2) = rounded(v);
    for (const auto& [n, v] : interfaces.at("digested"))
        start.At(n + 2) = rounded(v);
    for (int n = 38; n <= adm1_size::States; ++n)
        start.At(n) = 0;
    u.state[EndSlot] = start;
    return u;
}

}  // namespace velda::frontend::testing::bsm2
