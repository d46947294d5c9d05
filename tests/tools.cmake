# The asset compiler's units are tested in tool_tests; the asset compiler
# is not built in the fuzz build.
if(TARGET tool_tests AND TARGET assetc_lib)
  target_link_libraries(tool_tests PRIVATE assetc_lib)
endif()
