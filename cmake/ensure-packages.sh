# Sourced by play.sh and tests/run.sh: installs those of the Debian packages in "$@" that are
# missing, with sudo when not run as root. Shows apt's progress a line at a time (downloads,
# unpacking, set-up), so a long install is never silent; fails with a message when it cannot
# install.
ensure_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  # sudo clears the environment, so the front end is passed through env.
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Cannot install ${missing[*]}: this needs root, and sudo is not available." >&2
      echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
      return 1
    fi
    apt=(sudo "${apt[@]}")
  fi
  # A pipe would hide apt's exit status without pipefail; keep it whatever the caller set.
  local status=0
  "${apt[@]}" update -o Dpkg::Use-Pty=0 | grep --line-buffered -E '^(Get|Hit|Err|W:|E:)' || true
  "${apt[@]}" install -y --no-install-recommends -o Dpkg::Use-Pty=0 "${missing[@]}" \
    | grep --line-buffered -E '^(Get:|Unpacking|Setting up|E:|W:)' || true
  for package in "${missing[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || status=1
  done
  if [ $status -ne 0 ]; then
    echo "Installing ${missing[*]} failed; see apt's messages above." >&2
  fi
  return $status
}

# Installs what the source package in "$1"/debian needs to build, when anything is missing: all
# of its Build-Depends unless DEB_BUILD_PROFILES or DEB_BUILD_OPTIONS says nocheck.
ensure_build_dependencies() {
  local profiles=${DEB_BUILD_PROFILES:-}
  case " ${DEB_BUILD_OPTIONS:-} " in *" nocheck "*) profiles="${profiles:+$profiles,}nocheck" ;; esac
  local missing
  missing=$(cd "$1" && dpkg-checkbuilddeps ${profiles:+-P "$profiles"} 2>&1 |
    sed -n 's/.*Unmet build dependencies: //p' | sed -E 's/ \([^)]*\)//g; s/ \| [^ ]*//g')
  [ -z "$missing" ] && return 0
  # shellcheck disable=SC2086
  ensure_packages $missing
}
