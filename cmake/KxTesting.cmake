# Test programs are GoogleTest executables, one per test source, each run by
# CTest as one test (under Wine when cross-compiling). They share one Wine
# prefix inside the build tree, which a setup fixture prepares first.

set(KX_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources (Debian: package googletest)")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${KX_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

set(KX_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix")
# The tests see build-tree paths as Windows paths: Wine maps / to drive Z:.
if(CMAKE_CROSSCOMPILING)
  set(KX_TEST_PATH_PREFIX "Z:")
else()
  set(KX_TEST_PATH_PREFIX "")
endif()
set(KX_TEST_BUILD_DIR "${KX_TEST_PATH_PREFIX}${CMAKE_BINARY_DIR}")

# The fixture also holds one Wine session open for the whole run: see
# tests/support/session/KxWineSession.cpp.
if(CMAKE_CROSSCOMPILING)
  add_test(NAME wineprefix
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-session.sh start $<TARGET_FILE:kxwinesession>)
  set_tests_properties(wineprefix PROPERTIES
    ENVIRONMENT "WINEPREFIX=${KX_WINEPREFIX}"
    FIXTURES_SETUP wineprefix)
  add_test(NAME wineprefix_end
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-session.sh stop $<TARGET_FILE:kxwinesession>)
  set_tests_properties(wineprefix_end PROPERTIES
    ENVIRONMENT "WINEPREFIX=${KX_WINEPREFIX}"
    FIXTURES_CLEANUP wineprefix)
endif()

# kx_add_gtest(<name> SOURCES <files...> LIBS <targets...> [USER_PROFILE] [DEPENDS <targets...>])
#   USER_PROFILE: the test changes the user's registry or profile folders; such
#   tests never run at the same time as one another.
function(kx_add_gtest name)
  cmake_parse_arguments(T "USER_PROFILE" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} kxtestsupport GTest::gmock GTest::gtest_main)
  add_dependencies(${name} kxwinesession ${T_DEPENDS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "WINEPREFIX=${KX_WINEPREFIX};KX_BUILD_DIR=${KX_TEST_BUILD_DIR}"
    TIMEOUT 600)
  if(CMAKE_CROSSCOMPILING)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wineprefix)
  endif()
  if(T_USER_PROFILE)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK user_profile)
  endif()
endfunction()

# kx_add_gtest_folder(<prefix> LIBS <targets...> [USER_PROFILE] [DEPENDS ...]):
# every *Test.cpp of the current folder becomes the test <prefix>_<file name>.
function(kx_add_gtest_folder prefix)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  foreach(source ${sources})
    get_filename_component(stem ${source} NAME_WE)
    kx_add_gtest(${prefix}_${stem} SOURCES ${source} ${ARGN})
  endforeach()
endfunction()
