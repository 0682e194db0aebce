# The ladder catalog is our own data file; the game finds it in the build's assets folder.
set(VELDOR_LADDER_SOURCE ${PROJECT_SOURCE_DIR}/data/bot/bot_ladder.json)
set(VELDOR_LADDER_ASSET ${PROJECT_BINARY_DIR}/assets/bot/bot_ladder.json)
add_custom_command(
    OUTPUT ${VELDOR_LADDER_ASSET}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/assets/bot
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELDOR_LADDER_SOURCE} ${VELDOR_LADDER_ASSET}
    DEPENDS ${VELDOR_LADDER_SOURCE}
    COMMENT "Copying the bot ladder catalog"
    VERBATIM)
add_custom_target(bot_ladder_data ALL DEPENDS ${VELDOR_LADDER_ASSET})
