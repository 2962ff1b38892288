#!/usr/bin/env bash
# Essai du paquet Debian : le paquet est fait par cpack avec les exécutables de
# la construction donnée, puis dépaqueté dans un dossier temporaire (rien n'est
# installé sur la machine). Les programmes y tournent avec un HOME temporaire,
# l'entrée du menu et le type des simulations sont vérifiés par les outils du
# bureau, et lintian ne doit trouver aucune erreur.
#
# Usage : EssaiPaquet.sh DOSSIER_DE_CONSTRUCTION DOSSIER_DES_SOURCES
set -euo pipefail
build=$(cd "$1" && pwd)
sources=$(cd "$2" && pwd)

if ! command -v dpkg-deb >/dev/null 2>&1; then
  echo "IGNORÉ : dpkg-deb est absent, cette machine ne fait pas de paquets Debian."
  exit 77
fi

tmp=$(mktemp -d)
pid_fenetre=""
nettoyer() {
  if [[ -n $pid_fenetre ]]; then kill "$pid_fenetre" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap nettoyer EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }
etape() { echo "== $*"; }

# Environnement minimal : ni les réglages ni le bureau de la machine.
lancer() {
  env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" LANG=fr_FR.UTF-8 \
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 "$@"
}
mkdir -p "$tmp/home"
mkdir -m 700 "$tmp/run"

