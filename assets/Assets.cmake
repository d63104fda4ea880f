# The game's own pictures (SVG): installed under share/idle-rpg/assets, where the program looks for
# them from its own folder, and copied next to the programs of the build that draw them.

set(IDLE_ASSETS_DIR ${CMAKE_CURRENT_LIST_DIR})
file(GLOB_RECURSE IDLE_ASSET_FILES CONFIGURE_DEPENDS ${IDLE_ASSETS_DIR}/*.svg)

install(DIRECTORY ${IDLE_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/idle-rpg/assets
        FILES_MATCHING PATTERN "*.svg")

# Copies the pictures into FOLDER/assets, the folder TARGET's program runs from, whenever one changes.
function(idle_copy_assets target folder)
  set(copies)
  foreach(file IN LISTS IDLE_ASSET_FILES)
    file(RELATIVE_PATH relative ${IDLE_ASSETS_DIR} ${file})
    set(copy ${folder}/assets/${relative})
    add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${copy}
                       DEPENDS ${file} VERBATIM)
    list(APPEND copies ${copy})
  endforeach()
  add_custom_target(${target}_assets DEPENDS ${copies})
  add_dependencies(${target} ${target}_assets)
endfunction()
