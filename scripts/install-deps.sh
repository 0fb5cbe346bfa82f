#!/usr/bin/env bash
# Installs every Debian package that building, testing and screenshots need.
# Quiet and quick when everything is already present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-templates
  qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-shapes
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  qml6-module-qttest
  qt6-translations-l10n
  libsqlite3-dev sqlite3
  fonts-hosny-amiri fonts-material-design-icons-iconfont
  libbenchmark-dev
  xvfb xauth libgl1-mesa-dri imagemagick
  desktop-file-utils appstream librsvg2-bin dpkg-dev fakeroot file x11-utils
  clang-format
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done

command -v npm >/dev/null || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The outlined Material icons (Debian packages only the filled set): one pinned npm
# package, checked by npm against the registry's integrity hash, kept in a cache
# outside the checkout. The build embeds the font from there.
icons_pkg="@material-design-icons/font@0.14.15"
font_dir="${XDG_CACHE_HOME:-$HOME/.cache}/tessarin/fonts"
font="$font_dir/material-icons-outlined.woff2"
if [ ! -s "$font" ]; then
  echo "Fetching $icons_pkg"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && npm pack --silent "$icons_pkg" >/dev/null)
  tar -xzf "$work"/*.tgz -C "$work" package/material-icons-outlined.woff2 package/LICENSE
  mkdir -p "$font_dir"
  cp "$work/package/LICENSE" "$font_dir/material-icons-outlined.LICENSE"
  mv "$work/package/material-icons-outlined.woff2" "$font.part"
  mv "$font.part" "$font"
fi
