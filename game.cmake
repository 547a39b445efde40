# The game: one library from every subsystem folder. The subsystems call each other freely (the wallet
# plays sounds, the shelves read the store's sign), so they build together; each stands on runtime/ only.
set(GAME_FOLDERS state interaction store customers flow vehicles effects ads physics)
set(game_sources)
foreach(folder ${GAME_FOLDERS})
  file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND game_sources ${folder_sources})
endforeach()
add_library(game STATIC ${game_sources})
target_link_libraries(game PUBLIC rt_core rt_storage rt_physics rt_nav rt_anim rt_tween rt_input rt_ui rt_audio rt_character
                      rt_device rt_render)
