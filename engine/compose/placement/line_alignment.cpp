/*
 * Works out a line's start, gap and extra units by alignment code. Distributed narrows the line by
 * a margin at each end and hands it to justified, and justified hands a one-character line to
 * centred. Sums are taken in 64 bits before narrowing to int32.
 */
#include "engine/compose/placement/line_alignment.h"

namespace kumi::engine {
namespace {

// Halves rounded down, negative ones too (an overfull centred line).
int64_t halfDown(int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

LineSpacing centred(int64_t start, int64_t length, int64_t width) {
  return {static_cast<int32_t>(start + halfDown(length - width)), 0, 0};
}

LineSpacing justified(int64_t start, int64_t length, int64_t width, int32_t chars) {
  if (chars == 1) return centred(start, length, width);
  const int64_t room = length - width;
  // With no spacing characters, or no free room, the line keeps its start and gets no gap.
  if (chars < 1 || room <= 0) return {static_cast<int32_t>(start), 0, 0};
  // Room 103 over 3 gaps gives gap 34 and 1 extra unit.
  const int64_t gap = room / (chars - 1);
  const int64_t extra = room - gap * (chars - 1);
  return {static_cast<int32_t>(start), static_cast<int32_t>(gap), static_cast<int32_t>(extra)};
}

LineSpacing distributed(int64_t start, int64_t length, int64_t width, int32_t chars) {
  if (chars < 1) return {static_cast<int32_t>(start), 0, 0};
  const int64_t pitch = length / chars;
  // Length 400, width 192 and 4 characters give pitch 100 and margin halfDown(100 - 48) = 26, then
  // justified over 348: gap 52.
  int64_t margin = halfDown(pitch - width / chars);
  // An overfull line keeps its start: a negative margin would set it before
  // the line's own start.
  if (margin < 0) margin = 0;
  return justified(start + margin, length - 2 * margin, width, chars);
}

}  // namespace

LineSpacing alignLine(const LineToAlign& l) {
  switch (l.align) {
    case 'S': return centred(l.start, l.length, l.width);
    case 'K':
    case 'N': return justified(l.start, l.length, l.width, l.chars);
    case 'M':
    case 'O':
      // M and O set their last line at the start; the N-versus-K difference is not handled here.
      if (l.lastLine) return {l.start, 0, 0};
      return justified(l.start, l.length, l.width, l.chars);
    case 'H': return {static_cast<int32_t>(int64_t{l.start} + l.length - l.width), 0, 0};
    case 'L': return distributed(l.start, l.length, l.width, l.chars);
    default: return {l.start, 0, 0};
  }
}

}  // namespace kumi::engine
