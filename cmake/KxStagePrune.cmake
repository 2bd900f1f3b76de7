# cmake -DDIR=<folder> -DKEEP=<name>|<name>... -P KxStagePrune.cmake
# Removes every entry of DIR whose name is not in KEEP.
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" keep "${KEEP}")
file(GLOB entries LIST_DIRECTORIES true "${DIR}/*")
foreach(entry ${entries})
  get_filename_component(name "${entry}" NAME)
  if(NOT name IN_LIST keep)
    file(REMOVE_RECURSE "${entry}")
  endif()
endforeach()
