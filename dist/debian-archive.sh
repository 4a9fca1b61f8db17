#!/usr/bin/env bash
# Prints the Debian archive that this machine's apt uses, one sources.list line for each suite
# and component (bookworm, its updates and security), for the roots that mmdebstrap makes.
set -euo pipefail

lines=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' \
  'Origin: Debian' | sort -u | sed 's/^/deb /')
if [ -z "$lines" ]; then
  echo "apt knows of no Debian archive on this machine" >&2
  exit 1
fi
echo "$lines"
