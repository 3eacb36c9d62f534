// The client snapshot as the workbench reads it back before a client runs.
#include <cstdint>
#include <string_view>

#include "workbench/logic/client_snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto s = kumi::workbench::parseClientSnapshot(text)) {
    // What was read writes back and reads the same.
    if (auto again = kumi::workbench::formatClientSnapshot(*s)) {
      auto back = kumi::workbench::parseClientSnapshot(*again);
      if (!back || back->programs.programDir != s->programs.programDir) __builtin_trap();
    }
  }
  return 0;
}
