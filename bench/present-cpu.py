#!/usr/bin/env python3
"""How much of a processor core the real game takes on a machine without a GPU, for each way
of showing its frames: the game runs on a private virtual X server (Xvfb, where OpenGL is
Mesa's llvmpipe), once per way in turn, several rounds, and the medians are printed.

For each run: the processor time of the game's process (user + system, all its threads, from
/proc/PID/stat) per second of wall time, on the still title and in stage 1 with the fire key
held; the X server's own share in the same stage windows beside it. The game is driven with
the X test extension (libXtst through ctypes) and followed through the pictures it opens
(inotify), so no recording or hashing adds to what is measured.

    bench/present-cpu.py BUILD [--data DIR] [--runs N] [--ways a,b,...] [--shots DIR]
                         [--baseline PROGRAM] [--perf DIR]

Ways: accelerated (SDL's renderer, OpenGL on llvmpipe), sdl-software (SDL's software
renderer as SDL sets it up, its window surface handed to OpenGL), sdl-software-shm (the same
drawing into X shared memory), chosen (the game's own choice: the window surface). All play
in a window at 1x (full screen 2 needs a window manager, which a bare Xvfb lacks; the cost of
its stretch is kestran-bench's figure stretch_vs_sdl).
`--perf DIR` profiles instead of measuring: one run of each way, `perf record -g` over its
first stage window, and the report by library and by function into DIR/WAY.txt.
`--baseline PROGRAM` adds the way "baseline": another build of the game (say, before a change).
The game data come from DIR (default BUILD/kestran), copied afresh for every run.
A measuring tool, not a test: figures depend on the machine and on what else runs on it.
"""
import argparse
import ctypes
import ctypes.util
import os
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

WAYS = {
    "accelerated": {"KESTRAN_RENDERER": "accelerated"},
    "sdl-software": {"KESTRAN_RENDERER": "accelerated", "SDL_RENDER_DRIVER": "software"},
    "sdl-software-shm": {"KESTRAN_RENDERER": "accelerated", "SDL_RENDER_DRIVER": "software",
                         "SDL_FRAMEBUFFER_ACCELERATION": "0"},
    "chosen": {},
}
TICKS = os.sysconf("SC_CLK_TCK")
STAGE_WINDOWS = 2       # stage stretches measured per run (the ship is lost after ~9 s of fire)
STAGE_SETTLE = 1.5      # seconds after the stage starts before measuring
STAGE_SECONDS = 6.0
TITLE_SETTLE = 1.0
TITLE_SECONDS = 5.0
TITLE_SHOTS = {}  # way: the screen's rows on the still title, first run


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


