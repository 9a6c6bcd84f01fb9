# The installed package: the versioned library, the public headers, the CMake
# package Ambrel (target Ambrel::ambrel) and the pkg-config file ambrel.pc,
# all in the install component "ambrel".
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(AMBREL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Ambrel)

install(TARGETS ambrel EXPORT AmbrelTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ambrel
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES
    ${PROJECT_SOURCE_DIR}/include/ambrel/ambrel_c.h
    ${PROJECT_SOURCE_DIR}/include/ambrel/ambrel_export.h
    ${PROJECT_SOURCE_DIR}/include/ambrel/Ambrel.h
    ${PROJECT_SOURCE_DIR}/include/ambrel/AmError.h
    ${PROJECT_SOURCE_DIR}/include/ambrel/AmImport.h
    ${PROJECT_SOURCE_DIR}/include/ambrel/Variant.h
    ${PROJECT_SOURCE_DIR}/include/ambrel/HostDialogs.h
    ${PROJECT_SOURCE_DIR}/include/ambrel/ImportSession.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ambrel COMPONENT ambrel)

install(EXPORT AmbrelTargets NAMESPACE Ambrel::
    DESTINATION ${AMBREL_CMAKE_DIR} COMPONENT ambrel)
configure_package_config_file(AmbrelConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/AmbrelConfig.cmake
    INSTALL_DESTINATION ${AMBREL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/AmbrelConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/AmbrelConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/AmbrelConfigVersion.cmake
    DESTINATION ${AMBREL_CMAKE_DIR} COMPONENT ambrel)

# The pkg-config file finds its prefix from its own place, so the package
# works wherever it is installed (cmake --install --prefix ...).
file(RELATIVE_PATH AMBREL_PC_TO_PREFIX
    /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
configure_file(ambrel.pc.in ${CMAKE_CURRENT_BINARY_DIR}/ambrel.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ambrel.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT ambrel)
