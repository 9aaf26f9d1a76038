# One package = one folder = one QML module (Vorandel.<name>) = one C++ namespace.
# vorandel_package(<name> SOURCES ... QML_FILES ... RESOURCES ... DEPENDS ...)
# With GLOB, every .h/.cpp and .qml file of the folder belongs to the package (so that
# several people can add screens to one package without touching this list).
function(vorandel_package name)
  cmake_parse_arguments(P "GLOB" "" "SOURCES;QML_FILES;RESOURCES;DEPENDS" ${ARGN})
  if(P_GLOB)
    file(GLOB globbed_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB globbed_qml CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*.qml)
    list(APPEND P_SOURCES ${globbed_sources})
    list(APPEND P_QML_FILES ${globbed_qml})
  endif()
  set(target vorandel_${name})
  qt_add_library(${target} STATIC)
  set(extra)
  if(P_QML_FILES)
    list(APPEND extra QML_FILES ${P_QML_FILES})
  endif()
  if(P_RESOURCES)
    list(APPEND extra RESOURCES ${P_RESOURCES})
  endif()
  # Fuzzers never load a page: skip compiling the QML ahead of time there.
  if(VORANDEL_FUZZ)
    list(APPEND extra NO_CACHEGEN)
  endif()
  qt_add_qml_module(${target}
    URI Vorandel.${name}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml/Vorandel/${name}
    SOURCES ${P_SOURCES}
    ${extra}
  )
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick ${P_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY VORANDEL_PACKAGES ${name})
endfunction()
