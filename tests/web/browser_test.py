#!/usr/bin/python3
"""Plays the web build in headless Chromium set up as a phone, through the DevTools protocol.

    browser_test.py SITE_DIR [--screenshots DIR] [--chromium PATH]

It serves SITE_DIR on 127.0.0.1, opens the page at 412 x 915 CSS pixels with touch and a pixel
ratio of 2.625, and checks: the cover starts the game on a tap, the menu comes, a tap is answered
within two frames, four fingers held on the four joysticks move four characters, the frame rate
stays at 50 or more, and a changed setting survives a reload. The page's state hook
(Module.state()) says where things are and what they do; the screenshots are for people.
"""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time

import websocket

PHONE = {"width": 412, "height": 915, "deviceScaleFactor": 2.625, "mobile": True}
MIN_FPS = 50
# Of the frame's 16.7 ms at 60 a second, the game's own part (events, tick, drawing calls) may
# take this much; the rest belongs to the browser.
MAX_FRAME_MS = 12.0

# A page that only clears a WebGL canvas of the same size every frame: how many frames a second
# this browser manages at all. Headless Chromium without a GPU composites WebGL in software,
# which on a busy machine cannot reach 60 even for an empty canvas.
CALIBRATION_PAGE = b"""<!doctype html><html><body style="margin:0;overflow:hidden">
<canvas id="c" style="position:fixed;left:0;top:0;width:100%;height:100%"></canvas>
<script>
const c = document.getElementById('c');
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext('webgl', {antialias: false});
let frames = 0;
window.Module = {state: () => ({frames: frames, objects: []})};
(function frame() {
  frames++; gl.clearColor(frames % 2, 0.2, 0.3, 1); gl.clear(gl.COLOR_BUFFER_BIT);
  requestAnimationFrame(frame);
})();
</script></body></html>"""


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


class DevTools:
    """One page's DevTools session over the browser's websocket."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.session = None
        self.console = []

    def call(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        self.ws.send(json.dumps(message))
        while True:
            try:
                reply = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                raise Failed(f"{method}: no answer from Chromium within a minute")
            if reply.get("method") == "Runtime.consoleAPICalled":
                args = reply["params"]["args"]
                self.console.append(" ".join(str(a.get("value", "")) for a in args))
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failed(f"{method}: {reply['error']}")
                return reply.get("result", {})

    def open_tab(self):
        """A new tab set up as the phone, which later calls talk to."""
        self.session = None
        self.target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget",
                                 {"targetId": self.target, "flatten": True})["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Emulation.setDeviceMetricsOverride", PHONE)
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def js(self, expression):
        try:
            result = self.call("Runtime.evaluate", {"expression": expression,
                                                    "returnByValue": True, "awaitPromise": True})
        except Failed as e:
            if "navigated or closed" in str(e) or "context" in str(e):
                return None  # a page that is loading again has nothing to say yet
            raise
        if "exceptionDetails" in result:
            raise Failed(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def state(self):
        return self.js("window.Module && Module.state ? Module.state() : null")

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", {
            "type": kind,
            "touchPoints": [{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4}
                            for i, (x, y) in points]})

    def tap(self, x, y):
        self.touch("touchStart", [(0, (x, y))])
        self.touch("touchEnd", [])

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))


def find(state, name):
    for o in (state or {}).get("objects", []):
        if o["name"] == name:
            return o
    return None


def wait_for(what, probe, timeout):
    end = time.time() + timeout
    while time.time() < end:
        value = probe()
        if value:
            return value
        time.sleep(0.05)
    raise Failed(f"timed out after {timeout} s waiting for {what}")


def tap_object(page, name, timeout=10):
    o = wait_for(f"{name} on screen", lambda: find(page.state(), name), timeout)
    page.tap(o["x"], o["y"])
    return o


def close_advert(page, seconds):
    """Taps the full-screen advert's close button if one comes up within `seconds`."""
    end = time.time() + seconds
    while time.time() < end:
        o = find(page.state(), "adClose")
        if o:
            page.tap(o["x"], o["y"])
            wait_for("the advert to close", lambda: not find(page.state(), "adClose"), 5)
            return True
        time.sleep(0.1)
    return False


def frame_rate(page, seconds):
    first = page.js("performance.now()"), page.state()["frames"]
    time.sleep(seconds)
    last = page.js("performance.now()"), page.state()["frames"]
    return (last[1] - first[1]) / ((last[0] - first[0]) / 1000.0)


