# cmake -P assemble_package.cmake with DIST, VERSION, INSTALLER, LAUNCHER,
# EXTRACT_XISO, ICON, BUILD_SCRIPT, LICENSE, LICENSES, PAYLOAD, OBJCOPY, STRIP,
# PYTHON and, to sign, CERTIFICATE, KEY, OSSLSIGNCODE and TIMESTAMP_URL (may be
# empty): lays out both package flavours under DIST and zips each one.
#
# The programs go in stripped, each linked (.gnu_debuglink) to its debug file;
# the debug files go into one symbols zip beside the package zips, so that a
# player's crash report can still be read. With a certificate and key each
# stripped program is signed and its signature checked before it is packed.
# The zips hold no dates or owners and list their entries in a fixed order.
# objcopy and strip write the time into the PE header of what they write, unless told a fixed one.
set(ENV{SOURCE_DATE_EPOCH} 0)
set(stage ${DIST}/.programs)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/symbols)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${status}):\n${output}")
  endif()
endfunction()

# The signature is checked against the certificate file (the signing
# certificate and the chain above it) and the roots the system trusts.
if(CERTIFICATE)
  file(READ ${CERTIFICATE} trusted)
  if(EXISTS /etc/ssl/certs/ca-certificates.crt)
    file(READ /etc/ssl/certs/ca-certificates.crt system_roots)
    string(APPEND trusted "\n${system_roots}")
  endif()
  file(WRITE ${stage}/trusted.pem "${trusted}")
  set(timestamp)
  if(TIMESTAMP_URL)
    set(timestamp -ts ${TIMESTAMP_URL})
  endif()
endif()

foreach(program ${INSTALLER} ${LAUNCHER} ${EXTRACT_XISO})
  get_filename_component(name ${program} NAME)
  get_filename_component(base ${program} NAME_WLE)
  set(debug ${stage}/symbols/${base}.debug)
  run(${OBJCOPY} --only-keep-debug ${program} ${debug})
  run(${STRIP} --strip-all -o ${stage}/${name} ${program})
  run(${OBJCOPY} --add-gnu-debuglink=${debug} ${stage}/${name})
  if(CERTIFICATE)
    run(${OSSLSIGNCODE} sign -certs ${CERTIFICATE} -key ${KEY} -h sha256 -n "Zelvor ${VERSION}" ${timestamp}
        -in ${stage}/${name} -out ${stage}/${name}.signed)
    run(${OSSLSIGNCODE} verify -CAfile ${stage}/trusted.pem -in ${stage}/${name}.signed)
    file(RENAME ${stage}/${name}.signed ${stage}/${name})
    message(STATUS "Signed and checked: ${name}")
  endif()
endforeach()
if(NOT CERTIFICATE)
  message(WARNING "The package is unsigned: configure with ZELVOR_SIGNING_CERTIFICATE and "
                  "ZELVOR_SIGNING_KEY to sign its programs.")
endif()
get_filename_component(installer ${INSTALLER} NAME)
get_filename_component(launcher ${LAUNCHER} NAME)
get_filename_component(extract_xiso ${EXTRACT_XISO} NAME)

set(symbols_zip ${DIST}/Zelvor-${VERSION}-symbols.zip)
file(GLOB debug_files RELATIVE ${stage}/symbols ${stage}/symbols/*.debug)
run(${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/write_zip.py ${symbols_zip} ${stage}/symbols ${debug_files})
message(STATUS "Debug files: ${symbols_zip}")

foreach(flavour online offline)
  set(root ${DIST}/${flavour})
  set(zip ${DIST}/Zelvor-${VERSION}-${flavour}.zip)
  file(REMOVE_RECURSE ${root})
  file(REMOVE ${zip})
  file(COPY ${stage}/${installer} ${ICON} DESTINATION ${root})
  file(COPY ${BUILD_SCRIPT} DESTINATION ${root}/builder)
  file(COPY ${stage}/${extract_xiso} DESTINATION ${root}/builder/tools)
  file(COPY ${stage}/${launcher} DESTINATION ${root}/builder/launcher)
  file(COPY ${LICENSES} DESTINATION ${root}/builder/licenses)
  configure_file(${LICENSE} ${root}/builder/licenses/LICENSE.txt COPYONLY)
  get_filename_component(icon ${ICON} NAME)
  set(entries ${installer} ${icon} builder)
  if(flavour STREQUAL "offline")
    file(COPY ${PAYLOAD} DESTINATION ${root}/payload)
    list(APPEND entries payload)
  endif()
  run(${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/write_zip.py ${zip} ${root} ${entries})
  message(STATUS "Package: ${root} and ${zip}")
endforeach()
file(REMOVE_RECURSE ${stage})
