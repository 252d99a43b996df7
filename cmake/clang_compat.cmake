# Clang 14 (the fuzzing compiler) with GCC 12's standard library: the same
# <expected> and <source_location> in every translation unit (fuzz/compat),
# and room for the tables that number reading and writing compute at compile
# time (clang stops constant evaluation after a million steps by default;
# GCC allows far more).
target_include_directories(toolchain_compat BEFORE INTERFACE ${PROJECT_SOURCE_DIR}/fuzz/compat)
target_compile_options(toolchain_compat INTERFACE -fconstexpr-steps=1000000000)
