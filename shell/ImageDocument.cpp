/*
 * Keeps one slot's pixel table and description together. Every setter, Clear and Restore ends by
 * emitting Changed. A result is marked as coming from an operation, and that mark together with a
 * non-empty table is what Unsaved checks.
 */
#include "ImageDocument.h"

#include <utility>

namespace lumivex {

const char* const kUnnamedPicture = "NoName";

TImageDocument::TImageDocument() { Desc.FileName = QString::fromLatin1(kUnnamedPicture); }

void TImageDocument::SetFile(const QString& fileName, uint8_t origin, uint8_t srcPixelFormat) {
    Desc.FileName = fileName;
    Desc.Origin = origin;
    Desc.SrcPixelFormat = srcPixelFormat;
    emit Changed();
}

void TImageDocument::SetResult(TImgTabBGR table) {
    Table = std::move(table);
    MarkResult();
}

void TImageDocument::MarkResult() {
    Desc.FileName = QString::fromLatin1(kUnnamedPicture);
    Desc.Origin = kOriginOperation;
    Desc.SrcPixelFormat = pf24bit;
    emit Changed();
}

void TImageDocument::Clear() {
    Table.clear();
    // clear keeps the vector's capacity, so shrink_to_fit is what gives an emptied slot's memory
    // back.
    Table.shrink_to_fit();
    MarkResult();
}

bool TImageDocument::Unsaved() const { return !Table.empty() && Desc.Origin == kOriginOperation; }

void TImageDocument::Restore(TSlotSnapshot state) {
    Table = std::move(state.Table);
    Desc = std::move(state.Desc);
    emit Changed();
}

}  // namespace lumivex
