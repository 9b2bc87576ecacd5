# Run with -DSRC=<repo data> -DDST=<runtime data>. Copies the authored data files, except that
# a staged "options.xml" is kept: the game writes the player's options back into it.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
  if(f STREQUAL "options.xml" AND EXISTS ${DST}/${f})
    continue()
  endif()
  configure_file(${SRC}/${f} ${DST}/${f} COPYONLY)
endforeach()
