# Run by CPack on the staged install before the .deb is made: compresses the
# manual pages and adds the changelog, as Debian's policy has them.
find_program(GZIP gzip REQUIRED)
file(GLOB_RECURSE staged_pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/man1/*.1")
foreach(page IN LISTS staged_pages)
  execute_process(COMMAND ${GZIP} -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB staged_docs LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/doc/vesk")
foreach(docs IN LISTS staged_docs)
  file(COPY_FILE ${CPACK_VESK_CHANGELOG} ${docs}/changelog)
  execute_process(COMMAND ${GZIP} -9nf ${docs}/changelog COMMAND_ERROR_IS_FATAL ANY)
endforeach()
