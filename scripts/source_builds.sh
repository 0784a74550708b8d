# Shared by scripts/web.sh and scripts/windows.sh, which build libraries from
# Debian's source packages for another target: sourced, with $root and $jobs
# set; choose_cache sets $deps (the folder of the private apt state and the objects).

# Installs those of the Debian packages named that are not installed yet.
install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# apt-get with a private deb-src list made from the system's sources.
private_apt() {
  apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$deps/apt/sources" \
    -o Dir::State::Lists="$deps/apt/lists" -o Dir::Cache="$deps/apt/cache" "$@"
}

# Compiles the listed sources (relative to $1) into objects under $2 in parallel.
compile_all() {
  local from=$1 objects=$2 compiler=$3
  shift 3
  mkdir -p "$objects"
  (cd "$from" && xargs -P "$jobs" -I{} sh -c \
    'o="$0/$(echo "{}" | tr / _).o"; [ -f "$o" ] || '"$compiler"' "$@" -c "{}" -o "$o"' "$objects" "$@")
}

# The source versions Debian has for this system, as its packages name them.
source_version() { dpkg-query -W -f='${source:Version}' "$1"; }

# Sets $deps and $prefix: the built libraries live outside the clone, in
# BASE/KEY (BASE is $2, or /var/cache/vesk/NAME), so later runs and other
# clones on this machine reuse them; in build/NAME where that cannot be written.
choose_cache() {
  local name=$1 base=${2:-/var/cache/vesk/$1} key=$3
  mkdir -p "$base" 2>/dev/null && [ -w "$base" ] || base=$root/build/$name
  deps=$base/$key
  prefix=$deps/prefix
  mkdir -p "$deps" "$root/build"
  # The presets of CMakePresets.json find the libraries through this link.
  ln -sfn "$prefix" "$root/build/$name-prefix"
}

# Runs the configure command "$@" of build folder $1, with --fresh where that
# folder was configured against another cache folder: CMake keeps pkg-config's
# answers and would go on linking the old folder's libraries.
configure_for_cache() {
  local stamp=$1/deps-prefix fresh=()
  shift
  [ "$(cat "$stamp" 2>/dev/null)" = "$prefix" ] || fresh=(--fresh)
  "$@" "${fresh[@]}"
  echo "$prefix" >"$stamp"
}
