# Layers the build enforces. Includes are written from the repository root
# ("model/AmModel.h"), but no target sees the repository root: each target of
# ours reads headers from its own include root in the build tree, a folder
# that mirrors the repository's paths and holds links to that target's own
# headers only. A target finds the headers of the targets it links and no
# others, so an include that runs up the layers stops the build.
set(AMBREL_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include-roots)

# ambrel_include_root(NAME [HEADERS h...]) gives NAME its include root: links
# to the headers given (relative to the current folder), or else to every
# header in the folders of its sources that no library defined earlier in the
# same CMake folder took. Programs take no headers from a library.
function(ambrel_include_root name)
    cmake_parse_arguments(R "" "" "HEADERS" ${ARGN})
    get_target_property(type ${name} TYPE)
    if(R_HEADERS)
        list(TRANSFORM R_HEADERS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE headers)
    else()
        ambrel_headers_beside_sources(${name} headers)
        get_directory_property(taken AMBREL_HEADERS_TAKEN)
        if(taken)
            list(REMOVE_ITEM headers ${taken})
        endif()
    endif()
    if(NOT type STREQUAL "EXECUTABLE")
        set_property(DIRECTORY APPEND PROPERTY AMBREL_HEADERS_TAKEN ${headers})
    endif()

    # Made anew at each configure, so a header that moved to another target
    # does not stay reachable from its old one.
    set(root ${AMBREL_INCLUDE_ROOTS}/${name})
    file(REMOVE_RECURSE ${root})
    foreach(header IN LISTS headers)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
        cmake_path(GET relative PARENT_PATH folder)
        file(MAKE_DIRECTORY ${root}/${folder})
        file(CREATE_LINK ${header} ${root}/${relative} SYMBOLIC COPY_ON_ERROR)
    endforeach()

    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${root}>)
    elseif(type STREQUAL "EXECUTABLE")
        target_include_directories(${name} PRIVATE ${root})
    else()
        target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${root}>)
    endif()
endfunction()

# The headers in the folders that hold NAME's sources. A new header there
# makes the build configure again, so it gets its link.
function(ambrel_headers_beside_sources name out)
    get_target_property(sources ${name} SOURCES)
    set(folders)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
        cmake_path(GET source PARENT_PATH folder)
        list(APPEND folders ${folder})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(headers)
    foreach(folder IN LISTS folders)
        file(GLOB found CONFIGURE_DEPENDS ${folder}/*.h)
        list(APPEND headers ${found})
    endforeach()
    set(${out} ${headers} PARENT_SCOPE)
endfunction()

# ambrel_include_whole_folder(NAME FOLDER) lets NAME and its users include
# every header under FOLDER; for the tests, which share each other's fixtures.
function(ambrel_include_whole_folder name folder)
    set(root ${AMBREL_INCLUDE_ROOTS}/whole-${folder})
    if(NOT EXISTS ${root}/${folder})
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC COPY_ON_ERROR)
    endif()
    target_include_directories(${name} PUBLIC ${root})
endfunction()
