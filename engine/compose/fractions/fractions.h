#pragma once
// Fractions: a character listed as a trigger in BU stands, in horizontal
// setting, for a numerator over a thin bar over a denominator, each a nested
// call of the engine (core/nested_call.h) inside the trigger's advance. The
// trigger itself writes nothing; the cursor moves on by its advance. Vertical
// setting writes the trigger as an ordinary character.
//
// writeFraction (declared in stage_seams.h, where placement calls it) works
// out the three calls below and makes them.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/text/codes.h"

namespace kumi::engine {

// The fraction scale of a height code, in tenths: 1 to 5 are 9 to 5, any
// other code 10.
int32_t fractionScaleTenths(char heightScale);

// A numerator or denominator: the first two bytes of five BU fields (JIS
// units, high byte first), then two NULs, so the first empty field ends it.
using FractionText = std::array<char, 12>;

struct FractionLayout {
  int32_t numeratorY = 0;    // originY of the numerator's call
  int32_t denominatorY = 0;  // originY of the denominator's call
  int32_t barY = 0;          // the bar's Y (coord1 of the rule)
  int32_t x = 0;             // the room: from x, `width` long
  int32_t width = 0;
  int32_t baseAdvance = 0;   // a: block extent and line pitch of both parts
};

// Where the parts of a fraction go for a trigger placed at (y, x) with the
// advance `width`, in a call whose advance size is `baseAdvance` units and
// whose height code is `heightScale`: the numerator (a/2)*scale above y, the
// denominator as far below, the bar two units under the denominator's top.
FractionLayout fractionLayout(int32_t y, int32_t x, int32_t width, int32_t baseAdvance, char heightScale);

}  // namespace kumi::engine
