# `cpack --preset release` makes a Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nadrix)
set(CPACK_PACKAGE_CONTACT "Nadrix developers <${NADRIX_SUPPORT_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION "Nadrix becomes the default handler for links and files, runs your rules and
scripts on each one, and opens it in the right application or browser
profile, or shows a chooser at the pointer.")
set(CPACK_STRIP_FILES ON)
# The desktop entries must name the final place of the programs, not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
# The libraries are found from the programs; the rest is what the package list names for running.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian-packages.txt rows REGEX "^run ")
string(REGEX REPLACE "(^|;)run +| +" ";" packages "${rows}")
list(REMOVE_ITEM packages "")
list(JOIN packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/third-party-notices.txt DESTINATION share/doc/nadrix)
include(CPack)
