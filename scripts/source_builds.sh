# Shared by scripts/web.sh and scripts/windows.sh, which build libraries from
# Debian's source packages for another target: sourced, with $deps (the folder
# of the private apt state and the objects) and $jobs set.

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
