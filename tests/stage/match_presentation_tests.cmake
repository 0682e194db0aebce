# Match presentation pieces: one program each, built without the stage. They read the
# painted pictures, so they wait for the art.
set(match_presentation_tests game_result_overlay material_hud match_plaque medieval_modal
    ambient_life)
foreach(stem IN LISTS match_presentation_tests)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${stem}_test.cpp)
        continue()
    endif()
    veldor_test(presentation_${stem}_test
        SOURCES ${stem}_test.cpp
        DEPENDS match_presentation world world_model ui_kit platform
        QT_MAIN)
    foreach(art veldor_stage_art veldor_art bot_ladder_data)
        if(TARGET ${art})
            add_dependencies(presentation_${stem}_test ${art})
        endif()
    endforeach()
endforeach()
