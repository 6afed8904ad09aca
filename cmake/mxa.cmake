# Helpers shared by the folder CMakeLists.

# mxa_library(<name> <sources...>): one static library per source folder,
# built with the project's warnings and the src/ folder on the include path.
function(mxa_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${MXA_WARNINGS})
endfunction()
