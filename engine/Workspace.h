#pragma once
// The process-wide data: created by start-up, handed to every window.
#include <QString>

#include "Tables.h"

class QTabWidget;

namespace lumivex {

class TImageControl;
class IReporter;
class IFileDialogs;

// The pages of ImgPagesRef: the main image's and the finish image's.
constexpr int kSlotMain = 0;
constexpr int kSlotFinish = 1;

struct TWorkspace {
    QString ProgramDir;
    // Where Filters/ and Functions/ live (DataFolders.h): the user's data folder
    // when installed, else ProgramDir.
    QString DataDir;
    TImageControl* SrcImageRef = nullptr;
    TImageControl* TrgImageRef = nullptr;
    QTabWidget* ImgPagesRef = nullptr;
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
};

}  // namespace lumivex