class Keys:
    """Key presses through XTEST, to whatever window has the focus."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open display {display}")

    def send(self, name, down):
        code = self.x11.XKeysymToKeycode(self.dpy, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1 if down else 0, 0)
        self.x11.XFlush(self.dpy)

    def press(self, *names):
        for n in names:
            self.send(n, True)
        time.sleep(0.05)
        for n in reversed(names):
            self.send(n, False)


class Opens:
    """Names of the files opened in one folder, through inotify."""

    IN_OPEN = 0x20

    def __init__(self, folder):
        self.libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK)
        if self.libc.inotify_add_watch(self.fd, folder.encode(), self.IN_OPEN) < 0:
            raise RuntimeError(f"cannot watch {folder}")

    def wait_for(self, name, timeout, meanwhile=None):
        """True once `name` is opened; calls meanwhile() about every 2 s while waiting."""
        end = time.monotonic() + timeout
        last = time.monotonic()
        while time.monotonic() < end:
            ready, _, _ = select.select([self.fd], [], [], 0.2)
            if ready:
                data = os.read(self.fd, 65536)
                pos = 0
                while pos < len(data):
                    _, _, _, length = struct.unpack_from("iIII", data, pos)
                    opened = data[pos + 16:pos + 16 + length].split(b"\0", 1)[0].decode()
                    pos += 16 + length
                    if opened == name:
                        return True
            if meanwhile and time.monotonic() - last >= 2.0:
                meanwhile()
                last = time.monotonic()
        return False

    def close(self):
        os.close(self.fd)


def start_xvfb(work):
    fbdir = os.path.join(work, "fb")
    os.makedirs(fbdir, exist_ok=True)
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-fbdir", fbdir,
                             "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read)
    return xvfb, ":" + number.decode().strip(), os.path.join(fbdir, "Xvfb_screen0")


def screenshot(screen_file, out):
    """The X screen as a PNG (the server keeps it as an xwd image in the -fbdir file); returns
    its rows for comparing."""
    import zlib
    data = open(screen_file, "rb").read()
    header = struct.unpack(">25I", data[:100])
    size, width, height, line, colours = header[0], header[4], header[5], header[12], header[19]
    start = size + colours * 12
    rows = []
    for y in range(height):
        row = data[start + y * line:start + y * line + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
        rows.append(b"\0" + bytes(rgb))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))
    return rows


def share(pid, seconds, profile=None):
    """The process's processor time per wall second over the next `seconds` (with `profile`,
    a file name, under `perf record -g` meanwhile)."""
    c0, t0 = cpu_seconds(pid), time.monotonic()
    if profile:
        subprocess.run(["perf", "record", "-q", "-g", "-F", "1999", "-o", profile, "-p", str(pid), "--",
                        "sleep", str(seconds)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    else:
        time.sleep(seconds)
    return (cpu_seconds(pid) - c0) / (time.monotonic() - t0)


def measure(way, program, data, keys, xvfb_pid, screen_file, work, shots, profile=None):
    """One run of the game: (title share, stage share, X server's share in the stage)."""
    folder = os.path.join(work, "game")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(data, folder, ignore=shutil.ignore_patterns("save", "KESTRAN_640_480", "Launcher"))
    os.makedirs(os.path.join(folder, "save"))
    shutil.copy2(program, os.path.join(folder, "KESTRAN_640_480"))
    opens = Opens(os.path.join(folder, "pict"))
    # A runtime folder of its own: the game's one-copy lock must not meet another game on this machine.
    runtime = os.path.join(work, "run")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env = dict(os.environ, DISPLAY=keys.display, SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=runtime)
    for k in ("KESTRAN_RENDERER", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"):
        env.pop(k, None)
    env.update(WAYS.get(way, {}))
    game = subprocess.Popen([os.path.join(folder, "KESTRAN_640_480")], cwd=folder, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not opens.wait_for("title.png", 90):
            raise RuntimeError("the title never came")
        time.sleep(TITLE_SETTLE)
        title = share(game.pid, TITLE_SECONDS)
        if shots:
            TITLE_SHOTS[way] = screenshot(screen_file, os.path.join(shots, f"{way}-title.png"))
        keys.press("F1")  # message skip: the story runs through by itself but for its choices
        time.sleep(0.3)
        keys.press("Return")
        stage, server = [], []
        for window in range(STAGE_WINDOWS):
            if not opens.wait_for("acture_shou.png", 120, meanwhile=lambda: keys.press("Return")):
                raise RuntimeError("the stage never came")
            if window == 0:
                keys.send("z", True)
            time.sleep(STAGE_SETTLE)
            s0 = cpu_seconds(xvfb_pid)
            t0 = time.monotonic()
            stage.append(share(game.pid, STAGE_SECONDS, profile if window == 0 else None))
            server.append((cpu_seconds(xvfb_pid) - s0) / (time.monotonic() - t0))
            if shots and window == 0:
                screenshot(screen_file, os.path.join(shots, f"{way}-stage.png"))
        keys.send("z", False)
        return title, statistics.mean(stage), statistics.mean(server)
    finally:
        game.send_signal(signal.SIGTERM)
        try:
            game.wait(5)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
        opens.close()


def main():
    # Stopped from outside, the game and the X server still go.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build")
    parser.add_argument("--data", help="game folder with the data (default BUILD/kestran)")
    parser.add_argument("--baseline", help="another build's game program, measured as the way 'baseline'")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--ways", default="accelerated,sdl-software,sdl-software-shm,chosen")
    parser.add_argument("--shots", help="folder for a screenshot of each way's first run")
    parser.add_argument("--perf", help="folder for a profile of each way's stage (no figures then)")
    args = parser.parse_args()
    ways = args.ways.split(",")
    programs = {}
    for w in ways:
        if w == "baseline" and args.baseline:
            programs[w] = args.baseline
        elif w in WAYS:
            programs[w] = os.path.join(args.build, "kestran", "KESTRAN_640_480")
        else:
            sys.exit(f"unknown way {w}")
    data = args.data or os.path.join(args.build, "kestran")
    if shutil.which("Xvfb") is None:
        sys.exit("no Xvfb")
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix="kestran-present-cpu-")
    xvfb, display, screen_file = start_xvfb(work)
    try:
        keys = Keys(display)
        keys.display = display
        if args.perf:
            os.makedirs(args.perf, exist_ok=True)
            for w in ways:
                data_file = os.path.join(work, "perf.data")
                measure(w, programs[w], data, keys, xvfb.pid, screen_file, work, None, data_file)
                with open(os.path.join(args.perf, f"{w}.txt"), "w") as out:
                    for sort in ("dso", "dso,sym"):
                        subprocess.run(["perf", "report", "-i", data_file, "--no-children", "--sort", sort,
                                        "--stdio", "-g", "none", "--percent-limit", "0.5"], stdout=out,
                                       stderr=subprocess.DEVNULL)
                print(f"{w}: {os.path.join(args.perf, w + '.txt')}", flush=True)
            return
        results = {w: [] for w in ways}
        for run in range(args.runs):
            for w in ways:  # the ways take turns, so a busy spell of the machine hits them all
                r = measure(w, programs[w], data, keys, xvfb.pid, screen_file, work, args.shots if run == 0 else None)
                results[w].append(r)
                print(f"run {run + 1} {w:>22}: title {r[0] * 100:5.2f} %  stage {r[1] * 100:5.2f} %"
                      f"  (X server {r[2] * 100:5.2f} %)", flush=True)
        for w in ways:
            # Each way's still title against the first way's.
            ref = ways[0]
            if w != ref and ref in TITLE_SHOTS and w in TITLE_SHOTS:
                differ = sum(a != b for ra, rb in zip(TITLE_SHOTS[ref], TITLE_SHOTS[w]) for a, b in zip(ra, rb))
                print(f"title screenshot of {w} against {ref}: "
                      + ("identical" if differ == 0 else f"{differ} bytes differ"))
        print("\nmedians over", args.runs, "runs, % of one core (game process; X server beside it)")
        base = statistics.median(r[1] for r in results[ways[0]])
        for w in ways:
            title = statistics.median(r[0] for r in results[w])
            stage = statistics.median(r[1] for r in results[w])
            server = statistics.median(r[2] for r in results[w])
            print(f"{w:>22}: title {title * 100:5.2f}  stage {stage * 100:5.2f}  X server {server * 100:5.2f}"
                  f"  stage vs {ways[0]} {stage / base:5.3f}")
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
