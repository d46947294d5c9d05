# Ownership mistakes that must not compile. Each case of
# tests/compile/Ownership.cpp is an object library left out of the normal
# build; its test builds it and passes only when the compiler refuses it for
# the deleted conversion. The OK case is part of the normal build, so the
# checks cannot pass because of an unrelated error in the file.
set(TG_OWNERSHIP_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/compile/Ownership.cpp)

add_library(ownership_check_ok OBJECT ${TG_OWNERSHIP_SOURCE})
target_link_libraries(ownership_check_ok PRIVATE tg_engine)
target_compile_definitions(ownership_check_ok PRIVATE CASE_OK)

foreach(case SPRITE NODE ACTION LISTENER)
  string(TOLOWER ${case} lower)
  set(target ownership_check_${lower})
  add_library(${target} OBJECT EXCLUDE_FROM_ALL ${TG_OWNERSHIP_SOURCE})
  target_link_libraries(${target} PRIVATE tg_engine)
  target_compile_definitions(${target} PRIVATE CASE_${case})
  add_test(NAME CompileFail.PlainPointerToFresh_${lower}
    COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${target})
  # Building in the test tree is one ninja at a time.
  set_tests_properties(CompileFail.PlainPointerToFresh_${lower} PROPERTIES
    PASS_REGULAR_EXPRESSION "deleted"
    RESOURCE_LOCK build_tree
    TIMEOUT 300)
endforeach()
