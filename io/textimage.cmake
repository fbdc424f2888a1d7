# The text image format (no widgets) and its two dialogs with the workspace commands.
target_sources(lumivex_io PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TextImage.h
  ${CMAKE_CURRENT_LIST_DIR}/TextImage.cpp
)
target_sources(lumivex_io_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TextImageDialog.h
  ${CMAKE_CURRENT_LIST_DIR}/TextImageDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineExportDlg01.h
  ${CMAKE_CURRENT_LIST_DIR}/EngineExportDlg01.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineImportDlg01.h
  ${CMAKE_CURRENT_LIST_DIR}/EngineImportDlg01.cpp
)
