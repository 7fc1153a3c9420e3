#include "conservation_table.h"

namespace conservation_table {
std::vector<Row> energy_rows() { return {}; }
}  // namespace conservation_table
