# Run by cpack after it made the packages: the tarball and the zip are written again with their
# members sorted by name, owned by root, with plain modes and the time of SOURCE_DATE_EPOCH, since
# CPack's archive generators add them in the order the file system lists them. The .deb is left
# as it is: its generator sorts the members itself.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.(tar\\.gz|zip)$")
    continue()
  endif()
  set(work "${package}.sorted")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}")
  file(ARCHIVE_EXTRACT INPUT "${package}" DESTINATION "${work}")
  execute_process(COMMAND chmod -R u=rwX,go=rX . WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND find . -exec touch -h -d "@${epoch}" {} +
    WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${package}")
  if(package MATCHES "\\.zip$")
    # -X: no owners or extra times; -D: no folder entries. The names come sorted on standard input.
    execute_process(COMMAND sh -c "find . -type f | sed 's|^\\./||' | LC_ALL=C sort | TZ=UTC zip -X -D -q -9 -@ \"$1\"" sh "${package}"
      WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
  else()
    execute_process(COMMAND sh -c "LC_ALL=C tar --sort=name --owner=0 --group=0 --numeric-owner --format=gnu --mtime=@$2 -cf - $(ls -A | LC_ALL=C sort) | gzip -9 -n > \"$1\"" sh "${package}" "${epoch}"
      WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE "${work}")
endforeach()
