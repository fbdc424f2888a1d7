// TIFF reader: libtiff's strips and tiles and the conversion of every layout.
#include "FuzzSupport.h"

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CheckTableReader(fuzz::Bytes(data, size), ReadTiffInfo, DecodeTiffToTable);
    return 0;
}
