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
  add(rows, {30000}, "the ambient unit alone",
      "it carries no stream: it serves the ambient tables");
  add(rows, {1001, 1002, 1003, 1004, 1051, 1052, 1902, 5401, 6501}, "a controller on a works",
      "a controller carries no stream: it moves set points and flows of the units it drives");
  add(rows, {1901, 1903, 1904}, "a sensor on a works",
      "a sensor carries no stream: it measures the stream it names");
  add(rows, {4000}, "a user-model unit",
      "the delivered plug-in writes nothing: a site's own model answers for its balance");
  add(rows, {10426, 10427}, "two feeds, the stream modifier, its outlet",
      "a stream modifier gives its first inlet's flow the composition of its second: it sets "
      "loads, by design");
  add(rows, {1201}, "feed, the black box, its outlet",
      "a black box's outlet follows the user's correlations of its inlet: it keeps the water only, "
      "by design");
  add(rows, {861, 871}, "an ASM1 feed, the converter to ADM1 (and back), its outlet",
      "the converter spends the COD of its substrates and biomass on the feed's oxygen and nitrate "
      "and "
      "sets inorganic carbon and ions from the charge balance: its COD and charge are its own, by "
      "design");
  add(rows, {5901}, "a food-waste feed, the converter, its outlet",
      "the user's matrix turns the six food components into ADM1 components: the matrix decides "
      "the "
      "balance, by design");
  add(rows, {717, 718, 719, 720}, "the lane of its model, the reactive settler on its kinetics",
      "its layers run the lane's kinetics: they respire on the water's oxygen and nitrate and give "
      "off "
      "nitrogen gas, which no outlet carries; its COD and nitrogen over the settler close with its "
      "layers' "
      "reaction terms in the reactive settlers' works test");
  return rows;
}

}  // namespace conservation_table
