# Stage the runtime folder on every build: a copy of data/ (so playing never edits tracked
# files; the player's staged options.xml is kept), the shaders and the fonts the options name. The asset tool adds art/ and sound/.
set(DOZ_FONT_DIR /usr/share/fonts/truetype/dejavu)
add_custom_target(stage ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DOZ_RUNTIME_DIR}/data ${DOZ_RUNTIME_DIR}/shaders
          ${DOZ_RUNTIME_DIR}/fonts ${DOZ_RUNTIME_DIR}/saves
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/data -DDST=${DOZ_RUNTIME_DIR}/data
          -P ${CMAKE_SOURCE_DIR}/cmake/StageData.cmake
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/shaders ${DOZ_RUNTIME_DIR}/shaders
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${DOZ_FONT_DIR}/DejaVuSans.ttf ${DOZ_FONT_DIR}/DejaVuSans-Bold.ttf
          ${DOZ_FONT_DIR}/DejaVuSansMono.ttf ${DOZ_RUNTIME_DIR}/fonts
  COMMENT "Staging the runtime folder ${DOZ_RUNTIME_DIR}"
  VERBATIM)
if(TARGET assets)
  add_dependencies(stage assets)
endif()
add_dependencies(devav-of-zun stage)
