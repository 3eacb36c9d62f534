#pragma once
// The directory sample's small picture, a 3.5-inch diskette, as a placeable
// Windows metafile whose window is 176 by 250 units (the width and height
// the sample gives it), so that it fills its place without distortion.
#include <cstdint>
#include <vector>

namespace kumi::samples {

std::vector<uint8_t> diskettePicture();

}  // namespace kumi::samples
