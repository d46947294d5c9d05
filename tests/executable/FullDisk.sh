#!/bin/bash
# Runs a command as on a full disk: it may not grow any file, and it hears
# of it as a write error (not as a signal). Its output goes through a pipe,
# which the limit leaves alone.
set -o pipefail
(trap '' XFSZ; ulimit -f 0; exec "$@") 2>&1 | cat
