// Rows of the codes that this table does not balance, each with its reason.

#include "conservation_table.h"

namespace conservation_table {
namespace {

void add(std::vector<Row>& rows, std::initializer_list<int32_t> codes, const char* works,
         const char* reason) {
  for (int32_t code : codes) rows.push_back({code, works, "see reason", {}, reason});
}

}  // namespace

std::vector<Row> reason_rows() {
  std::vector<Row> rows;
  add(rows, {30000}, "the ambient unit alone", "it carries no stream: it serves the ambient tables");
  add(rows, {1001, 1002, 1003, 1004, 1051, 1052, 1902, 5401, 6501}, "a controller on a works",
      "a controller carries no stream: it moves set points and flows of the units it drives");
  add(rows, {1901, 1903, 1904}, "a sensor on a works",
      "a sensor carries no stream: it measures the stream it names");
  add(rows, {4000}, "a user-model unit",
      "the delivered plug-in writes nothing: a site's own model answers for its balance");
  add(rows, {10426, 10427}, "two feeds, the stream modifier, its outlet",
      "a stream modifier gives its first inlet's flow the composition of its second: it sets loads, by design");
  add(rows, {1201}, "feed, the black box, its outlet",
      "a black box's outlet follows the user's correlations of its inlet: it keeps the water only, by design");
  add(rows, {861, 871}, "an ASM1 feed, the converter to ADM1 (and back), its outlet",
      "the converter spends the COD of its substrates and biomass on the feed's oxygen and nitrate and "
      "sets inorganic carbon and ions from the charge balance: its COD and charge are its own, by design");
  add(rows, {5901}, "a food-waste feed, the converter, its outlet",
      "the user's matrix turns the six food components into ADM1 components: the matrix decides the "
      "balance, by design");
  // Not yet in the table: each still needs its smallest works here.
  add(rows,
      {715, 717, 718, 719, 720, 511, 512, 513, 712, 101, 102, 103, 151, 152, 153, 31, 41, 51, 52,
       1701, 1702, 1703, 1704, 1705, 1706, 1707, 1720, 2051, 2052, 2070, 2053, 2054, 2055, 2056,
       2057, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2020,
       881, 911, 891, 11101, 5801, 2101, 2102, 2103, 2104, 6101, 6201, 6251, 6401, 6301, 6001,
       4302, 3401, 3301, 3501, 901, 541, 262, 731, 204, 5001, 5002, 5003, 5101, 5201, 5301, 5501,
       540, 730, 528, 104, 2401, 2402, 721, 205},
      "its smallest works", "pending: its works are still to be added to the table");
  return rows;
}

}  // namespace conservation_table
