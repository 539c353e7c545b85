# Checks of the source tree that ctest runs beside the tests.
add_test(NAME layer_check COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check_layers.sh ${PROJECT_SOURCE_DIR}/src)

# Fails on a C++ file that drifts from .clang-format.
option(TABLEFOOT_FORMAT_CHECK "Run the format check with the tests" ON)
if(TABLEFOOT_FORMAT_CHECK)
  add_test(NAME format_check COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check_format.sh)
endif()

# Fails on a shell script that shellcheck warns about.
add_test(NAME shell_check COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check_shell.sh)
