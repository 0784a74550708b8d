# Run by CPack on the staged install before the .deb is made: compresses the
# manual pages and adds the changelog, as Debian's policy has them.
find_program(GZIP gzip REQUIRED)
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share)
file(GLOB staged_pages ${staged}/man/man1/*.1)
foreach(page IN LISTS staged_pages)
  execute_process(COMMAND ${GZIP} -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(COPY_FILE ${CPACK_VESK_CHANGELOG} ${staged}/doc/vesk/changelog)
execute_process(COMMAND ${GZIP} -9nf ${staged}/doc/vesk/changelog COMMAND_ERROR_IS_FATAL ANY)
