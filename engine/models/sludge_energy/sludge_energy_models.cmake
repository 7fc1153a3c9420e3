target_sources(velda_engine_obj PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sludge_energy_models.cpp)
