#pragma once
// The OpenMI component's records as the server and its client carry them:
// an exchange item as its texts, numbers and powers in the order of the
// record; texts longer than a field are cut to it on the way in.

#include "coupling/server/wire_format.h"
#include "velda_openmi_api.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace velda::frontend::wire {

inline void WriteOpenMIItem(Writer& out, const velda_omi_exchange_item& item)
{
    auto text = [&](const char(&field)[VELDA_OMI_TEXT]) {
        out.Text(std::string_view(field, ::strnlen(field, sizeof field)));
    };
    text(item.element.id);
    text(item.element.description);
    out.Double(item.element.spatial_ref.x);
    out.Double(item.element.spatial_ref.y);
    out.Double(item.element.spatial_ref.z);
    text(item.quantity.id);
    text(item.quantity.description);
    text(item.quantity.unit.id);
    text(item.quantity.unit.description);
    out.Double(item.quantity.unit.conversion_factor_to_si);
    out.Double(item.quantity.unit.offset_to_si);
    for (std::int32_t power : item.quantity.dimension.power)
        out.Int(power);
}

// False when the item cannot be read.
inline bool ReadOpenMIItem(Reader& in, velda_omi_exchange_item& item)
{
    velda_omi_exchange_item read{};
    auto text = [&](char(&field)[VELDA_OMI_TEXT]) {
        const std::string value = in.Text().value_or("");
        const std::size_t n = std::min(value.size(), sizeof field - 1);
        std::memcpy(field, value.data(), n);
        field[n] = '\0';
    };
    text(read.element.id);
    text(read.element.description);
    read.element.spatial_ref.x = in.Double();
    read.element.spatial_ref.y = in.Double();
    read.element.spatial_ref.z = in.Double();
    text(read.quantity.id);
    text(read.quantity.description);
    text(read.quantity.unit.id);
    text(read.quantity.unit.description);
    read.quantity.unit.conversion_factor_to_si = in.Double();
    read.quantity.unit.offset_to_si = in.Double();
    for (std::int32_t& power : read.quantity.dimension.power)
        power = in.Int();
    if (in.Failed())
        return false;
    item = read;
    return true;
}

}  // namespace velda::frontend::wire
