#!/usr/bin/env bash
# The window check through the GPU renderer (TB_RENDERER=gpu): under Xvfb that is Mesa's GL on
# the CPU, so the accelerated path is at least run where no GPU is.
export TB_RENDERER=gpu
exec bash "$(dirname "$0")/window_check.sh" "$@"
