// Built into the test binaries that run again at fixed thread counts: with
// LUMIVEX_TEST_SPLIT_ALL=1 the engine's loops split even the smallest tables, so that
// the exactness tests of small fixtures pass through the workers too.
#include <cstdlib>

#include "Threads.h"

namespace {

const bool kSplitAll = [] {
    const char* value = std::getenv("LUMIVEX_TEST_SPLIT_ALL");
    if (value && value[0] == '1') lumivex::SetSliceBytes(1);
    return true;
}();

}  // namespace
