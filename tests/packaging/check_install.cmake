# Installs the build into PREFIX and checks what landed there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result})")
endif()

set(expected
  bin/vorandel
  bin/vorandel-demo
  share/applications/vorandel.desktop
  share/metainfo/net.vorandel.Vorandel.metainfo.xml
  share/icons/hicolor/48x48/apps/vorandel.png
  share/icons/hicolor/64x64/apps/vorandel.png
  share/icons/hicolor/128x128/apps/vorandel.png
  share/icons/hicolor/256x256/apps/vorandel.png
  share/icons/hicolor/512x512/apps/vorandel.png
  share/vorandel/demo/README.md
  share/vorandel/demo/steam/schema.xml)
foreach(file IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The entry starts the installed program under the icon's name.
file(READ ${PREFIX}/share/applications/vorandel.desktop entry)
foreach(line "Exec=vorandel" "Icon=vorandel" "Type=Application" "X-Purism-FormFactor=Workstation;Mobile;")
  string(FIND "${entry}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
file(READ ${PREFIX}/share/metainfo/net.vorandel.Vorandel.metainfo.xml metainfo)
string(FIND "${metainfo}" "<launchable type=\"desktop-id\">vorandel.desktop</launchable>" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the metainfo does not name the desktop entry")
endif()
# Software centres of phones list the app only where its needs are declared: a narrow screen,
# touch, and a network all the time.
string(REGEX REPLACE "[ \n]+" " " metainfo_flat "${metainfo}")
foreach(declaration
    "<requires> <display_length compare=\"ge\">360</display_length> </requires>"
    "<control>touch</control>"
    "<internet>always</internet> </recommends>"
    "<screenshot type=\"default\">"
    "<release version=\"${VERSION}\"")
  string(FIND "${metainfo_flat}" "${declaration}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the metainfo lacks ${declaration}")
  endif()
endforeach()
# Every screenshot the metainfo names is one of the gallery's.
string(REGEX MATCHALL "https://vorandel.net/docs/screenshots/[^<]+" shots "${metainfo}")
if(NOT shots)
  message(FATAL_ERROR "the metainfo names no screenshot")
endif()
foreach(shot IN LISTS shots)
  string(REPLACE "https://vorandel.net/" "${SOURCE_DIR}/" shot_file "${shot}")
  if(NOT EXISTS ${shot_file})
    message(FATAL_ERROR "the metainfo's screenshot ${shot} is not in docs/screenshots")
  endif()
endforeach()
# The release's notes.
string(REGEX MATCH "<release version=\"${VERSION}\"[^>]*>[ \n]*<description>" notes "${metainfo}")
if(NOT notes)
  message(FATAL_ERROR "the metainfo's release ${VERSION} has no notes")
endif()

if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/vorandel.desktop
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${out}")
  endif()
endif()
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${PREFIX}/share/metainfo/net.vorandel.Vorandel.metainfo.xml
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate: ${out}")
  endif()
endif()

# The installed program runs on its own: every QML module and resource is inside it.
execute_process(COMMAND ${PREFIX}/bin/vorandel --self-test --storage ${PREFIX}/storage
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed vorandel failed its self-test (${result}): ${out}")
endif()
# The installed demo finds its own data, beside its executable, at any prefix: nothing in it
# names the sources' demo folder, and a copy of the prefix elsewhere serves a player's statistics
# from the installed sample data to the CS:GO summary.
file(STRINGS ${PREFIX}/bin/vorandel-demo source_paths REGEX "${SOURCE_DIR}/demo")
if(source_paths)
  message(FATAL_ERROR "the installed demo names the sources' data: ${source_paths}")
endif()
execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_installed_demo.sh ${PREFIX}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 150)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed demo did not show its sample data (${result}): ${out}")
endif()
message(STATUS "installed and checked under ${PREFIX}")
