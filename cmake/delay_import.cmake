# zelvor_delay_import(<target> <dll> <def>): <target> and what links it load
# <dll> at the first call of one of the functions that the .def file (beside
# the calling CMakeLists.txt) lists, not when the program starts. A DLL that
# is not one of Windows' Known DLLs is then loaded only after the program has
# limited the DLL search to System32.
function(zelvor_delay_import target dll def)
  get_filename_component(stem ${dll} NAME_WE)
  if(MINGW)
    # dlltool names the library's symbols after the output path as given: a
    # bare file name keeps the build folder out of the programs.
    set(name lib${target}_${stem}_delayed.a)
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}
      COMMAND ${CMAKE_DLLTOOL} --input-def ${CMAKE_CURRENT_SOURCE_DIR}/${def} --dllname ${dll} --output-delaylib ${name}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DEPENDS ${def})
    add_custom_target(${target}_${stem}_delayed DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_dependencies(${target} ${target}_${stem}_delayed)
    target_link_libraries(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/${name} delayimp)
  else()
    target_link_libraries(${target} PUBLIC ${stem} delayimp)
    target_link_options(${target} INTERFACE /DELAYLOAD:${dll})
  endif()
endfunction()
