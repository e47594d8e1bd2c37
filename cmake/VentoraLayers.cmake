# The layers of the tree's libraries, bottom to top. A library links, and includes headers of, only
# libraries of a lower layer: configure fails on an upward or sideways link, and the test
# "layering.includes" fails on such an #include. Every library of the tree needs a row here.
#
# DESIGN.md's layer list is made from this table (the target design_layers writes it, the test
# "layering.designList" checks it).
# Ventora: geometry; XML documents and coordinates, with the route planner's
# via points on them; the storage half of the map data; resources (image resampling and image files
# by extension at its bottom); the GL-free engine core with the interfaces the higher layers
# implement; the user settings; the geo object model; then the vector map, the GL engine and
# terrain, the application and the views.
# The compiler: common library; storage-format classes; databases; regional settings; source access;
# reports and debug drawings; stages; exporters; driver.
set(VENTORA_LIBRARY_LAYERS
  # platform layer and the string library; below them the file replacement that their files go through
  ventora_platform_files 0
  Basecore 1
  ventora_platform_registry 1
  ventora_platform_paths 1
  ventora_platform_offscreen 1
  ventora_platform_folders 1
  ventora_platform_media 1
  ventora_platform_runtime 1
  ventora_platform_spreadsheet 1
  ventora_platform_serial 1
  ventora_platform_debug 1
  ZtStringHeap 2
  ZtString 3
  # Ventora
  ventora_geometry 10
  ventora_geoobjects_xml 20
  ventora_geoobjects_coords 20
  ventora_searchrouting_points 25
  ventora_mapdata_storage 30
  ventora_resources_imaging 40
  ventora_engine3d_imagefiles 41
  ventora_resources 42
  # The textures' OpenGL upload and the texture manager: above the resources they are made of, below
  # the engine core and the geo objects and vector map that ask for textures.
  ventora_resources_gl 45
  ventora_engine3d_core 50
  ventora_app_config 60
  ventora_geoobjects 70
  ventora_mapdata 80
  # The route planner's and search engines' hold on the feature database, above the vector map.
  ventora_searchrouting 82
  ventora_engine3d_gl 85
  ventora_engine3d_terrain 86
  ventora_app 90
  # writes the demo installation (a build tool and the shell tests' fixtures)
  ventora_app_demo 91
  # the readers of the devices' files and sentences, above the prompt layer they report through
  ventora_devices_files 92
  # the photo layer that the 2D view owns
  ventora_photos 95
  # the off-screen capture that the views' image output uses
  ventora_capture 96
  ventora_views 100
  # the layer selector's tree row, below the search windows' category panel
  ventora_printing_rows 101
  # the sun position window, above the 3D view whose sun light it moves
  ventora_engine3d_sunlight 102
  # the search and routing windows, placed by the main window
  ventora_searchrouting_windows 103
  # the mobile target chooser and device export, created by the main window
  ventora_mobileexport 104
  # the training-software link and the devices, below the main window that starts them
  ventora_devices 104
  # the colour field and the other value widgets of the property pages
  ventora_properties_widgets 104
  # the project and the track, route and overlay files: above the devices whose sentence parser the
  # log import uses and the application's prompt layer, below the windows that call them
  ventora_formats 105
  # the object manager, the profile window and the print windows that the main window creates and
  # the map windows reach through the views' interfaces
  ventora_objectmanager 106
  ventora_profile 106
  ventora_printing 106
  # the object property pages, above the object manager's line page
  ventora_properties 107
  ventora_orbelgui 110
  # the map compiler
  wk_common 10
  qvx_onb_storage 20
  qvx_helper 20
  qvx_database 30
  qvx_database_fixtures 31
  qvx_permanent_storage 31
  qvx_config 40
  qvx_dbaccess_attributes 42
  qvx_language_tables 43
  qvx_regional_settings 44
  qvx_dbaccess 50
  # the debug drawings (EPS) of the stages
  qvx_statistics 55
  # the stages' file readers and records that the exporters use without the stages
  qvx_import_shared 57
  qvx_import 60
  qvx_import_fd 61
  qvx_gdf_connector 60
  qvx_export_dtm 70
  qvx_export 72
  # the re-branding of written QVX files, which the driver runs
  qvx_branding 74
  qvx_creator 80
)

