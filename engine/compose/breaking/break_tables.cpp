/*
 * Decides RJ-run membership, checking the RJ table directly and, for half-width digits, through
 * their full-width forms.
 */
#include "engine/compose/breaking/break_tables.h"

namespace kumi::engine {

bool BreakTables::inRjRun(Unit code) const {
  if (tables_.contains(TableId::RJ, code)) return true;
  if (!code::isHalfWidthDigit(code)) return false;
  // Half-width zero plus k maps to full-width zero plus k, so only the digit's offset carries
  // over.
  return tables_.contains(TableId::RJ, static_cast<Unit>(code - code::kHalfDigitZero + code::kFullDigitZero));
}

}  // namespace kumi::engine
