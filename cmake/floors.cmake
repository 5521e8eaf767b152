# add_floor(<target> FOLDERS <folder>... [ON <target>...] [USES <library>...])
#
# One floor of the program: every .cpp file below its folders, the floors it stands ON, and the libraries that it
# USES without showing them in its headers. A main.cpp belongs to a program, never to the floor.
function(add_floor target)
    cmake_parse_arguments(PARSE_ARGV 1 floor "" "" "FOLDERS;ON;USES")
    list(TRANSFORM floor_FOLDERS APPEND "/*.cpp")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${floor_FOLDERS})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${floor_ON})
        return()
    endif()
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${floor_ON} PRIVATE ${floor_USES})
endfunction()
