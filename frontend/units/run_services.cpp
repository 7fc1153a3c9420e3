#include "units/run_services.h"

namespace velda::frontend {

std::int16_t ResultsFiles::Open(const std::string& name)
{
    if (name.empty() || next_ <= 0)
        return 0;
    auto file = std::make_unique<std::ofstream>(PathOf(name), std::ios::binary | std::ios::trunc);
    if (!*file)
        return 0;
    const std::int16_t number = next_++;
    files_[number] = std::move(file);
    return number;
}

std::ostream* ResultsFiles::Stream(std::int16_t number)
{
    const auto found = files_.find(number);
    return found == files_.end() ? nullptr : found->second.get();
}

}  // namespace velda::frontend
