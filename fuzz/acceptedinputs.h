#pragma once
// How many inputs a driver's reader took in as what they claim to be. The
// run on seeds of the ordinary build checks it: a seed named "valid-..."
// that the reader refuses fails the run, so that a driver that no longer
// reaches the reader (every input turned away at the door) shows at once,
// not as a fuzzer that quietly finds nothing.

namespace fuzzseeds {

inline long acceptedInputs = 0;

}  // namespace fuzzseeds
