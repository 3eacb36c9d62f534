#pragma once
// The renderer's tests use the shared scratch folders, idle pipe and message
// capture.
#include "testing/idle_pipe.h"
#include "testing/message_log.h"
#include "testing/scratch_dir.h"

namespace kumi::settings::testing {

using kumi::testing::IdlePipe;
using kumi::testing::MessageLog;
using kumi::testing::ScratchDir;

}  // namespace kumi::settings::testing
