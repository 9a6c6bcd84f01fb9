# Warnings, sanitizers and include roots for the project's own targets. Every
# target sees the public headers in include/; the rest it reaches only through
# the include roots of the targets it links.
include(${CMAKE_CURRENT_LIST_DIR}/AmbrelIncludeRoots.cmake)
add_library(ambrel_build_flags INTERFACE)
target_include_directories(ambrel_build_flags INTERFACE ${PROJECT_SOURCE_DIR}/include)

if(AMBREL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(AMBREL_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

set(AMBREL_WARNING_FLAGS -Wall -Wextra -Wpedantic)
if(AMBREL_WERROR)
    list(APPEND AMBREL_WARNING_FLAGS -Werror)
endif()

# ambrel_target(NAME [HEADERS h...]) applies the project's flags to a target of
# ours and gives it its include root (HEADERS as ambrel_include_root takes
# them). The warning flags stay with the target's own sources; users of a
# target do not inherit them.
function(ambrel_target name)
    ambrel_include_root(${name} ${ARGN})
    target_compile_options(${name} PRIVATE ${AMBREL_WARNING_FLAGS})
    get_target_property(type ${name} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
        target_link_libraries(${name} PUBLIC ambrel_build_flags)
    else()
        target_link_libraries(${name} PRIVATE ambrel_build_flags)
    endif()
endfunction()
