# g++ 12 frees temporaries inside co_await twice, and older clangs reject std::views.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "clang 19 or later is needed; use ./run.sh, ./test.sh or one of the CMake presets.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)
# The stable algorithms of libstdc++ 12 use a function that it has deprecated itself.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-fuse-ld=mold LINKER:--as-needed)

# The race build sets this to "thread"; ThreadSanitizer goes with neither of the others.
set(AVATAR_SANITIZERS address,undefined CACHE STRING "The sanitizers that the tests are built with")
if(AVATAR_TESTS)
    set(sanitizers -fsanitize=${AVATAR_SANITIZERS} -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -Werror -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
endif()

# With paths made relative to the checkout, every clone shares the same cache entries.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
    add_compile_options(-fdebug-compilation-dir=.)
endif()
