#pragma once
// The ordinary test run of the program's fuzz targets (testkit/fuzz):
// every seed must be accepted by its reader, and every input kept because
// it once crashed or hung a reader must now end, in time, without a crash.

namespace testkit::fuzz {

// Adds one test "FuzzReplay.<target>" per registered target.
void registerReplays();

}  // namespace testkit::fuzz
