#pragma once
// The process-wide data: created by start-up, handed to every window.
#include <QString>
#include <functional>

#include "ImageDocument.h"
#include "Tables.h"

namespace lumivex {

class IReporter;
class IFileDialogs;

// The main window's two image slots (and its pages): the main image's and the finish image's.
constexpr int kSlotMain = 0;
constexpr int kSlotFinish = 1;

struct TWorkspace {
    QString ProgramDir;
    // Where Filters/ and Functions/ live (DataFolders.h): the user's data folder
    // when installed, else ProgramDir.
    QString DataDir;

    // The two image slots. An operation reads the main image and hands its result to
    // ApplyResult; SrcImgTab and TrgImgTab name the slots' tables for reading.
    TImageDocument Main;
    TImageDocument Finish;
    TImgTabBGR& SrcImgTab = Main.Table;
    TImgTabBGR& TrgImgTab = Finish.Table;

    bool GistogramApplied = false;
    bool DFilterApplied = false;

    // The current filter, shared by the filter window and the database window.
    TKernelMatrix KernelCurr{};
    int32_t ScaleCurr = 0;
    int32_t FilterTypeCurr = 0;
    bool KernelFromBase = false;

    // How the windows speak to the user; never null while windows exist.
    IReporter* Reporter = nullptr;
    IFileDialogs* Dialogs = nullptr;

    // Set by the main window: shows the slot's table after a window that works on the
    // main image in place (the text import) has written into it, and brings its page
    // forward.
    std::function<void(int slot)> ShowResult;

    // The one way a result reaches the finish image. Compute writes the result over the
    // table it is given (the finish image's own, so that its rows are reused; a routine
    // that finds nothing to do leaves it as it was); the main window makes that one undo
    // step under Name (as the Edit menu shows it, translated), marks the slot unnamed and
    // unsaved, draws it and brings its page forward. Unset (a window tried alone), the
    // finish image simply takes the result.
    using TCompute = std::function<void(TImgTabBGR& dst)>;
    std::function<void(const QString& name, const TCompute& compute)> ApplyResult;
    void ApplyComputed(const QString& name, const TCompute& compute) {
        if (ApplyResult) {
            ApplyResult(name, compute);
            return;
        }
        compute(Finish.Table);
        Finish.MarkResult();
        if (ShowResult) ShowResult(kSlotFinish);
    }
    // A finished table as the result.
    void Apply(const QString& name, TImgTabBGR result) {
        ApplyComputed(name, [&](TImgTabBGR& dst) { dst = std::move(result); });
    }
};

}  // namespace lumivex
