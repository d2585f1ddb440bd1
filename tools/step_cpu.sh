#!/bin/sh
# A compiler launcher that notes each step's processor time (user and system)
# with its command line in $QUENBY_STEP_CPU_LOG, for tools/build_steps.py
# --cpu: unlike the wall times of .ninja_log, processor time hardly moves
# with the machine's load. Configure a tree with
#   -DCMAKE_CXX_COMPILER_LAUNCHER=$PWD/tools/step_cpu.sh
# and build it with QUENBY_STEP_CPU_LOG set.
exec /usr/bin/time -a -o "${QUENBY_STEP_CPU_LOG:?}" -f "%U %S %C" "$@"
