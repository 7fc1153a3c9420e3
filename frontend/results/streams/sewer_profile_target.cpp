// An imported sewer-model profile taken by the influent it was made for.

#include "influent/influent.h"
#include "results/streams/sewer_exchange.h"

#include <algorithm>
#include <cctype>

namespace velda::frontend {

bool MakeInfluentProfile(INFLUENT& influents, std::int16_t unitId, const std::filesystem::path& profile)
{
    const int position = influents.FindById(unitId);
    if (position < 0)
        return false;
    const auto same = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
                   return std::toupper(x) == std::toupper(y);
               });
    };
    const std::string file = profile.string();
    const std::string name = profile.filename().string();
    const std::vector<InfluentSource>& sources = influents.Sources();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const InfluentSource& s = sources[i];
        if (static_cast<int>(i) == position || !s.live() || s.Filename.empty())
            continue;
        if (same(s.Filename, file) || same(std::filesystem::path(s.Filename).filename().string(), name))
            return false;
    }
    influents.SetProfileFile(position, file, static_cast<std::int16_t>(InfluentFileType::Inf));
    return true;
}

}  // namespace velda::frontend
