# Geometric transforms (no widgets) and the rubber-band region selector (widgets).
target_sources(lumivex_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EngineImgService02.h
  ${CMAKE_CURRENT_LIST_DIR}/EngineImgService02.cpp
)
