// WebP reader: libwebp's decoder behind the header check.
#include "FuzzSupport.h"

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CheckTableReader(fuzz::Bytes(data, size), ReadWebpInfo, DecodeWebpToTable);
    return 0;
}
