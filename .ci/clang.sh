#!/usr/bin/env bash
# The same suite built with clang, warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset clang
