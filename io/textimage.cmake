# The text image format (no widgets) and its two dialogs with the workspace commands.
target_sources(lumivex_io PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TextImage.h
  ${CMAKE_CURRENT_LIST_DIR}/TextImage.cpp
)
