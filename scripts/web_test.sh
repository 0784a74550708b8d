#!/usr/bin/env bash
# The page's tests in headless Chromium, with node's test runner, against the
# served build/web/ (scripts/web.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
exec bash scripts/web_serve.sh node --test tests/web/
