# Checks every #include between the folders of SOURCE_DIR (src/) against the folder order: a
# folder includes only the folders before it in LAYERS. The money library lies below them all;
# files directly in src/ (main.cpp) belong to the shell. Run as
#   cmake -DSOURCE_DIR=<src> -P IncludeOrder.cmake
# It fails naming each file and include that breaks the order, and each folder that has no place.

set(LAYERS ui core i18n catalogue customers invoices content setup app)
set(BELOW_ALL money)
# Folders that hold no C++ of their own.
set(IGNORED_FOLDERS ui/qml)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR must name the src/ folder")
endif()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
list(SORT files)
set(problems)

function(folder_of path out)
  if(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "app" PARENT_SCOPE)
  endif()
endfunction()

foreach(file IN LISTS files)
  set(skip FALSE)
  foreach(ignored IN LISTS IGNORED_FOLDERS)
    if(file MATCHES "^${ignored}/")
      set(skip TRUE)
    endif()
  endforeach()
  if(skip)
    continue()
  endif()

  folder_of("${file}" own)
  list(FIND LAYERS "${own}" ownRank)
  if(ownRank EQUAL -1)
    list(APPEND problems "src/${file}: folder '${own}' has no place in the folder order")
    continue()
  endif()
  get_filename_component(ownDir "${file}" DIRECTORY)

  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" included "${line}")
    set(target "")
    if(included MATCHES "^([^/]+)/")
      set(target "${CMAKE_MATCH_1}")
      list(FIND BELOW_ALL "${target}" below)
      if(NOT below EQUAL -1)
        continue()
      endif()
      if(NOT IS_DIRECTORY "${SOURCE_DIR}/${target}")
        continue() # a library's own folder (qcoro/, QtQml/)
      endif()
    elseif(line MATCHES "\"")
      # A name without a folder is the including file's neighbour; one found only in another
      # folder is an include across folders that does not say so.
      if(EXISTS "${SOURCE_DIR}/${ownDir}/${included}" OR (ownDir STREQUAL "" AND EXISTS "${SOURCE_DIR}/${included}"))
        continue()
      endif()
      file(GLOB_RECURSE elsewhere RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*/${included}")
      if(NOT elsewhere)
        continue() # generated (moc)
      endif()
      list(GET elsewhere 0 found)
      list(APPEND problems
           "src/${file} includes \"${included}\" without its folder (src/${found}): name the folder")
      continue()
    else()
      continue()
    endif()

    if(target STREQUAL own)
      continue()
    endif()
    list(FIND LAYERS "${target}" targetRank)
    if(targetRank EQUAL -1)
      list(APPEND problems
           "src/${file} includes \"${included}\": folder '${target}' has no place in the folder order")
    elseif(NOT targetRank LESS ownRank)
      list(APPEND problems "src/${file} includes \"${included}\": ${own}/ lies below ${target}/")
    endif()
  endforeach()
endforeach()

if(problems)
  string(REPLACE ";" " < " order "${BELOW_ALL};${LAYERS}")
  list(LENGTH problems count)
  string(REPLACE ";" "\n  " listed "${problems}")
  message(FATAL_ERROR "The folder order ${order} is broken ${count} time(s):\n  ${listed}")
endif()
list(LENGTH files checked)
message(STATUS "Folder order kept by ${checked} files")
