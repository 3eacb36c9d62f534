#pragma once
// Where composer stages plug into the pass they do not own.
//
// Each function here is called at the point where its stage does its work
// and defined in the stage's own folder. A stage not yet written is declared
// here with an inline body that does nothing, so the text is set as it would
// be without it; the stage then replaces that body with its definition.
#include <cstddef>

#include "engine/compose/placement.h"

namespace kumi::engine {

class Engine;

// Fractions: when the cell's character is a BU trigger, writes the fraction
// in its room and returns true; the character itself is then not written.
// The cell holds its placed position and advance (fractions/fractions.cpp).
bool writeFraction(Engine& engine, size_t cell);

// Vertical placement of the kinds J0, JV and JU, after line breaking
// (vertical/vertical_placement.cpp). Returns the cursor: the Y after the last
// character and the last column's right edge.
Cursor placeVertically(Engine& engine, size_t cellCount, int lineCount);

}  // namespace kumi::engine
