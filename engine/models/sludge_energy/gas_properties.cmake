target_sources(velda_engine_obj PRIVATE ${CMAKE_CURRENT_LIST_DIR}/gas_properties.cpp)
