#!/usr/bin/env bash
# Runs a command against the served page: installs puppeteer-core (npm, no browser
# of its own) into build/web-node/, serves build/web/ (scripts/web.sh builds it)
# on a free local port, runs the command with VESK_WEB_URL naming the page and
# NODE_PATH finding puppeteer-core, then stops the server.
#   bash scripts/web_serve.sh COMMAND [ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
node_dir=build/web-node
if ! cmp -s tests/web/package-lock.json "$node_dir/package-lock.json"; then
  mkdir -p "$node_dir"
  cp tests/web/package.json tests/web/package-lock.json "$node_dir/"
  (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory build/web "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server"' EXIT
python3 - "$port" <<'PY'
import sys, time, urllib.request
for _ in range(100):
    try:
        urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/index.html")
        break
    except OSError:
        time.sleep(0.1)
PY
VESK_WEB_URL="http://127.0.0.1:$port/" NODE_PATH="$PWD/$node_dir/node_modules" "$@"
