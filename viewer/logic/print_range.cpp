/*
 * Turns the print range dialog's fields into RangeStart and RangeEnd on the shared ViewerState,
 * then starts the print program through the launcher. load proposes fields from the current page,
 * chooseAll fills them from the run, and start commits them.
 */
#include "viewer/logic/print_range.h"

#include "platform/base/message_box.h"
#include "viewer/logic/output_panel.h"
#include "viewer/logic/page_names.h"

namespace kumi::viewer {

PrintRangeFields PrintRangeForm::load(bool panelAllPages) const {
  return {panelAllPages, decimalText(state_.currentPage), decimalText(state_.rangeEndNumber)};
}

PrintRangeFields PrintRangeForm::chooseAll(PrintRangeFields fields) const {
  fields.from = state_.firstPage;
  fields.to = state_.lastPage;
  return fields;
}

PrintRangeFields PrintRangeForm::start(PrintRangeFields fields) {
  if (fields.allPages) {
    fields = chooseAll(fields);
    state_.rangeStart = state_.firstPage;
    state_.rangeEnd = state_.lastPage;
  } else {
    // Typed text is cut or padded to four characters before it is read, so "3" becomes "3   ",
    // whose leading number 3 is then named "0003".
    state_.rangeStart = fourCharField(fields.from);
    state_.rangeEnd = fourCharField(fields.to);
  }
  state_.directPrintChoice = 1;
  state_.rangeStart = formatPageName(leadingNumber(state_.rangeStart));
  state_.rangeEnd = formatPageName(leadingNumber(state_.rangeEnd));
  if (!acceptRange(state_)) return fields;
  std::string error;
  // The caption is the command line that failed.
  if (!startPrintJob(state_, launcher_, error)) platform::messageBox(error, state_.lastCommand);
  return fields;
}

}  // namespace kumi::viewer
