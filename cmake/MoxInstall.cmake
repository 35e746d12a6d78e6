include(CMakePackageConfigHelpers)

# The formats library lets a host program read and write scan files.
set(MOX_INSTALLED_TARGETS MoxCldPlatform MoxPolyMeshOperatorsBase MoxMeshFormats)
install(TARGETS ${MOX_INSTALLED_TARGETS}
  EXPORT MoxPolyMeshOperatorsBaseTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(t ${MOX_INSTALLED_TARGETS})
  get_target_property(headers ${t} MOX_PUBLIC_HEADERS)
  install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/MoxPolyMeshOperatorsBase)
endforeach()

install(EXPORT MoxPolyMeshOperatorsBaseTargets
  NAMESPACE MoxPolyMeshOperatorsBase::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/MoxPolyMeshOperatorsBase)
configure_package_config_file(cmake/MoxPolyMeshOperatorsBaseConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/MoxPolyMeshOperatorsBaseConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/MoxPolyMeshOperatorsBase)
write_basic_package_version_file(
  ${CMAKE_CURRENT_BINARY_DIR}/MoxPolyMeshOperatorsBaseConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/MoxPolyMeshOperatorsBaseConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/MoxPolyMeshOperatorsBaseConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/MoxPolyMeshOperatorsBase)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
