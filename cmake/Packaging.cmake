# The Debian package, made by CPack from the install rules (scripts/package builds it):
# safar_<version>_<arch>.deb, installing under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME safar)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Safar developers")
set(CPACK_PACKAGE_CONTACT "Safar developers <safar@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "car-driving game: drive passengers across the city and the country")
# One text (CPack puts the summary line above it and indents it).
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Safar is a single-player car-driving game: ten career missions with toll booths, rail\n"
       "crossings and fuel stops, a free ride on a chosen map, and a garage of 18 cars to buy and\n"
       "upgrade. Advertising and the games service are emulated inside the program, so it runs\n"
       "offline, with no account and no server.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links, as dpkg-shlibdeps finds them; then what it opens at run time and
# the shared-library scan cannot see: OpenGL (SDL loads it) and the UI's font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# A package build installs only what the install rules name (the program is built first by
# scripts/package), not every test and benchmark of the tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
