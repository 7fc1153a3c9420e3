#include "conservation_table.h"

namespace conservation_table {
std::vector<Row> industrial_rows() { return {}; }
}  // namespace conservation_table
