# Checks of the source tree that ctest runs beside the tests.
add_test(NAME layer_check COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check_layers.sh ${PROJECT_SOURCE_DIR}/src)

# Fails on a C++ file that drifts from .clang-format.
option(TABLEFOOT_FORMAT_CHECK "Run the format check with the tests" ON)
if(TABLEFOOT_FORMAT_CHECK)
  add_test(NAME format_check COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check_format.sh)
endif()

# Fails on a shell script that shellcheck warns about.
add_test(NAME shell_check COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check_shell.sh)

# The checks refuse what they are for: planted violations, one at a time.
add_test(NAME layer_check_refuses_planted COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check_layers_test.sh
  ${PROJECT_SOURCE_DIR}/src)
# The link check (cmake/test_links.cmake) passes the stand-in libraries and refuses a platform
# test that reaches the app.
add_test(NAME link_check_passes COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR}/tools/link_check_test
  -B ${CMAKE_BINARY_DIR}/link_check_test/clean)
add_test(NAME link_check_refuses_planted COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR}/tools/link_check_test
  -B ${CMAKE_BINARY_DIR}/link_check_test/planted -DPLANT=ON)
set_tests_properties(link_check_refuses_planted PROPERTIES
  PASS_REGULAR_EXPRESSION "test_platform_planted \\(a test of the platform layer\\) links tablefoot_app[\n ]+through")
