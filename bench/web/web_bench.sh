#!/usr/bin/env bash
# The page's figures (transfer size, first frame, idle CPU) in headless Chromium,
# against the served build/web/ (scripts/web.sh builds it; VESK_WEB_DIR names
# another folder).
set -euo pipefail
cd "$(dirname "$0")/../.."
exec bash scripts/web_serve.sh node bench/web/web_bench.js "${VESK_WEB_DIR:-build/web}"
