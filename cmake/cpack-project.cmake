# Read by cpack before it makes a package. Every date in a package is the time of the last
# commit (or SOURCE_DATE_EPOCH when the caller gives one), so that two builds of one commit
# give the same bytes: CPack's generators take their member times from SOURCE_DATE_EPOCH.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_KRALLO_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR epoch STREQUAL "")
    # A tree without its history: the release date of this version, at noon.
    execute_process(COMMAND date -u -d "${CPACK_KRALLO_RELEASE_DATE} 12:00" +%s
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
