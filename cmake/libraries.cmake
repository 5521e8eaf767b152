find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
find_package(spdlog REQUIRED)
find_package(TinyGLTF REQUIRED)

# Each of these becomes the target PkgConfig::<name>.
foreach(name bullet cairo cpp-httplib egl freetype2 glesv2 harfbuzz libcrypto libcurl libpng librsvg-2.0 libturbojpeg
             libmpg123 libutf8proc libxxhash libzip sdl2 sqlite3 stb)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET ${name})
endforeach()

# The block encoder for phones comes without a pkg-config file.
find_library(ASTCENC_LIBRARY astcenc REQUIRED)
add_library(astcenc INTERFACE)
target_link_libraries(astcenc INTERFACE ${ASTCENC_LIBRARY})
