#!/usr/bin/env bash
# Installs every Debian package the whole tree needs. Idempotent: when all packages are
# present it only asks dpkg and returns at once. Needs root (or sudo) only when something is missing.
set -euo pipefail

PACKAGES=(
  # tool chain
  build-essential cmake ninja-build ccache pkg-config git
  # tests and benchmarks (jq reads the benchmarks' JSON in bench/run-all.sh)
  googletest libgtest-dev libgmock-dev libbenchmark-dev jq
  # references of the benchmarks: Boost.Geometry (header-only), glmark2's scenes for the GL
  # benchmarks, CGAL (header-only over GMP and MPFR; bench/delaunay_insertion_reference), Clipper's
  # polygon clipping beside the mesh drawable's (bench/mesh_tiles_clipped), GEOS's rectangle clipping
  # (bench/map_clusterer), marisa-trie beside the geocoding name indexes (bench/geocoding_block)
  libboost-dev glmark2-x11 libcgal-dev libpolyclipping-dev libgeos-dev libmarisa-dev
  # the Boost Graph Library's Dijkstra beside the route search (bench/street_graph_routes)
  libboost-graph-dev
  # GSL's Gaussian filter beside the profile series' smoothing (bench/profile_series)
  libgsl-dev
  # Eigen's conjugate gradients beside the terrain's (bench/terrain_solver)
  libeigen3-dev
  # zstd beside the terrain file's height encodings (bench/terrain_file)
  libzstd-dev
  # vips dzsave's JPEG pyramid beside the device export's tile pyramid (bench/tile_pyramid_export)
  libvips-tools
  # pngquant's 256-colour quantisation beside the raster set's palette (bench/raster_palette)
  pngquant
  xvfb xauth mesa-utils locales mariadb-server gpsbabel
  # a window manager for the program tests that need one (full screen and back with frames)
  openbox
  # ".lzma" files of the LZMA decoder's tests
  xz-utils
  # the print tests read their PDF pages, texts and page counts back
  poppler-utils
  # the fuzz targets' libFuzzer build (-DVENTORA_FUZZ=ON)
  clang libclang-rt-dev
  # the layout check of the sources (scripts/check-format.sh, CTest's format tests)
  clang-format
  # Qt 5 and friends
  qtbase5-dev qtbase5-dev-tools libqt5opengl5-dev qtscript5-dev libqwt-qt5-dev
  # TIFF through Qt's image plugins: the route planner's numbered flag pictures
  qt5-image-formats-plugins
  # OpenGL
  libgl1-mesa-dev libglu1-mesa-dev freeglut3-dev libglew-dev libx11-dev libxtst-dev
  # libraries standing in for the designed dependencies
  libace-dev libcrypto++-dev libsqlite3-dev libmagick++-dev
  libjpeg-dev libpng-dev libtiff-dev libgeotiff-dev libftgl-dev libfreetype-dev libfontconfig-dev
  libminizip-dev libgeographiclib-dev zlib1g-dev libexpat1-dev liblzma-dev
  libmariadb-dev libopenjp2-7-dev libxlsxwriter-dev
  # EXIF data of the photos (the library; the tests read written files back with the program)
  libexiv2-dev exiv2
  # the machine's serial ports for the GPS settings (UARTs that exist, USB and modem ports)
  libserialport-dev
  # the update dialog's tests make the certificate of their loopback HTTPS server
  openssl
  fonts-dejavu-core
  # the compact font of the ribbon and the side panel (DejaVu Sans Condensed)
  fonts-dejavu-extra
  # the program's pictures: the build copies its icons from the Oxygen theme
  # (OrbelGUI/resources/theme-icons.txt)
  oxygen-icon-theme
  # Qt's own dialogs and buttons in the program's language (qtbase_de.qm and the others)
  qttranslations5-l10n
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -ne 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The number-format tests run under a German locale; generate it once.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf8$'; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
  fi
fi