def check_frame_rate(page, figures, name, seconds):
    """At least MIN_FPS, unless the browser itself cannot give that many to an empty canvas:
    then at least half the empty canvas's rate (a software compositor pays for every picture
    the game draws, and rates that low swing with the machine's load). Either way the game's own
    part of a frame must stay small: that is the check that the game is not what holds it up."""
    fps = frame_rate(page, seconds)
    frame_ms = page.state()["frameMs"]
    figures[f"{name} fps"] = fps
    figures[f"{name} frame work, ms"] = frame_ms
    check(frame_ms <= MAX_FRAME_MS, f"{name}: the game's part of a frame takes {frame_ms:.1f} ms")
    if fps >= MIN_FPS:
        return
    ceiling = figures.get("browser fps")
    check(ceiling is not None and ceiling < MIN_FPS and fps >= 0.5 * ceiling,
          f"{name} at {fps:.1f} frames a second (an empty canvas: {ceiling})")
    print(f"browser test: note: {name} at {fps:.1f} frames a second, where this browser gives "
          f"an empty canvas of the same size {ceiling:.1f}", file=sys.stderr)


def load_page(page, url):
    page.call("Page.navigate", {"url": url})
    wait_for("the cover's tap to play",
             lambda: page.js("(document.getElementById('cover') || {}).textContent") == "Tap to play", 60)


def start_game(page):
    # A page that has just loaded may not take its first touch yet; a person taps again.
    for _ in range(10):
        page.tap(PHONE["width"] / 2, PHONE["height"] / 2)
        try:
            wait_for("the tap to lift the cover",
                     lambda: page.js("document.getElementById('cover').hidden"), 1)
            break
        except Failed:
            pass
    check(page.js("document.getElementById('cover').hidden"), "taps do not lift the cover")
    wait_for("the menu", lambda: find(page.state(), "btnQuickGame"), 30)
    close_advert(page, 3)


def open_settings(page):
    tap_object(page, "btnSetting")
    time.sleep(0.6)  # the panel grows into place
    return wait_for("the music switch", lambda: find(page.state(), "musicSlider"), 5)


