#!/usr/bin/env bash
# Installe, quand ils manquent, les paquets Debian dont le programme et ses tests ont besoin.
set -euo pipefail

paquets=(cmake g++ make qt6-base-dev qt6-multimedia-dev qt6-translations-l10n libsodium-dev libfontconfig-dev
         libbenchmark-dev poppler-utils fonts-liberation2 adwaita-icon-theme libgl1-mesa-dev
         xvfb xauth imagemagick xdotool pkg-config ccache minisign
         dpkg-dev file lintian desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl ca-certificates
         appstream)
if [[ ${VARONEL_PAQUETS_EN_PLUS:-} != "" ]]; then
  read -r -a en_plus <<<"$VARONEL_PAQUETS_EN_PLUS"
  paquets+=("${en_plus[@]}")
fi

manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
done
if ((${#manquants[@]})); then
  echo "Installation des paquets manquants : ${manquants[*]}"
  sudo_=""
  if [[ $(id -u) -ne 0 ]]; then sudo_="sudo"; fi
  $sudo_ apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi
