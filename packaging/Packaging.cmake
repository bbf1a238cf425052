# The desktop entry, the icon and a Debian package (cpack -G DEB). The game and its
# content are installed by src/app.
include(GNUInstallDirs)
set(TV_PACKAGING "${PROJECT_SOURCE_DIR}/packaging")
install(FILES "${TV_PACKAGING}/tumbleverse.desktop" DESTINATION share/applications)
install(FILES "${TV_PACKAGING}/tumbleverse.svg" DESTINATION share/icons/hicolor/scalable/apps)

# Debian wants its changelog and manual page compressed, reproducibly; both are made
# again when they change.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TV_PACKAGING}/changelog" "${TV_PACKAGING}/tumbleverse.6")
set(TV_CHANGELOG_GZ "${PROJECT_BINARY_DIR}/packaging/changelog.gz")
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/packaging")
execute_process(COMMAND gzip -9 -n -c "${TV_PACKAGING}/changelog" OUTPUT_FILE "${TV_CHANGELOG_GZ}")
install(FILES "${TV_PACKAGING}/copyright" "${TV_CHANGELOG_GZ}" DESTINATION share/doc/tumbleverse)
set(TV_MANPAGE_GZ "${PROJECT_BINARY_DIR}/packaging/tumbleverse.6.gz")
execute_process(COMMAND gzip -9 -n -c "${TV_PACKAGING}/tumbleverse.6" OUTPUT_FILE "${TV_MANPAGE_GZ}")
install(FILES "${TV_MANPAGE_GZ}" DESTINATION share/man/man6)

set(CPACK_PACKAGE_NAME tumbleverse)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Tumbleverse developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trick platformer where nearly everything is a trap")
set(CPACK_PACKAGE_DESCRIPTION
    "A single-player 2D platformer in seven chapters: walk, jump and act through\nlevels where nearly everything is a trap. Every distinct death is\nphotographed and shown back as a gallery at the end. Chinese and English;\nkeyboard, mouse and game controllers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tumbleverse developers <tumbleverse@developers.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
