#!/usr/bin/python3
"""Starts Orca as /usr/bin/orca does, with its arguments, but beside any other Orca of the same
user: /usr/bin/orca refuses to start while a process named "orca" of its user runs (pgrep -x
orca), so two tests on one machine, each with its own X server and buses, would stop each
other. This one goes by "orca" on the accessibility bus, as Orca does, and by another name
among the processes, so it neither sees nor stops the others. Its debug file (--debug-file) is
written line by line, so that a test can read what it speaks as it speaks it."""

import builtins
import ctypes
import sys

ORCA = "/usr/bin/orca"


def own_name(name):
    sys.argv[0] = name
    ctypes.cdll.LoadLibrary("libc.so.6").prctl(15, b"orca-of-a-test", 0, 0, 0)
    return True


launcher = {"__name__": "orca_launcher", "__file__": ORCA}
exec(compile(open(ORCA).read(), ORCA, "exec"), launcher)
launcher["setProcessName"] = own_name
launcher["otherOrcas"] = lambda: []
launcher["open"] = lambda name, mode="r": builtins.open(name, mode, buffering=1)
sys.exit(launcher["main"]())
