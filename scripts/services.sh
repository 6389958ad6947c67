# Starts the real services the tests use, each private to this run, and stops them on exit.
# Sourced by scripts/test (and usable by hand: `source scripts/services.sh; qor_start_services`).
# Exports what the tests read:
#   QOR_TEST_DISPLAY   an Xvfb display (NumLock and window tests under X)
#   QOR_PDF_DIR        where this run's PDF queue (its default printer, QOR_PDF_QUEUE) writes
#   QOR_CAPTURE_DIR    where the CUPS "Capture" queue copies each job as it was sent
#   SANE_CONFIG_DIR    a SANE configuration with only the pnm and test backends
#   PULSE_SERVER, QOR_PULSE_MONITOR   a PulseAudio server with a null sink, and its monitor

QOR_SERVICES_DIR=${QOR_SERVICES_DIR:-$(mktemp -d /tmp/qortest-services.XXXXXX)}
QOR_SERVICE_PIDS=()

qor_stop_services() {
    if [ -n "${QOR_PDF_QUEUE:-}" ]; then
        lpadmin -x "$QOR_PDF_QUEUE" 2>/dev/null || true
        rm -f "/etc/cups/cups-pdf-${QOR_PDF_QUEUE#PDF_}.conf"
    fi
    for pid in "${QOR_SERVICE_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${QOR_SERVICE_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    QOR_SERVICE_PIDS=()
}

qor_wait_for() { # tries command...
    local tries=$1; shift
    for ((i = 0; i < tries; i++)); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}

qor_start_xvfb() {
    local n
    for n in 99 98 97 96 95; do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break; done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$QOR_SERVICES_DIR/xvfb.log" 2>&1 &
    QOR_SERVICE_PIDS+=($!)
    export QOR_TEST_DISPLAY=":$n"
    qor_wait_for 50 xdpyinfo -display "$QOR_TEST_DISPLAY" || { echo "Xvfb did not start" >&2; return 1; }
}

# Runs side by side share one cupsd and the cups-pdf configuration, so each run gets a PDF
# queue of its own (cups-pdf:/<id> reads cups-pdf-<id>.conf) writing into its own folder
# QOR_PDF_DIR, made this run's default printer through PRINTER and LPDEST (CUPS and Qt honour
# them before the server's default). Its jobs can be counted exactly:
# lpstat -W completed -o $QOR_PDF_QUEUE.
qor_own_pdf_queue() {
    [ -f /etc/cups/cups-pdf.conf ] || return 0
    QOR_PDF_QUEUE="PDF_${QOR_SERVICES_DIR##*.}"
    sed -E "s|^#?Out .*|Out $QOR_PDF_DIR|; s|^#?AnonDirName .*|AnonDirName $QOR_PDF_DIR|" \
        /etc/cups/cups-pdf.conf >"/etc/cups/cups-pdf-${QOR_SERVICES_DIR##*.}.conf"
    lpadmin -p "$QOR_PDF_QUEUE" -E -v "cups-pdf:/${QOR_SERVICES_DIR##*.}" \
        -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
    export QOR_PDF_QUEUE PRINTER="$QOR_PDF_QUEUE" LPDEST="$QOR_PDF_QUEUE"
}

qor_start_cups() {
    export QOR_PDF_DIR="$QOR_SERVICES_DIR/pdf" QOR_CAPTURE_DIR="$QOR_SERVICES_DIR/capture"
    mkdir -p "$QOR_PDF_DIR" "$QOR_CAPTURE_DIR"
    chmod 0777 "$QOR_CAPTURE_DIR" "$QOR_PDF_DIR"
    # A backend that copies each job file as it was sent into the folder of its device URI.
    install -m 0700 -o root /dev/stdin /usr/lib/cups/backend/qorcapture <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct qorcapture "Unknown" "qortest capture"'; exit 0; fi
dir=${DEVICE_URI#qorcapture:}
n=$(date +%s%N)
if [ -n "$6" ]; then cp "$6" "$dir/job-$1-$n.out"; else cat > "$dir/job-$1-$n.out"; fi
chmod 0644 "$dir/job-$1-$n.out"
exit 0
BACKEND
    # CUPS is one per machine: when another run's cupsd already serves working queues, use
    # their folders rather than re-pointing the queues under that run's feet.
    if lpstat -r 2>/dev/null | grep -q 'is running'; then
        local capture pdf
        capture=$(lpstat -v Capture 2>/dev/null | sed -n 's/.*qorcapture://p')
        pdf=$(sed -n 's/^Out //p' /etc/cups/cups-pdf.conf 2>/dev/null)
        if [ -n "$capture" ] && [ -d "$capture" ] && [ -n "$pdf" ] && [ -d "$pdf" ] && lpstat -v PDF >/dev/null 2>&1; then
            export QOR_CAPTURE_DIR="$capture"
            qor_own_pdf_queue
            return 0
        fi
    fi
    if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
        /usr/sbin/cupsd -f >"$QOR_SERVICES_DIR/cupsd.log" 2>&1 &
        QOR_SERVICE_PIDS+=($!)
        qor_wait_for 100 sh -c "lpstat -r | grep -q 'is running'" || { echo "cupsd did not start" >&2; return 1; }
    fi
    # cups-pdf writes into the folder named in its configuration; point it at ours.
    [ -f /etc/cups/cups-pdf.conf ] &&
        sed -i -E "s|^#?Out .*|Out $QOR_PDF_DIR|; s|^#?AnonDirName .*|AnonDirName $QOR_PDF_DIR|" /etc/cups/cups-pdf.conf
    qor_own_pdf_queue
    lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
    lpadmin -p Capture -E -v "qorcapture:$QOR_CAPTURE_DIR" -m raw 2>/dev/null
    lpadmin -d PDF && lpoptions -d PDF >/dev/null
}

qor_start_pulse() {
    export XDG_RUNTIME_DIR="$QOR_SERVICES_DIR/xdg"
    mkdir -p -m700 "$XDG_RUNTIME_DIR" "$QOR_SERVICES_DIR/home"
    HOME="$QOR_SERVICES_DIR/home" pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n \
        --load="module-null-sink sink_name=nullsink sink_properties=device.description=NullSink rate=44100" \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/pulse-native" \
        --log-target=stderr >"$QOR_SERVICES_DIR/pulse.log" 2>&1 &
    QOR_SERVICE_PIDS+=($!)
    export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse-native" QOR_PULSE_MONITOR=nullsink.monitor
    qor_wait_for 100 pactl info || { echo "pulseaudio did not start" >&2; return 1; }
}

qor_start_sane() {
    export SANE_CONFIG_DIR="$QOR_SERVICES_DIR/sane"
    mkdir -p "$SANE_CONFIG_DIR"
    printf 'pnm\ntest\n' >"$SANE_CONFIG_DIR/dll.conf"
    printf 'geometry_max 400.0\ngeometry_quant 0.0\n' >"$SANE_CONFIG_DIR/test.conf"
}

qor_start_services() {
    trap qor_stop_services EXIT
    qor_start_xvfb && qor_start_cups && qor_start_pulse && qor_start_sane
}
