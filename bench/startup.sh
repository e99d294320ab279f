#!/usr/bin/env bash
# Start-up time and resident memory of the real binary, measured from outside.
#
#   bench/startup.sh [BINARY] [RUNS]     (default ./build-test/kobbin-plane, 5 runs)
#
# Window runs (under Xvfb unless a display is already there): the time from the process start to
# its "first frame drawn" line (--verbose), the resident memory two seconds in, without the
# pages of the GL driver's libraries, and the time from SIGTERM to the process exit.
# Headless runs: the resident memory of a Woods flight two seconds in.
# Each figure is the median of the runs; the first frame also as the best run, the steadier
# figure on a busy machine. Scene: KP_STARTUP_SCENE (default: the build list's
# first, the splash, on a fresh profile as at a first launch: the cold start); the report names
# it and the target of its first frame (300 ms). Needs python3; installs nothing (scripts/install-deps.sh brings xvfb).
set -euo pipefail

bin=${1:-./build-test/kobbin-plane}
runs=${2:-5}
scene=${KP_STARTUP_SCENE:-}
[ -x "$bin" ] || { echo "startup.sh: no binary at $bin (build first)" >&2; exit 2; }

if [ -z "${DISPLAY:-}" ] && [ -z "${_KP_STARTUP_INNER:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "startup.sh: xvfb-run missing (scripts/install-deps.sh)" >&2; exit 2; }
  _KP_STARTUP_INNER=1 exec xvfb-run -a -s '-screen 0 540x960x24' "$0" "$@"
fi

build_list="$(cd "$(dirname "$0")/.." && pwd)/content/build.json"
exec python3 - "$bin" "$runs" "$scene" "$build_list" <<'PY'
import json, os, re, signal, statistics, subprocess, sys, tempfile, time

binary, runs, scene, build_list = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
TARGET_MS = 300  # the first frame of the first scene, from the process start
# Libraries of the GL stack: their code is mapped from disk and shared with every GL program.
GL = re.compile(r"(_dri\.so|gallium|libLLVM|libGL|libEGL|libglapi|libdrm)")

def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")

def gl_kb(pid):
    total, current = 0, None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split()
            if re.match(r"^[0-9a-f]+-[0-9a-f]+$", head[0]):
                current = head[5] if len(head) > 5 else ""
            elif head[0] == "Rss:" and current and GL.search(os.path.basename(current)):
                total += int(head[1])
    return total

def window_run(profile):
    args = [binary, "--verbose", "--profile", profile]
    if scene:
        args += ["--scene", scene]
    env = dict(os.environ, SDL_VIDEODRIVER="x11")
    start = time.monotonic()
    p = subprocess.Popen(args, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True,
                         env=env)
    first = None
    for line in p.stderr:
        m = re.search(r"first frame drawn at monotonic ([0-9.]+)", line)
        if m:
            first = float(m.group(1)) - start
            break
    if first is None:
        p.wait()
        raise RuntimeError("the window never logged its first frame")
    time.sleep(2.0)
    rss, gl = rss_kb(p.pid), gl_kb(p.pid)
    t = time.monotonic()
    p.send_signal(signal.SIGTERM)
    p.stderr.read()
    p.wait()
    return first * 1000, rss / 1024, gl / 1024, (time.monotonic() - t) * 1000

def headless_run():
    args = [binary, "--headless", "--scene", scene or "Woods", "--frames", "1000000"]
    p = subprocess.Popen(args, stderr=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    time.sleep(2.0)
    rss = rss_kb(p.pid)
    p.send_signal(signal.SIGTERM)
    p.wait()
    return rss / 1024

with tempfile.TemporaryDirectory() as tmp:
    w = [window_run(os.path.join(tmp, f"p{i}.db")) for i in range(runs)]
h = [headless_run() for _ in range(runs)]
med = lambda xs: statistics.median(xs)
first, rss, gl, quit_ms = (med([r[i] for r in w]) for i in range(4))
best = min(r[0] for r in w)
try:
    with open(build_list) as f:
        shown = scene or json.load(f)["scenes"][0]
except (OSError, ValueError, KeyError, IndexError):
    shown = scene or "the first of the build list"
verdict = "within" if first <= TARGET_MS else "OVER"
print(f"scene:    {shown} (first frame {verdict} the {TARGET_MS} ms target)")
print(f"window:   first frame {first:6.1f} ms (best {best:6.1f})   resident {rss:6.1f} MB  "
      f"(GL driver {gl:5.1f} MB, without it {rss - gl:6.1f} MB)   SIGTERM to exit {quit_ms:5.1f} ms")
print(f"headless: resident {med(h):6.1f} MB")
PY
