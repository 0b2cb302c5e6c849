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
            reply = json.loads(self.ws.recv())
            if reply.get("method") == "Runtime.consoleAPICalled":
                args = reply["params"]["args"]
                self.console.append(" ".join(str(a.get("value", "")) for a in args))
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failed(f"{method}: {reply['error']}")
                return reply.get("result", {})

    def js(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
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


def load_page(page, url):
    page.call("Page.navigate", {"url": url})
    wait_for("the cover's tap to play",
             lambda: page.js("(document.getElementById('cover') || {}).textContent") == "Tap to play", 60)


def start_game(page):
    page.tap(PHONE["width"] / 2, PHONE["height"] / 2)
    check(page.js("document.getElementById('cover').hidden"), "the tap did not lift the cover")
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
        target = page.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        page.session = page.call("Target.attachToTarget",
                                 {"targetId": target, "flatten": True})["sessionId"]
        page.call("Page.enable")
        page.call("Runtime.enable")
        page.call("Emulation.setDeviceMetricsOverride", PHONE)
        page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        try:
            return play(page, url, shots)
        except Failed:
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
    figures["menu fps"] = frame_rate(page, 3)
    check(figures["menu fps"] >= MIN_FPS, f"menu at {figures['menu fps']:.1f} frames a second")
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
    page.call("Page.reload")
    wait_for("the cover after the reload",
             lambda: page.js("(document.getElementById('cover') || {}).textContent") == "Tap to play", 60)
    start_game(page)
    after = open_settings(page)["value"]
    check(after == changed, f"the music switch was {changed} before the reload, {after} after")
    tap_object(page, "btnCloseSetting")
    wait_for("the settings to close", lambda: find(page.state(), "btnQuickGame") and
             not find(page.state(), "musicSlider"), 5)

    # A quick game of mini-game 1 with four people, each holding a stick.
    tap_object(page, "btnQuickGame")
    time.sleep(0.5)
    tap_object(page, "Game1")
    seats = wait_for("the seat panel", lambda: (lambda s: [find(s, f"Seat {i}") for i in
                     range(1, 5)] if find(s, "btnPlay") else None)(page.state()), 10)
    check(all(s and s.get("text") == "PLAYER" for s in seats), "not every seat is a person's")
    time.sleep(0.5)
    tap_object(page, "btnPlay")
    close_advert(page, 3)
    time.sleep(4.5)  # the countdown: "3", "2", "1", "0", then the release
    state = page.state()
    start = {i: find(state, f"Player {i}") for i in range(1, 5)}
    sticks = [find(state, f"Joystick {i}") for i in range(1, 5)]
    check(all(start.values()) and all(sticks), "not every seat has a character and a stick")
    cx, cy = PHONE["width"] / 2, PHONE["height"] / 2
    down = [(i, (s["x"], s["y"])) for i, s in enumerate(sticks)]
    frames = page.state()["frames"]
    page.touch("touchStart", down)
    held = wait_for("four joysticks held", lambda: (lambda s: s if all(
        find(s, f"Joystick {i}").get("held") for i in range(1, 5)) else None)(page.state()), 2)
    figures["frames for a touch to arrive"] = held["frames"] - frames
    check(held["frames"] - frames <= 2,
          f"the touches took {held['frames'] - frames} frames to arrive")
    # Each finger pushes its stick towards the middle of the screen.
    pushed = []
    for i, (x, y) in down:
        dx, dy = cx - x, cy - y
        n = max(1.0, (dx * dx + dy * dy) ** 0.5)
        pushed.append((i, (x + 30 * dx / n, y + 30 * dy / n)))
    page.touch("touchMove", pushed)
    figures["play fps"] = frame_rate(page, 1.5)
    page.screenshot(os.path.join(shots, "web-four-fingers.png"))
    state = page.state()
    page.touch("touchEnd", [])
    for i in range(1, 5):
        a, b = start[i], find(state, f"Player {i}")
        check(b is not None, f"Player {i} left the match")
        distance = ((b["x"] - a["x"]) ** 2 + (b["y"] - a["y"]) ** 2) ** 0.5
        figures[f"Player {i} moved, CSS px"] = round(distance, 1)
        # Towards the middle, as its stick was pushed.
        closer = abs(a["x"] - cx) + abs(a["y"] - cy) - (abs(b["x"] - cx) + abs(b["y"] - cy))
        check(distance > 20 and closer > 10,
              f"Player {i} moved {distance:.1f} CSS px, {closer:.1f} closer to the middle")
    check(figures["play fps"] >= MIN_FPS, f"play at {figures['play fps']:.1f} frames a second")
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
