#!/usr/bin/env bash
# Runs a test of what a screen reader reads in a session of its own: a session bus, the AT-SPI
# bus and registry, and openbox, on the X server of DISPLAY (xvfb-run gives one).
# Usage: atspi.sh COMMAND... (run inside xvfb-run; it starts dbus-run-session itself)
set -euo pipefail
if [ -z "${ATSPI_SESSION:-}" ]; then
    exec env ATSPI_SESSION=1 dbus-run-session -- "$0" "$@"
fi
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
/usr/libexec/at-spi2-registryd >/dev/null 2>&1 &
openbox >/dev/null 2>&1 &
sleep 1
"$@"
