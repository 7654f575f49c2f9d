# Sourced by the scripts: install_packages NAME... installs, with apt, the Debian packages of
# the list that are not installed yet. Installing needs root: run as root, through sudo otherwise.
# A user who has neither gets one line that names what is missing and the command to run as root,
# and the calling script stops there, before a build that would fail for want of them.
install_packages() {
  local missing=() p sudo_cmd=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    # sudo without a password, or one the user can type at a terminal; never a prompt that
    # nobody can answer.
    if command -v sudo >/dev/null 2>&1 &&
      { sudo -n true 2>/dev/null || { [ -t 0 ] && sudo -v; }; }; then
      sudo_cmd="sudo"
    else
      echo "Missing Debian packages: ${missing[*]}. Installing them needs root: run" \
        "'sudo apt-get install -y ${missing[*]}' (or, as root, 'apt-get install -y ${missing[*]}')" \
        "and then this script again." >&2
      exit 1
    fi
  fi
  $sudo_cmd apt-get update
  # Through env: sudo drops the variables of the caller.
  $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}
