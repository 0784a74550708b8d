#!/usr/bin/env bash
# Serves build/web/ (scripts/web.sh builds it; VESK_WEB_DIR names another
# folder) on 127.0.0.1 as a static host should, each file precompressed as the
# browser accepts (scripts/web_server.py).
#   bash scripts/web_serve.sh                  serve until Ctrl-C, on port 8000
#                                              (or VESK_WEB_PORT)
#   bash scripts/web_serve.sh COMMAND [ARGS...]
# The second form serves on a free port only while COMMAND runs, with
# VESK_WEB_URL naming the page and NODE_PATH finding puppeteer-core (installed
# from npm into build/web-node/, with no browser of its own).
set -euo pipefail
cd "$(dirname "$0")/.."
served=${VESK_WEB_DIR:-build/web}
if [ $# -eq 0 ]; then
  port=${VESK_WEB_PORT:-8000}
  echo "web: serving $served on http://127.0.0.1:$port/ (Ctrl-C ends)"
  exec python3 scripts/web_server.py "$served" "$port"
fi
node_dir=build/web-node
if ! cmp -s tests/web/package-lock.json "$node_dir/package-lock.json"; then
  mkdir -p "$node_dir"
  cp tests/web/package.json tests/web/package-lock.json "$node_dir/"
  (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 scripts/web_server.py "$served" "$port" &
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