def run(args, site, shots):
    # Serve the page the way scripts/web does, on a free port of 127.0.0.1.
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def do_GET(self):
            if self.path != "/calibration.html":
                return super().do_GET()
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(CALIBRATION_PAGE)))
            self.end_headers()
            self.wfile.write(CALIBRATION_PAGE)

    handler = functools.partial(Quiet, directory=site)
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"

    profile = tempfile.mkdtemp(prefix="scuffleton-chromium-")
    flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             f"--user-data-dir={profile}", "--remote-debugging-port=0",
             "--remote-debugging-address=127.0.0.1", "--mute-audio",
             f"--window-size={PHONE['width']},{PHONE['height']}"]
    flags += os.environ.get("SCUFFLETON_CHROMIUM_FLAGS", "").split()
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium refuses to start as root with its sandbox
    browser = subprocess.Popen([args.chromium] + flags + ["about:blank"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        port_file = os.path.join(profile, "DevToolsActivePort")
        wait_for("Chromium's DevTools port", lambda: os.path.exists(port_file) and
                 len(open(port_file).read().split()) == 2, 30)
        port, path = open(port_file).read().split()
        page = DevTools(f"ws://127.0.0.1:{port}{path}")
        page.open_tab()
        try:
            return play(page, url, shots)
        except Failed as e:
            print(f"browser test: FAILED: {e}", file=sys.stderr)
            page.screenshot(os.path.join(shots, "web-failed.png"))
            print("browser test: the page's console:\n  " + "\n  ".join(page.console[-40:]),
                  file=sys.stderr)
            raise
    finally:
        browser.terminate()
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            browser.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


def play(page, url, shots):
    figures = {}
    page.call("Page.navigate", {"url": url.replace("index.html", "calibration.html")})
    wait_for("the calibration page", page.state, 20)
    figures["browser fps"] = frame_rate(page, 2)
    load_page(page, url)
    page.screenshot(os.path.join(shots, "web-cover.png"))
    ratio = page.js("window.devicePixelRatio")
    size = page.js("[innerWidth, innerHeight, document.getElementById('canvas').width,"
                   " document.getElementById('canvas').height,"
                   " document.scrollingElement.scrollHeight]")
    check(ratio > 2, f"pixel ratio {ratio}")
    check(size[0] == PHONE["width"] and size[1] == PHONE["height"], f"page is {size[:2]}")
    check(size[4] <= size[1], f"the page scrolls: {size[4]} px high")
    start_game(page)
    # The canvas fills the page at the device's pixels.
    size = page.js("[document.getElementById('canvas').width,"
                   " document.getElementById('canvas').height]")
    check(abs(size[0] - PHONE["width"] * ratio) <= 2 and
          abs(size[1] - PHONE["height"] * ratio) <= 2,
          f"canvas of {size[0]}x{size[1]} pixels for a page at pixel ratio {ratio}")
    check_frame_rate(page, figures, "menu", 3)
    page.screenshot(os.path.join(shots, "web-menu.png"))

    # A setting: the music switched over, which the game saves at once.
    switch = open_settings(page)
    persisted = page.js("Module.persisted || 0")
    page.tap(switch["x"], switch["y"])
    changed = wait_for("the music switch to move", lambda: (lambda o: o if o["value"] !=
                       switch["value"] else None)(find(page.state(), "musicSlider")), 5)["value"]
    wait_for("the preferences to reach the browser's storage",
             lambda: page.js("Module.persisted || 0") > persisted, 5)
    page.screenshot(os.path.join(shots, "web-settings.png"))
    # The page opened again in a new tab of the same browser, as a player coming back would.
    page.call("Target.closeTarget", {"targetId": page.target}, session=False)
    page.open_tab()
    load_page(page, url)
    start_game(page)
    after = open_settings(page)["value"]
    check(after == changed, f"the music switch was {changed} before the reload, {after} after")
    tap_object(page, "btnCloseSetting")
    time.sleep(1)  # the panel shrinks away

    # A quick game of mini-game 1 with four people, each holding a stick.
    tap_object(page, "btnQuickGame")
    time.sleep(0.5)
    tap_object(page, "Game1")
    seats = wait_for("the seat panel", lambda: (lambda s: [find(s, f"Seat {i}") for i in
                     range(1, 5)] if find(s, "btnPlay") else None)(page.state()), 10)
    # Every seat a person's: a tap moves a seat on to the next of PLAYER, BOT, NONE.
    for i in range(1, 5):
        for _ in range(3):
            if find(page.state(), f"Seat {i}").get("text") == "PLAYER":
                break
            tap_object(page, f"Seat {i}")
            time.sleep(0.3)
    seats = [find(page.state(), f"Seat {i}").get("text") for i in range(1, 5)]
    check(seats == ["PLAYER"] * 4, f"the seats are {seats}")
    page.screenshot(os.path.join(shots, "web-seats.png"))
    tap_object(page, "btnPlay")

    # The countdown ("3", "2", "1", "0") runs on the start panel, and its going is the release;
    # an advert that comes up over it is closed as a person would.
    def released():
        s = page.state()
        if find(s, "adClose"):
            close_advert(page, 1)
            return None
        return s if not find(s, "panelStart") else None

    wait_for("the countdown", lambda: find(page.state(), "panelStart"), 10)
    state = wait_for("the release", released, 30)
    start = {i: find(state, f"Player {i}") for i in range(1, 5)}
    sticks = [find(state, f"Joystick {i}") for i in range(1, 5)]
    check(all(start.values()) and all(sticks), "not every seat has a character and a stick")
    cx, cy = PHONE["width"] / 2, PHONE["height"] / 2
    down = [(i, (s["x"], s["y"])) for i, s in enumerate(sticks)]
    # Counted in the page: the frame at which the touches came in, and the first frame whose
    # state has all four sticks held.
    page.js("""window.touchProbe = new Promise((resolve) => {
        let first = null;
        const canvas = document.getElementById('canvas');
        canvas.addEventListener('touchstart', () => {
            if (first === null) first = Module.state().frames;
        }, {once: true});
        (function poll() {
            const s = Module.state();
            const held = s.objects.filter((o) => o.seat && o.held).length;
            if (first !== null && held === 4) resolve(s.frames - first);
            else requestAnimationFrame(poll);
        })();
    }); true""")
    page.touch("touchStart", down)
    latency = page.js("Promise.race([window.touchProbe, new Promise((r) => setTimeout(r, 3000))])")
    check(latency is not None, "the four joysticks were not all held")
    figures["frames for four touches to arrive"] = latency
    check(latency <= 2, f"the touches took {latency} frames to arrive")
    # Each finger pushes its stick along the arena's edge, all four the same way round (seat 1
    # bottom left to the right, seat 2 up, seat 3 top right to the left, seat 4 down), so each
    # follows the one ahead of it and no two meet.
    push = {1: (1, 0), 2: (0, -1), 3: (-1, 0), 4: (0, 1)}  # CSS y grows downwards
    pushed = [(i, (x + 30 * push[i + 1][0], y + 30 * push[i + 1][1])) for i, (x, y) in down]
    page.touch("touchMove", pushed)
    pushed_at = page.state()["time"]
    # Half a second of the game's own time (a slow browser gives it fewer, longer frames):
    # long enough to walk, too short for the guard to catch anyone.
    state = wait_for("0.5 s of play", lambda: (lambda s: s if s["time"] >= pushed_at + 0.5
                                               else None)(page.state()), 20)
    page.screenshot(os.path.join(shots, "web-four-fingers.png"))
    check_frame_rate(page, figures, "play", 1.5)
    page.touch("touchEnd", [])
    check(not find(page.state(), "panelPause"), "the match paused by itself")

    # Another tab in front hides the page: the match pauses, as on the desktop's focus loss.
    other = page.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
    page.call("Target.activateTarget", {"targetId": other}, session=False)
    check(page.js("document.visibilityState") == "hidden", "the page is not hidden behind a tab")
    wait_for("the match to pause while the page is hidden",
             lambda: find(page.state(), "panelPause"), 5)
    page.call("Target.activateTarget", {"targetId": page.target}, session=False)
    page.call("Target.closeTarget", {"targetId": other}, session=False)
    wait_for("the page to come back", lambda: page.js("document.visibilityState") == "visible", 5)
    check(find(page.state(), "panelPause"), "the pause did not stay for the players to resume")

    # Turned sideways, the canvas follows the page and the screen fits again.
    page.call("Emulation.setDeviceMetricsOverride", dict(
        PHONE, width=PHONE["height"], height=PHONE["width"],
        screenOrientation={"type": "landscapePrimary", "angle": 90}))
    wide = wait_for("the canvas to follow the turn", lambda: (lambda c: c if c[0] > c[1] else None)(
        page.js("[document.getElementById('canvas').width,"
                " document.getElementById('canvas').height]")), 5)
    check(abs(wide[0] - PHONE["height"] * ratio) <= 2 and abs(wide[1] - PHONE["width"] * ratio) <= 2,
          f"canvas of {wide[0]}x{wide[1]} pixels after the turn")
    view = wait_for("the screen to fit the turned page", lambda: (lambda v: v if v[3] <= PHONE[
        "width"] + 1 and v[2] <= PHONE["height"] + 1 else None)(page.state()["view"]), 5)
    page.screenshot(os.path.join(shots, "web-landscape.png"))
    page.call("Emulation.setDeviceMetricsOverride", PHONE)

    # A notch: with the page's top 48 CSS pixels unsafe, the top corners' sticks move below it.
    notch = 48
    before = wait_for("the turn back", lambda: (lambda s: find(s, "Joystick 3") if s["view"][3] >
                      PHONE["width"] + 1 else None)(page.state()), 5)
    page.call("Emulation.setSafeAreaInsetsOverride", {"insets": {"top": notch}})
    moved = wait_for("the top sticks to leave the notch's strip", lambda: (lambda j: j if j[
        "y"] >= before["y"] + notch * 0.8 else None)(find(page.state(), "Joystick 3")), 5)
    figures["top stick lowered by a 48 px notch, CSS px"] = round(moved["y"] - before["y"], 1)
    page.screenshot(os.path.join(shots, "web-notch.png"))
    for i in range(1, 5):
        a, b = start[i], find(state, f"Player {i}")
        check(b is not None, f"Player {i} left the match")
        distance = ((b["x"] - a["x"]) ** 2 + (b["y"] - a["y"]) ** 2) ** 0.5
        figures[f"Player {i} moved, CSS px"] = round(distance, 1)
        along = (b["x"] - a["x"]) * push[i][0] + (b["y"] - a["y"]) * push[i][1]
        check(distance > 15 and along > 0.8 * distance,
              f"Player {i} moved {distance:.1f} CSS px, {along:.1f} of them the way its stick "
              f"was pushed")
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--screenshots", default=None)
    parser.add_argument("--chromium", default=os.environ.get("SCUFFLETON_CHROMIUM") or
                        shutil.which("chromium") or shutil.which("chromium-browser"))
    args = parser.parse_args()
    if not args.chromium:
        print("browser test: no chromium on PATH (or set SCUFFLETON_CHROMIUM)", file=sys.stderr)
        return 2
    shots = args.screenshots or os.path.join(args.site, "..", "screenshots")
    os.makedirs(shots, exist_ok=True)
    try:
        figures = run(args, os.path.abspath(args.site), shots)
    except Failed as e:
        print(f"browser test: FAILED: {e}", file=sys.stderr)
        return 1
    for k, v in figures.items():
        print(f"browser test: {k}: {v:.1f}" if isinstance(v, float) else f"browser test: {k}: {v}")
    print(f"browser test: passed; screenshots in {os.path.abspath(shots)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
