#pragma once
// The process-wide data: created by start-up, handed to every window.
#include <QString>
#include <functional>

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
    TImgTabBGR SrcImgTab;
    TImgTabBGR TrgImgTab;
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

    // Set by the main window: shows the slot's table (SrcImgTab or TrgImgTab) after
    // another window has written into it, and brings its page forward. Other windows
    // hand their results over here instead of drawing into the main window's pictures.
    std::function<void(int slot)> ShowResult;
};

}  // namespace lumivex
