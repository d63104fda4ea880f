# What an installed game brings beside its program and its pictures (assets/Assets.cmake): the menu
# entry, the icon, the copyright file; and how CPack makes a Debian package of it: `cpack -G DEB` in
# a build folder.

install(FILES ${CMAKE_CURRENT_LIST_DIR}/idle-rpg.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${IDLE_ASSETS_DIR}/idle-rpg.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/idle-rpg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME idle-rpg)
set(CPACK_PACKAGE_VENDOR "idle-rpg developers")
set(CPACK_PACKAGE_CONTACT "idle-rpg maintainers <maintainers@users.noreply.c-seed-9dda08c4.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "挂机RPG：单机挂机角色扮演游戏")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "主角按攻击计时自动与一只又一只怪物战斗，
击杀获得金币和经验，掉落有品质、套装和副属性的装备；
一切增长的数值都是精确的任意精度整数。界面为简体中文。")
# Installed programs carry no symbols, and no directory is group-writable whatever the umask.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_NAME idle-rpg)
# The packaging's own revision of a version: back to 1 whenever the version changes.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from the program itself: dpkg-shlibdeps names the package, and the least
# version, of every library it links, so the list follows the code. What it cannot see is listed:
# the Chinese font the window asks for first (or the other one it knows), Qt's own Chinese texts for
# its dialogs, and Qt's Wayland plugin, without which a Wayland desktop shows the window through
# XWayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
