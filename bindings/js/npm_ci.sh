#!/usr/bin/env bash
# Installs the browser test's packages (puppeteer-core, axe-core, pinned by
# package-lock.json) into DIR/node_modules, outside the source tree:
#
#   npm_ci.sh DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$1
mkdir -p "$dir"
cp "$here/package.json" "$here/package-lock.json" "$dir/"
cd "$dir"
npm ci --no-audit --no-fund --loglevel=error