etape "Paquet fait par cpack"
(cd "$build" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/cpack") >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; echec "cpack n'a pas fait le paquet"; }
debs=("$tmp"/cpack/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || echec "un seul .deb attendu dans $tmp/cpack"
deb=${debs[0]}
echo "$(basename "$deb")"

etape "Champs de contrôle"
controle=$(dpkg-deb -f "$deb")
echo "$controle" | grep -E '^(Package|Version|Architecture|Depends|Recommends|Section):'
depends=$(dpkg-deb -f "$deb" Depends)
# Les bibliothèques viennent de dpkg-shlibdeps, le reste de la liste du paquet.
for p in libqt6core6 libqt6widgets6 libqt6printsupport6 libqt6multimedia6 libqt6network6 \
         fonts-liberation2 adwaita-icon-theme ca-certificates qt6-translations-l10n; do
  [[ $depends == *"$p"* ]] || echec "Depends ne nomme pas $p : $depends"
done
[[ $(dpkg-deb -f "$deb" Package) == varonel ]] || echec "nom du paquet"

etape "Contenu"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$tmp/contenu"
for f in /usr/bin/varonel /usr/bin/varonel-calcul \
         /usr/share/varonel/INDINSEE.TXT /usr/share/varonel/INDINSEE-SOURCES.md \
         /usr/share/varonel/bouton.wav /usr/share/varonel/aide/index.html /usr/share/varonel/aide/style.css \
         /usr/share/applications/varonel.desktop /usr/share/mime/packages/varonel.xml \
         /usr/share/icons/hicolor/scalable/apps/varonel.svg /usr/share/icons/hicolor/16x16/apps/varonel.png \
         /usr/share/icons/hicolor/48x48/apps/varonel.png /usr/share/icons/hicolor/256x256/apps/varonel.png \
         /usr/share/man/fr/man1/varonel-calcul.1.gz /usr/share/man/fr/man1/varonel.1.gz \
         /usr/share/man/man1/varonel-calcul.1.gz /usr/share/man/man1/varonel.1.gz \
         /usr/share/metainfo/org.example.varonel.metainfo.xml \
         /usr/share/doc/varonel/copyright /usr/share/doc/varonel/changelog.gz; do
  grep -qxF "$f" "$tmp/contenu" || echec "$f manque au paquet"
done
# Le module du son, dans le dossier privé du programme ; la fenêtre elle-même
# ne lie ni Qt Multimedia ni Qt Network (son module du réseau est embarqué).
grep -qE "^/usr/lib/([^/]+/)?varonel/modules/varonel-son\.so\$" "$tmp/contenu" || echec "le module du son manque au paquet"
# Rien d'autre que /usr ; aucune donnée de construction ni de test.
if grep -v '^/usr/' "$tmp/contenu" | grep -v '^/$' | grep -q .; then
  echec "fichiers hors de /usr : $(grep -v '^/usr/' "$tmp/contenu" | grep -v '^/$' | tr '\n' ' ')"
fi
if grep -qiE 'tests?_|fixtures|check-indices|\.a$' "$tmp/contenu"; then
  echec "le paquet emporte des fichiers de construction ou d'essai"
fi

etape "Dépaquetage dans un dossier temporaire"
racine=$tmp/racine
dpkg-deb -x "$deb" "$racine"
(cd "$racine" && find . -printf '%p %s %T@\n' | sort) >"$tmp/racine-avant"
[[ -x $racine/usr/bin/varonel && -x $racine/usr/bin/varonel-calcul ]] || echec "exécutables absents"
if readelf -d "$racine/usr/bin/varonel" | grep -E 'NEEDED.*Qt6Multimedia'; then
  echec "la fenêtre lie Qt Multimedia au lieu de son module"
fi
if readelf -d "$racine/usr/bin/varonel" | grep -E 'NEEDED.*Qt6Network'; then
  echec "la fenêtre lie Qt Network au lieu de son module embarqué"
fi
if grep -q 'varonel-reseau' "$tmp/contenu"; then
  echec "le module du réseau est installé à part au lieu d'être embarqué"
fi
for m in "$racine"/usr/lib/*/varonel/modules/*.so "$racine"/usr/lib/varonel/modules/*.so; do
  [[ -e $m ]] || continue
  if ldd "$m" | grep -q 'not found'; then echec "$(basename "$m") : bibliothèque introuvable"; fi
done

etape "varonel-calcul --tables : le fichier des indices livré"
reference=$build/bin/varonel-calcul
lancer "$racine/usr/bin/varonel-calcul" --tables >"$tmp/tables" 2>"$tmp/tables.err" ||
  { cat "$tmp/tables.err"; echec "varonel-calcul --tables a échoué depuis le paquet"; }
lancer "$reference" --indices "$sources/data/INDINSEE.TXT" --tables >"$tmp/tables-attendu"
[[ -s $tmp/tables ]] || echec "table des indices vide"
cmp -s "$tmp/tables" "$tmp/tables-attendu" || echec "la table lue n'est pas celle de /usr/share/varonel/INDINSEE.TXT"

etape "varonel-calcul --tables : la copie plus récente de l'utilisateur est en service"
donnees=$tmp/home/.local/share/VARONEL/VARONEL
mkdir -p "$donnees"
# Un trimestre de plus que le fichier livré, avant sa première ligne de données.
awk 'BEGIN{fait=0} !fait && !/^'"'"'/ {printf "42099\t\t\t15/01/2100\t\t199.99\r\n"; fait=1} {print}' \
  "$sources/data/INDINSEE.TXT" >"$donnees/INDINSEE.TXT"
lancer "$racine/usr/bin/varonel-calcul" --tables >"$tmp/tables-utilisateur"
lancer "$reference" --indices "$donnees/INDINSEE.TXT" --tables >"$tmp/tables-utilisateur-attendu"
cmp -s "$tmp/tables-utilisateur" "$tmp/tables-utilisateur-attendu" ||
  echec "la copie plus récente de l'utilisateur n'est pas lue"
cmp -s "$tmp/tables-utilisateur" "$tmp/tables" && echec "la table ne change pas avec la copie de l'utilisateur"
# Une copie plus ancienne que le fichier livré est laissée de côté.
cp "$sources/tests/fixtures/dossiers/INDICES-ESSAI.TXT" "$donnees/INDINSEE.TXT"
lancer "$racine/usr/bin/varonel-calcul" --tables >"$tmp/tables-ancienne"
cmp -s "$tmp/tables-ancienne" "$tmp/tables" || echec "une copie plus ancienne de l'utilisateur a été lue"
rm -rf "$tmp/home" && mkdir -p "$tmp/home"

etape "Dossiers d'exemple calculés depuis le paquet"
indices=$sources/tests/fixtures/dossiers/INDICES-ESSAI.TXT
n=0
for vrn in "$sources"/tests/fixtures/dossiers/*.vrn; do
  [[ -f ${vrn%.vrn}.json ]] || continue
  nom=$(basename "$vrn" .vrn)
  lancer "$racine/usr/bin/varonel-calcul" --json --indices "$indices" "$vrn" >"$tmp/$nom.json" ||
    echec "$nom : le calcul a échoué depuis le paquet"
  lancer "$reference" --json --indices "$indices" "$vrn" >"$tmp/$nom-attendu.json"
  cmp -s "$tmp/$nom.json" "$tmp/$nom-attendu.json" || echec "$nom : JSON différent de celui de la construction"
  grep -q '"solde"' "$tmp/$nom.json" || echec "$nom : pas de solde"
  lancer "$racine/usr/bin/varonel-calcul" --indices "$indices" "$vrn" >"$tmp/$nom.txt"
  lancer "$reference" --indices "$indices" "$vrn" >"$tmp/$nom-attendu.txt"
  cmp -s "$tmp/$nom.txt" "$tmp/$nom-attendu.txt" || echec "$nom : copie du solde différente"
  n=$((n + 1))
done
((n > 0)) || echec "aucun dossier d'exemple avec son .json"
echo "$n dossiers"
premier=$(ls "$sources"/tests/fixtures/dossiers/*.vrn | head -1)
lancer "$racine/usr/bin/varonel-calcul" --indices "$indices" --pdf "$tmp/rapport.pdf" "$premier" >/dev/null ||
  echec "--pdf a échoué depuis le paquet"
[[ $(head -c 5 "$tmp/rapport.pdf") == "%PDF-" ]] || echec "le rapport n'est pas un PDF"

etape "La fenêtre démarre installée et n'écrit pas l'association"
lancer QT_QPA_PLATFORM=offscreen "$racine/usr/bin/varonel" \
  >"$tmp/fenetre.log" 2>&1 &
pid_fenetre=$!
reglages=$tmp/home/.config/VARONEL/VARONEL.conf
# La fenêtre principale enregistre le type de bail qu'elle applique : sa
# création prouve que les indices livrés ont été lus.
for _ in $(seq 1 120); do
  [[ -f $reglages ]] && grep -q '^TYPE=' "$reglages" && break
  kill -0 "$pid_fenetre" 2>/dev/null || break
  sleep 0.5
done
if ! [[ -f $reglages ]] || ! grep -q '^TYPE=' "$reglages"; then
  cat "$tmp/fenetre.log"
  echec "la fenêtre principale n'a pas été créée depuis le paquet"
fi
sleep 1
kill "$pid_fenetre" 2>/dev/null || true
wait "$pid_fenetre" 2>/dev/null || true
pid_fenetre=""
[[ ! -e $tmp/home/.local/share/applications && ! -e $tmp/home/.local/share/mime ]] ||
  echec "installé, le programme a écrit une association dans le dossier de l'utilisateur"
(cd "$racine" && find . -printf '%p %s %T@\n' | sort) >"$tmp/racine-apres"
cmp -s "$tmp/racine-avant" "$tmp/racine-apres" || echec "le programme a écrit dans son dossier d'installation"

etape "Entrée du menu"
bureau=$racine/usr/share/applications/varonel.desktop
desktop-file-validate "$bureau" || echec "desktop-file-validate refuse l'entrée"
grep -qx 'Exec=varonel %f' "$bureau" || echec "ligne Exec"
grep -qx 'MimeType=application/x-varonel-simulation;' "$bureau" || echec "ligne MimeType"
grep -qx 'Icon=varonel' "$bureau" || echec "ligne Icon"

etape "Pages de manuel dans toute langue"
command -v man >/dev/null || echec "man est absent : la page de manuel ne peut être essayée"
for page in varonel varonel-calcul; do
  for langue in C en_US.UTF-8; do
    chemin=$(env -i PATH=/usr/bin:/bin LANG=$langue MANPATH="$racine/usr/share/man" man -w "$page" 2>/dev/null) ||
      echec "man $page ne trouve pas sa page avec LANG=$langue"
    [[ $chemin == "$racine/usr/share/man/man1/$page.1.gz" ]] || echec "man $page (LANG=$langue) : $chemin"
  done
  echo "man $page : ${chemin#"$racine"}"
done
env -i PATH=/usr/bin:/bin LANG=C MANPATH="$racine/usr/share/man" MANWIDTH=200 man varonel-calcul 2>/dev/null |
  grep -q -- '--mettre-a-jour-indices' || echec "la page de varonel-calcul ne décrit pas --mettre-a-jour-indices"

etape "Fiche AppStream"
command -v appstreamcli >/dev/null || echec "appstreamcli est absent (paquet Debian appstream)"
fiche=$racine/usr/share/metainfo/org.example.varonel.metainfo.xml
appstreamcli validate --no-net --strict "$fiche" || echec "appstreamcli refuse la fiche AppStream"
# La fiche nomme l'entrée du menu livrée et le type des simulations.
grep -qF '<launchable type="desktop-id">varonel.desktop</launchable>' "$fiche" || echec "fiche : entrée du menu"
[[ -f $racine/usr/share/applications/varonel.desktop ]] || echec "fiche : varonel.desktop absent"
grep -qF '<mediatype>application/x-varonel-simulation</mediatype>' "$fiche" || echec "fiche : type des simulations"
grep -qF "<release version=\"$(dpkg-deb -f "$deb" Version)\"" "$fiche" || echec "fiche : version du paquet"

etape "Type des simulations (xdg-mime, dossier de données temporaire)"
xdg=$tmp/xdg
mkdir -p "$xdg/mime/packages" "$xdg/applications" "$tmp/home-xdg" "$tmp/f"
cp "$racine/usr/share/mime/packages/varonel.xml" "$xdg/mime/packages/"
cp "$bureau" "$xdg/applications/"
update-mime-database "$xdg/mime"
update-desktop-database "$xdg/applications" >/dev/null
xdg_lancer() {
  env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_DATA_HOME="$tmp/home-xdg" XDG_DATA_DIRS="$xdg" "$@"
}
cp "$premier" "$tmp/f/Dossier.vrn"
cp "$premier" "$tmp/f/DOSSIER.VRN"
cp "$premier" "$tmp/f/dossier-sans-extension"
printf 'Bonjour\r\n' >"$tmp/f/autre.txt"
for f in Dossier.vrn DOSSIER.VRN dossier-sans-extension; do
  type=$(xdg_lancer xdg-mime query filetype "$tmp/f/$f")
  [[ $type == application/x-varonel-simulation ]] || echec "$f : type « $type »"
  echo "$f : $type"
done
type=$(xdg_lancer xdg-mime query filetype "$tmp/f/autre.txt")
[[ $type != application/x-varonel-simulation ]] || echec "un texte quelconque passe pour une simulation"
defaut=$(xdg_lancer xdg-mime query default application/x-varonel-simulation)
[[ $defaut == varonel.desktop ]] || echec "application par défaut « $defaut »"
echo "application par défaut : $defaut"

etape "lintian"
lintian --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 || true
cat "$tmp/lintian.log"
if grep -q '^E:' "$tmp/lintian.log"; then echec "lintian trouve des erreurs"; fi
# Un module privé, pas une bibliothèque partagée : ldconfig n'a rien à en faire.
if grep -q 'maintscript-calls-ldconfig' "$tmp/lintian.log"; then echec "lintian : appel de ldconfig pour les modules"; fi
if grep -q 'no-english-manual-page' "$tmp/lintian.log"; then echec "lintian : pas de page de manuel par défaut"; fi
if grep -qE 'appstream|metainfo' "$tmp/lintian.log"; then echec "lintian se plaint de la fiche AppStream"; fi
echo "Paquet essayé : $(basename "$deb")"
