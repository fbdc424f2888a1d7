// GIF reader: the first frame of giflib's records over the screen.
#include "FuzzSupport.h"

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::CheckTableReader(fuzz::Bytes(data, size), ReadGifInfo, DecodeGifToTable);
    return 0;
}
