// PBM/PGM/PPM reader: the header's numbers and both kinds of raster.
#include "FuzzSupport.h"

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CheckTableReader(fuzz::Bytes(data, size), ReadPnmInfo, DecodePnmToTable);
    return 0;
}
