# Staging: folders of the build tree that hold KxUtility.exe together with the
# product files it expects beside it, the way an installation lays them out.
# The top-level CMakeLists.txt makes <build>/stage, the utility as it is
# installed, which the run command and the end-to-end tests start; the
# end-to-end tests add their variants.
#
# kx_stage(<name> TARGETS <targets...>)
#   <build>/<name>/ receives the file of each target, copied at build time
#   whenever a target is rebuilt. The custom target kx_<name> (with '-' made
#   '_') does the copy and is part of ALL. Files that no longer belong to the
#   stage are removed, so a variant without a file never keeps an old copy.
function(kx_stage name)
  cmake_parse_arguments(S "" "" "TARGETS" ${ARGN})
  set(dir ${CMAKE_BINARY_DIR}/${name})
  string(REPLACE "-" "_" target "kx_${name}")
  set(copies)
  set(names)
  foreach(t ${S_TARGETS})
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${t}> ${dir}/)
    list(APPEND names $<TARGET_FILE_NAME:${t}>)
  endforeach()
  string(JOIN "|" keep ${names})
  add_custom_target(${target} ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    ${copies}
    COMMAND ${CMAKE_COMMAND} -DDIR=${dir} -DKEEP=${keep} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/KxStagePrune.cmake
    COMMENT "Staging ${name}"
    VERBATIM)
  add_dependencies(${target} ${S_TARGETS})
endfunction()
