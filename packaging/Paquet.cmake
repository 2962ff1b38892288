# Installation et paquet Debian (CPack DEB).
#
# Installé sous /usr : les exécutables dans bin, les fichiers livrés dans
# share/varonel, que le programme trouve en « ../share/varonel » depuis son
# exécutable ; l'entrée du menu, le type des simulations, l'icône, les pages
# de manuel et la documentation aux places qu'attend Debian.
include(GNUInstallDirs)

set(VARONEL_PAQUET_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(VARONEL_PAQUET_GENERE ${CMAKE_BINARY_DIR}/paquet)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS varonel varonel-calcul RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Le module du son, que la fenêtre charge au premier son depuis ce dossier
# (VARONEL_DOSSIER_MODULES, relatif au programme : voir src/ui).
install(TARGETS varonel-son LIBRARY DESTINATION ${VARONEL_DOSSIER_MODULES})

set(VARONEL_PARTAGE ${CMAKE_INSTALL_DATADIR}/varonel)
install(FILES ${VARONEL_DOSSIER_DONNEES}/INDINSEE.TXT ${VARONEL_DOSSIER_DONNEES}/INDINSEE-SOURCES.md
              ${VARONEL_DOSSIER_DONNEES}/INDSERIES.TXT ${VARONEL_DOSSIER_DONNEES}/INDSERIES-SOURCES.md
              ${VARONEL_DOSSIER_DONNEES}/bouton.wav
        DESTINATION ${VARONEL_PARTAGE})
install(DIRECTORY ${VARONEL_DOSSIER_DONNEES}/aide DESTINATION ${VARONEL_PARTAGE})

install(FILES ${VARONEL_PAQUET_SOURCE}/varonel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VARONEL_PAQUET_SOURCE}/varonel.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${VARONEL_PAQUET_SOURCE}/icones/varonel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(taille 16 22 24 32 48 64 128 256)
  install(FILES ${VARONEL_PAQUET_SOURCE}/icones/varonel-${taille}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps RENAME varonel.png)
endforeach()

# Pages de manuel et journal des versions compressés comme le veut Debian
# (gzip -9n : sans nom ni date, le paquet reste reproductible).
configure_file(${VARONEL_PAQUET_SOURCE}/changelog.in ${VARONEL_PAQUET_GENERE}/changelog @ONLY)
set(VARONEL_PAQUET_COMPRESSES)
foreach(f man/varonel.1 man/varonel-calcul.1 changelog)
  get_filename_component(nom ${f} NAME)
  if(f STREQUAL "changelog")
    set(source ${VARONEL_PAQUET_GENERE}/changelog)
  else()
    set(source ${VARONEL_PAQUET_SOURCE}/${f})
  endif()
  add_custom_command(OUTPUT ${VARONEL_PAQUET_GENERE}/gz/${nom}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VARONEL_PAQUET_GENERE}/gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${VARONEL_PAQUET_GENERE}/gz/${nom}
    COMMAND gzip -9nf ${VARONEL_PAQUET_GENERE}/gz/${nom}
    DEPENDS ${source} VERBATIM)
  list(APPEND VARONEL_PAQUET_COMPRESSES ${VARONEL_PAQUET_GENERE}/gz/${nom}.gz)
endforeach()
add_custom_target(varonel_paquet_fichiers ALL DEPENDS ${VARONEL_PAQUET_COMPRESSES})
# Le programme ne parle que français : ses pages de manuel vont dans la
# section française, que man choisit quand la langue est le français, et
# aussi dans la section par défaut, pour que « man varonel » réponde quelle
# que soit la langue de l'utilisateur.
foreach(section man1 fr/man1)
  install(FILES ${VARONEL_PAQUET_GENERE}/gz/varonel.1.gz ${VARONEL_PAQUET_GENERE}/gz/varonel-calcul.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/${section})
endforeach()

# La fiche AppStream, que les logithèques lisent pour présenter le programme.
configure_file(${VARONEL_PAQUET_SOURCE}/varonel.metainfo.xml.in
               ${VARONEL_PAQUET_GENERE}/org.example.varonel.metainfo.xml @ONLY)
install(FILES ${VARONEL_PAQUET_GENERE}/org.example.varonel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VARONEL_PAQUET_SOURCE}/copyright ${VARONEL_PAQUET_GENERE}/gz/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/varonel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varonel)
set(CPACK_PACKAGE_VENDOR "Varonel")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Équipe Varonel <varonel@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "loyers révisés et solde de tous comptes des baux")
# Lignes de moins de 80 caractères, comme le veut Debian.
set(CPACK_PACKAGE_DESCRIPTION
    "Varonel calcule, pour un bail d'habitation ou commercial, l'échéancier
mois par mois du loyer maximal révisé avec les indices publiés (ICC,
moyenne de l'ICC sur quatre trimestres, IRL), compare les loyers réglés
et établit le solde de tous comptes en tenant compte des prescriptions.
Il imprime le solde et l'échéancier, les copie et enregistre chaque
dossier dans un fichier .vrn.

Le paquet contient aussi varonel-calcul, qui calcule des dossiers en
ligne de commande (texte, JSON ou rapport PDF).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Ce que les bibliothèques ne disent pas : la police des rapports (l'Arial
# remplacée par Liberation Sans), les icônes du thème, les certificats des
# téléchargements et la traduction française des boîtes de Qt. Conseillés :
# l'ouverture de l'aide et des adresses, Wayland, les bases du bureau.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation2, adwaita-icon-theme, hicolor-icon-theme, ca-certificates, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland, qt6-qpa-plugins, shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-calculator | kcalc | galculator | qalculate-gtk")
include(CPack)

if(VARONEL_TESTS)
  # Le paquet est fait des exécutables de cette construction (cpack), puis
  # dépaqueté dans un dossier temporaire, sans rien changer à la machine.
  add_test(NAME paquet_debian
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/paquet/EssaiPaquet.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  set_tests_properties(paquet_debian PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900
                       ENVIRONMENT "LANG=fr_FR.UTF-8;ASAN_OPTIONS=detect_leaks=0")
endif()
