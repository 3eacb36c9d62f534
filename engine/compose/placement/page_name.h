#pragma once
// The name of the page after a full one, for the kinds that flow over pages
// in either direction.
#include <array>
#include <cstddef>

namespace kumi::engine {

// The page after `page`: its number plus one, written back as four digits
// (characters that are not digits count as 0; 9999 is followed by 0000).
std::array<char, 4> nextPageName(const std::array<char, 4>& page);

}  // namespace kumi::engine
