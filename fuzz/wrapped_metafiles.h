#pragma once
// Untrusted bytes behind a valid metafile header, so that random input gets
// past the header checks and reaches the players' record handlers.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/emf/byte_io.h"
#include "platform/emf/emf_writer.h"

namespace kumi::fuzzing {

// The bytes as the records of an A4 page metafile, closed by EMR_EOF.
inline std::vector<uint8_t> asPageMetafile(std::span<const uint8_t> bytes) {
  using namespace kumi::platform;
  std::vector<uint8_t> page =
      EmfWriter({4760, 6814, 201, 288, 0, 0}, {0, 0, 20100, 28800}, "").finish();
  page.resize(page.size() - 20);  // the writer's EMR_EOF
  page.insert(page.end(), bytes.begin(), bytes.end());
  page.resize((page.size() + 3) & ~size_t{3}, 0);
  for (uint32_t v : {14u, 20u, 0u, 16u, 20u}) writeU32LE(page, v);  // EMR_EOF
  putU32LE(page, 48, static_cast<uint32_t>(page.size()));
  return page;
}

// The bytes as the records of a Windows metafile.
inline std::vector<uint8_t> asWindowsMetafile(std::span<const uint8_t> bytes) {
  using namespace kumi::platform;
  std::vector<uint8_t> wmf;
  for (uint16_t v : {1, 9, 0x0300}) writeU16LE(wmf, v);  // META_HEADER
  writeU32LE(wmf, 0);
  writeU16LE(wmf, 8);  // objects
  writeU32LE(wmf, 0);
  writeU16LE(wmf, 0);
  wmf.insert(wmf.end(), bytes.begin(), bytes.end());
  return wmf;
}

}  // namespace kumi::fuzzing
