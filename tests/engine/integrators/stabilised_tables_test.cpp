// The constant tables of the stabilised explicit integrators against the CSV files they
// are generated from: every value equal to the last bit at its indices, and the counts
// and block layouts that the integrators index by.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "integrators/stabilised/stabilised_tables.h"

namespace velda::engine::stabilised {
namespace {

struct Table {
  const double* values;
  int count;
  int columns;  // 0 for a one-dimensional array
};

struct Entry {
  int i, j;  // j = 0 for a one-dimensional array
  std::string text;
};

// The entries of each array of a file, in file order.
std::map<std::string, std::vector<Entry>> read(const std::string& file) {
  std::ifstream in(std::string(VELDA_STABILISED_DATA_DIR) + "/" + file);
  EXPECT_TRUE(in) << file;
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "array,i,j,value") << file;
  std::map<std::string, std::vector<Entry>> arrays;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::stringstream s(line);
    std::string name, i, j, value;
    std::getline(s, name, ',');
    std::getline(s, i, ',');
    std::getline(s, j, ',');
    std::getline(s, value);
    arrays[name].push_back({std::stoi(i), j.empty() ? 0 : std::stoi(j), value});
  }
  return arrays;
}

void expect_equal(const std::string& file, const std::map<std::string, Table>& tables) {
  const auto arrays = read(file);
  EXPECT_EQ(arrays.size(), tables.size()) << file;
  for (const auto& [name, entries] : arrays) {
    SCOPED_TRACE(file + " " + name);
    const auto t = tables.find(name);
    ASSERT_NE(t, tables.end());
    const Table& table = t->second;
    ASSERT_EQ(static_cast<int>(entries.size()), table.count);
    for (const Entry& e : entries) {
      const int index = table.columns == 0 ? e.i - 1 : (e.i - 1) * table.columns + (e.j - 1);
      ASSERT_TRUE(index >= 0 && index < table.count) << e.i << "," << e.j;
      const double expected = std::strtod(e.text.c_str(), nullptr);
      // Bit for bit: the compiler rounds the generated literal as strtod rounds the text.
      EXPECT_EQ(std::memcmp(&table.values[index], &expected, sizeof expected), 0)
          << e.i << "," << e.j << ": " << table.values[index] << " against " << e.text;
    }
  }
}

TEST(StabilisedTables, EveryValueEqualsItsCsvFileToTheLastBit) {
  expect_equal("rock2.csv", {{"MS", {krock2_MS, 46, 0}},
                             {"FP1", {krock2_FP1, 46, 0}},
                             {"FP2", {krock2_FP2, 46, 0}},
                             {"RECF", {krock2_RECF, 4476, 0}}});
  expect_equal("rock4.csv", {{"MS", {krock4_MS, 50, 0}},
                             {"FPA", {krock4_FPA, 300, kRock4FpaColumns}},
                             {"FPB", {krock4_FPB, 200, kRock4FpbColumns}},
                             {"FPBE", {krock4_FPBE, 250, kRock4FpbeColumns}},
                             {"RECF", {krock4_RECF, 4382, 0}}});
  expect_equal(
      "serk2.csv",
      {{"STAGES", {kserk2_STAGES, 11, 0}}, {"B0", {kserk2_B0, 11, 0}}, {"B", {kserk2_B, 990, 0}}});
  expect_equal("dumka3.csv", {{"N_DEG", {kdumka3_N_DEG, 16, 0}},
                              {"STAB_REG", {kdumka3_STAB_REG, 16, 0}},
                              {"INDEX_FIRST", {kdumka3_INDEX_FIRST, 16, 0}},
                              {"INDEX_LAST", {kdumka3_INDEX_LAST, 16, 0}},
                              {"COEF", {kdumka3_COEF, 736 * 6, kDumka3CoefColumns}}});
  expect_equal("m3rk.csv", {{"D", {km3rk_D, 440, 0}}, {"Q", {km3rk_Q, 11, 0}}});
}

TEST(StabilisedTables, TheBlocksFillTheirTablesAsTheIntegratorsIndexThem) {
  // ROCK2 and ROCK4: a block of 2 MS(i) - 1 recurrence values per degree.
  int rock2 = 0, rock4 = 0;
  for (double m : krock2_MS) rock2 += 2 * static_cast<int>(m) - 1;
  for (double m : krock4_MS) rock4 += 2 * static_cast<int>(m) - 1;
  EXPECT_EQ(rock2, 4476);
  EXPECT_EQ(rock4, 4382);
  // SERK2: the weights of all eleven stage counts, B0 plus its weights 1 for each.
  int offset = 0;
  for (int k = 0; k < 11; ++k) {
    const int s = static_cast<int>(kserk2_STAGES[k]);
    double sum = kserk2_B0[k];
    for (int j = 0; j < s; ++j) sum += kserk2_B[offset + j];
    EXPECT_NEAR(sum, 1.0, 1e-12) << "stage count " << s;
    offset += s;
  }
  EXPECT_EQ(offset, 990);
  // DUMKA3: the polynomials' blocks one after another, three stages each.
  int next = 1;
  for (int j = 0; j < 16; ++j) {
    EXPECT_EQ(kdumka3_INDEX_FIRST[j], next) << "polynomial " << j + 1;
    EXPECT_EQ(3 * (kdumka3_INDEX_LAST[j] - kdumka3_INDEX_FIRST[j] + 1), kdumka3_N_DEG[j]);
    next = static_cast<int>(kdumka3_INDEX_LAST[j]) + 1;
  }
  EXPECT_EQ(next - 1, 736);
}

}  // namespace
}  // namespace velda::engine::stabilised
