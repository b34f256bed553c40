# Cross-compiles for 64-bit Windows with the MinGW-w64 GCC of Debian's
# g++-mingw-w64-x86-64 package, which the top-level CMakeLists.txt finds and
# passes as CMAKE_CXX_COMPILER. Programs are linked statically, so that they
# run without any DLL of the compiler's beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Headers and libraries come from the MinGW-w64 tree only; tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
