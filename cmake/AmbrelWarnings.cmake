# Warnings and sanitizers for the project's own targets.
add_library(ambrel_build_flags INTERFACE)
target_compile_options(ambrel_build_flags INTERFACE -Wall -Wextra -Wpedantic)
if(AMBREL_WERROR)
    target_compile_options(ambrel_build_flags INTERFACE -Werror)
endif()
target_include_directories(ambrel_build_flags INTERFACE
    ${PROJECT_SOURCE_DIR}
    ${PROJECT_SOURCE_DIR}/include)

if(AMBREL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(AMBREL_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# ambrel_target(NAME) applies the project's flags to a target of ours.
function(ambrel_target name)
    target_link_libraries(${name} PUBLIC ambrel_build_flags)
endfunction()
