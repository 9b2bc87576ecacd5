# Stage the runtime folder on every build: a copy of data/ (so playing never edits tracked
# files; the player's staged options.xml is kept), the shaders and the fonts the options name. The asset tool adds art/ and sound/.
# The labels and titles use a narrow face: the panels' columns were laid out for it.
set(DOZ_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(DOZ_NARROW_FONT_DIR /usr/share/fonts/truetype/liberation)
add_custom_target(stage ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DOZ_RUNTIME_DIR}/data ${DOZ_RUNTIME_DIR}/shaders
          ${DOZ_RUNTIME_DIR}/fonts ${DOZ_RUNTIME_DIR}/saves
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/data -DDST=${DOZ_RUNTIME_DIR}/data
          -P ${CMAKE_SOURCE_DIR}/cmake/StageData.cmake
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/shaders ${DOZ_RUNTIME_DIR}/shaders
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${DOZ_NARROW_FONT_DIR}/LiberationSansNarrow-Regular.ttf
          ${DOZ_NARROW_FONT_DIR}/LiberationSansNarrow-Bold.ttf
          ${DOZ_FONT_DIR}/DejaVuSansMono.ttf ${DOZ_RUNTIME_DIR}/fonts
  COMMENT "Staging the runtime folder ${DOZ_RUNTIME_DIR}"
  VERBATIM)
if(TARGET assets)
  add_dependencies(stage assets)
endif()
add_dependencies(devav-of-zun stage)
