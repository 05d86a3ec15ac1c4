# Pure logic of the text objects and the layered window (colours, font
# mapping, child image placement, caret geometry, pixel blending): plain values and no
# windows, so it is tested natively under the sanitizers as well.
add_library(skin_layered_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/argb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_mapping.cpp
  ${CMAKE_CURRENT_LIST_DIR}/caret_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/child_placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pixel_blend.cpp)
target_link_libraries(skin_layered_logic PUBLIC skin_logic)
