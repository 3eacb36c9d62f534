#pragma once
// A sample of a face as a page will show it: a few characters drawn by the
// renderer's own character drawing into a small Enhanced Metafile, so that
// the sample takes the same way to the screen as a page does (the same
// default for an empty face, the same mapping of face names to fonts in the
// player).
#include <cstdint>
#include <string_view>
#include <vector>

namespace kumi::workbench {

// The characters of the sample, CP932 double-byte characters only.
inline constexpr std::string_view kFaceSampleText = "永あア亜ＡＢ１２";

// The metafile of the sample of `faceCp932` (the text of a WINFONT.cfg
// line), drawn as font number 1 at 28 Q.
std::vector<uint8_t> faceSampleMetafile(std::string_view faceCp932);

}  // namespace kumi::workbench
