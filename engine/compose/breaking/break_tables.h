#pragma once
// The character tables line breaking consults.
//
// GM, GT, BR, RJ, DS and DE are lists of characters; breaking asks about every
// cell in every round of space removal, so it asks the tables' own index by
// code (StyleTables::contains), which costs a call nothing to set up.
// RJ entries are written with full-width digits; the digit handling may have
// made those digits half-width, so a half-width digit is in an RJ run when its
// full-width form is listed. (Rewriting the stored entries instead would
// change what later calls with other digit modes match.)
#include "engine/tables/style_tables.h"

namespace kumi::engine {

class BreakTables {
 public:
  explicit BreakTables(const StyleTables& tables) : tables_(tables) {}

  bool noLineEnd(Unit code) const { return tables_.contains(TableId::GM, code); }
  bool noLineStart(Unit code) const { return tables_.contains(TableId::GT, code); }
  bool mayHang(Unit code) const { return tables_.contains(TableId::BR, code); }
  bool inRjRun(Unit code) const;
  bool startsGroup(Unit code) const { return tables_.contains(TableId::DS, code); }
  bool endsGroup(Unit code) const { return tables_.contains(TableId::DE, code); }

 private:
  const StyleTables& tables_;
};

}  // namespace kumi::engine
