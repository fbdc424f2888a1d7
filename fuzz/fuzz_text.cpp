// Text image reader. The first byte picks the separator, the rest is the file.
#include <QString>

#include "FuzzSupport.h"
#include "TextImage.h"

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // Tab and ";" as the dialogs offer them; a blank, which trimming eats; a
    // Windows-1251 letter; one the single-byte file cannot hold; no separator.
    static const char* const kSeparators[] = {"\t", ";", ",", " ", "ж", "中", ""};
    const QString sep = QString::fromUtf8(kSeparators[data[0] % std::size(kSeparators)]);
    const QByteArray bytes = fuzz::Bytes(data + 1, size - 1);
    TImgTabBGR tab = {{42}};
    fuzz::TCheckingProgress bar;
    try {
        TxtBytesToImgTab(tab, sep, bytes, &bar);
    } catch (const TFileError&) {
        if (tab != TImgTabBGR{{42}}) fuzz::Finding();  // a refusal leaves the table as it was
        return 0;
    }
    // Every value takes at least two bytes of the file.
    size_t values = 0;
    for (const auto& row : tab) values += row.size();
    if (bytes.isEmpty() ? tab != TImgTabBGR{{42}} : (tab.size() > kMaxTextImageLines || 2 * values > size_t(bytes.size())))
        fuzz::Finding();
    return 0;
}
