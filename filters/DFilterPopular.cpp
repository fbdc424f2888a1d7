#include "DFilterPopular.h"

#include <cctype>
#include <cstring>

namespace lumivex {

const TKernelMatrix PopFilterH1 = {{
    {0, 0, 0, -5, 0, 0, 0},
    {0, 0, -5, -10, -5, 0, 0},
    {0, -5, -10, -20, -10, -5, 0},
    {-5, -10, -20, 500, -20, -10, -5},
    {0, -5, -10, -20, -10, -5, 0},
    {0, 0, -5, -10, -5, 0, 0},
    {0, 0, 0, -5, 0, 0, 0},
}};

const TKernelMatrix PopFilterH2 = {{
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, -1, 0, 0, 0},
    {0, 0, -1, -2, -1, 0, 0},
    {0, -1, -2, 32, -2, -1, 0},
    {0, 0, -1, -2, -1, 0, 0},
    {0, 0, 0, -1, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
}};

const TKernelMatrix PopFilterH3 = {{
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, -1, 0, 0, 0},
    {0, 0, -1, 5, -1, 0, 0},
    {0, 0, 0, -1, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
}};

const TKernelMatrix PopFilterL1 = {{
    {0, 0, -1, 2, -1, 0, 0},
    {0, -1, 2, 4, 2, -1, 0},
    {-1, 2, 4, 8, 4, 2, -1},
    {2, 4, 8, 32, 8, 4, 2},
    {-1, 2, 4, 8, 4, 2, -1},
    {0, -1, 2, 4, 2, -1, 0},
    {0, 0, -1, 2, -1, 0, 0},
}};

// Row 4 is not the mirror image of row 2; the kernel is used exactly as it stands.
const TKernelMatrix PopFilterL2 = {{
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 0, 0, 0},
    {0, 0, 2, 4, 2, 0, 0},
    {0, 1, 4, 16, 4, 1, 0},
    {0, 0, 1, 4, 2, 0, 0},
    {0, 0, 0, 1, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
}};

const TKernelMatrix PopFilterL3 = {{
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 0, 0, 0},
    {0, 0, 1, 2, 1, 0, 0},
    {0, 0, 0, 1, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
}};

const TKernelMatrix* PopFilterByName(const char* name) {
    if (!name || std::strlen(name) != 2) return nullptr;
    const char kind = char(std::toupper(static_cast<unsigned char>(name[0])));
    switch (kind == 'H' || kind == 'L' ? name[1] : '\0') {
    case '1': return kind == 'H' ? &PopFilterH1 : &PopFilterL1;
    case '2': return kind == 'H' ? &PopFilterH2 : &PopFilterL2;
    case '3': return kind == 'H' ? &PopFilterH3 : &PopFilterL3;
    default: return nullptr;
    }
}

}  // namespace lumivex
