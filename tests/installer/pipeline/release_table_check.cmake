# cmake -DTABLE=<file> -DOUTPUT=<file> -P release_table_check.cmake: runs the
# release table check of the build on one table, as a configuration would.
include(${CMAKE_CURRENT_LIST_DIR}/../../../installer/pipeline/release_table.cmake)
zelvor_release_table(${TABLE} ${OUTPUT})