# Headers a library may include from a higher layer, as "library>header". The string library compiles
# the common library's assertion handler into itself (it keeps a handler of its own) and its string
# array stands on the common container template, which is header-only: no link goes upward.
set(VENTORA_LAYERING_EXCEPTIONS
  "ZtString>Projects/WkCommon/UtilProcs/AssertionHandler.h"
  "ZtString>Projects/WkCommon/WkContainer/WkArray.h"
)

# ventora_library_layer(<target> <out-var>): the layer of a library, or "" when it has none.
function(ventora_library_layer target out)
  list(FIND VENTORA_LIBRARY_LAYERS "${target}" i)
  if(i EQUAL -1)
    set(${out} "" PARENT_SCOPE)
  else()
    math(EXPR j "${i} + 1")
    list(GET VENTORA_LIBRARY_LAYERS ${j} layer)
    set(${out} "${layer}" PARENT_SCOPE)
  endif()
endfunction()

# ventora_register_folders(<target> <folder>...): the source folders of a library (relative to the
# root of the tree), for the include check. ventora_add_library calls it.
function(ventora_register_folders target)
  set_property(GLOBAL APPEND PROPERTY VENTORA_LAYERED_LIBRARIES "${target}")
  set_property(GLOBAL PROPERTY "VENTORA_FOLDERS_${target}" "${ARGN}")
endfunction()

# Writes the map of libraries, layers, folders and links to <build>/layering/libraries.txt and
# checks the links. Call once, after every library is declared.
function(ventora_check_layering)
  get_property(libs GLOBAL PROPERTY VENTORA_LAYERED_LIBRARIES)
  set(rows "")
  foreach(lib IN LISTS libs)
    if(NOT TARGET ${lib})
      continue()
    endif()
    ventora_library_layer(${lib} layer)
    if(layer STREQUAL "")
      message(FATAL_ERROR "Library ${lib} has no layer: add it to VENTORA_LIBRARY_LAYERS in cmake/VentoraLayers.cmake")
    endif()
    get_property(folders GLOBAL PROPERTY "VENTORA_FOLDERS_${lib}")
    get_target_property(direct ${lib} LINK_LIBRARIES)
    get_target_property(iface ${lib} INTERFACE_LINK_LIBRARIES)
    set(links "")
    foreach(dep IN LISTS direct iface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
      if(dep AND TARGET ${dep} AND NOT dep IN_LIST links)
        list(APPEND links ${dep})
      endif()
    endforeach()
    string(REPLACE ";" "," folders "${folders}")
    string(REPLACE ";" "," links "${links}")
    string(APPEND rows "${lib}|${layer}|${folders}|${links}\n")
  endforeach()
  set(map "${CMAKE_BINARY_DIR}/layering/libraries.txt")
  file(WRITE "${map}" "${rows}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DMAP=${map} -DCHECK=links -P "${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Library layering broken:\n${out}")
  endif()
endfunction()

# ventora_check_headers_after_qt(): every header of every library compiles after a Qt header (Qt's
# keyword macros "slots", "signals" and "emit" must not clash with names in them). One object
# library per library, built with the tests: it includes <QObject> and then each header of the
# library's folders, with the library's own include directories.
function(ventora_check_headers_after_qt)
  find_package(Qt5 REQUIRED COMPONENTS Core)
  get_property(libs GLOBAL PROPERTY VENTORA_LAYERED_LIBRARIES)
  foreach(lib IN LISTS libs)
    if(NOT TARGET ${lib})
      continue()
    endif()
    get_property(folders GLOBAL PROPERTY "VENTORA_FOLDERS_${lib}")
    set(text "#include <QObject>\n")
    set(count 0)
    foreach(folder IN LISTS folders)
      file(GLOB headers RELATIVE "${CMAKE_SOURCE_DIR}" CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.h")
      foreach(header IN LISTS headers)
        string(APPEND text "#include \"${header}\"\n")
        math(EXPR count "${count} + 1")
      endforeach()
    endforeach()
    if(count EQUAL 0)
      continue()
    endif()
    set(source "${CMAKE_BINARY_DIR}/headers-after-qt/${lib}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "${text}")
    add_library(${lib}_headers_after_qt OBJECT "${source}")
    target_include_directories(${lib}_headers_after_qt PRIVATE $<TARGET_PROPERTY:${lib},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${lib}_headers_after_qt PRIVATE $<TARGET_PROPERTY:${lib},COMPILE_DEFINITIONS>)
    target_link_libraries(${lib}_headers_after_qt PRIVATE ${lib} Qt5::Core ventora_options)
  endforeach()
endfunction()
