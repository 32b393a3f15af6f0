"""The converter's page in headless Chromium, served by the test itself, and the native
lcdshot's pictures to hold its canvas against."""
import base64
import os
import signal
import socket
import struct
import subprocess
import tempfile
import threading
import time
import zlib
from importlib.machinery import SourceFileLoader

from selenium import webdriver
from selenium.webdriver.chromium.remote_connection import ChromiumRemoteConnection
from selenium.webdriver.common.action_chains import ActionChains

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
serve = SourceFileLoader("web_serve", os.path.join(ROOT, "scripts", "web-serve")).load_module().serve


def decode_png(data):
    """RGBA rows of an 8-bit RGB or RGBA, non-interlaced PNG (what lcdshot and Chromium's
    screenshots write)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat, width, height, channels = 8, b"", 0, 0, 4
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "not 8-bit RGB(A)"
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    n = channels
    raw, stride, rows, prev = zlib.decompress(idat), width * n, [], bytearray(width * n)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - n] if x >= n else 0
            b, c = prev[x], prev[x - n] if x >= n else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    pixels = b"".join(rows)
    if n == 3:
        rgba = bytearray(width * height * 4)
        for i in range(3):
            rgba[i::4] = pixels[i::3]
        rgba[3::4] = b"\xff" * (width * height)
        pixels = bytes(rgba)
    return width, height, pixels


def first_difference(a, b, width):
    """'x,y: page (r,g,b,a), lcdshot (r,g,b,a)' for the first differing pixel, or None."""
    for i in range(0, min(len(a), len(b)), 4):
        if a[i:i + 4] != b[i:i + 4]:
            return "%d,%d: page %s, lcdshot %s" % ((i // 4) % width, (i // 4) // width,
                                                  tuple(a[i:i + 4]), tuple(b[i:i + 4]))
    return None if len(a) == len(b) else "sizes %d and %d" % (len(a), len(b))


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def start(argv, port, timeout=20):
    """Starts argv, which listens on 127.0.0.1:port, and waits until it does."""
    # A group of its own, so that the browser's helper processes end with it.
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    end = time.monotonic() + timeout
    while time.monotonic() < end and process.poll() is None:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return process
        except OSError:
            time.sleep(0.05)
    stop(process)
    raise RuntimeError("%s did not listen on 127.0.0.1:%d" % (argv[0], port))


def stop(process):
    """Ends a process that start() started, with its group."""
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    process.wait()


class Page:
    """One browser for the whole run; load() starts the simulator afresh."""

    def __init__(self, folder, lcdshot):
        self.folder, self.lcdshot = folder, lcdshot
        self.server = serve(folder, 0, ("converter", "stopwatch", "watch", "gallery", "bare_page"))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        # Chromium and its driver are started here and spoken to by number, as a machine may
        # have no name for the loopback address (no /etc/hosts in a bare system), where the
        # driver's own start-up would look up "localhost".
        self.profile = tempfile.TemporaryDirectory(ignore_cleanup_errors=True)
        self.processes = []
        chrome_port, driver_port = free_port(), free_port()
        try:
            self.processes.append(start(
                ["/usr/bin/chromium", "--headless=new", "--no-sandbox", "--disable-gpu",
                 "--disable-dev-shm-usage", "--window-size=1000,800",
                 "--remote-debugging-port=%d" % chrome_port, "--user-data-dir=" + self.profile.name,
                 "about:blank"], chrome_port))
            self.processes.append(start(["/usr/bin/chromedriver", "--port=%d" % driver_port],
                                        driver_port))
            options = webdriver.ChromeOptions()
            options.debugger_address = "127.0.0.1:%d" % chrome_port
            connection = ChromiumRemoteConnection("http://127.0.0.1:%d" % driver_port,
                                                  vendor_prefix="goog", browser_name="chrome")
            self.driver = webdriver.Remote(command_executor=connection, options=options)
        except Exception:
            self.stop_processes()
            self.server.shutdown()
            raise
        self.temp = tempfile.TemporaryDirectory()

    def stop_processes(self):
        for process in reversed(self.processes):
            stop(process)
        self.profile.cleanup()

    def close(self):
        self.driver.quit()
        self.stop_processes()
        self.server.shutdown()
        self.server.server_close()
        self.temp.cleanup()

    def url(self, name=""):
        return "http://127.0.0.1:%d/%s" % (self.server.server_address[1], name)

    def load(self):
        self.driver.get(self.url())
        self.settle()

    def settle(self, timeout=10):
        """Waits until the program waits for input with nothing queued and nothing to paint."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.driver.execute_script(
                    "var ws = window.Module && Module.ws;"
                    "return !!(ws && ws.wake && ws.queue.length == 0 ||"
                    " document.getElementById('ended'));"):
                return
            time.sleep(0.02)
        raise AssertionError("the page did not settle")

    def wait(self, condition, timeout=10):
        """Waits until the script expression condition holds."""
        end = time.monotonic() + timeout
        while not self.driver.execute_script("return !!(%s);" % condition):
            if time.monotonic() > end:
                raise AssertionError("the page never had " + condition)
            time.sleep(0.02)

    def cdp(self, command, params=None):
        """A DevTools command, through the driver."""
        return self.driver.execute("executeCdpCommand", {"cmd": command, "params": params or {}})["value"]

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def place(self, canvas="device"):
        """The canvas's top-left corner in the viewport, in CSS pixels."""
        return tuple(self.js("var r = document.getElementById(arguments[0]).getBoundingClientRect();"
                             "return [r.left, r.top];", canvas))

    def scale(self, canvas="device"):
        """CSS pixels per window pixel."""
        return self.js("var c = document.getElementById(arguments[0]);"
                       "return c.getBoundingClientRect().width / c.width;", canvas)

    def at(self, point, canvas="device"):
        """The viewport's CSS point (whole pixels) in the middle of a window pixel."""
        (x0, y0), k = self.place(canvas), self.scale(canvas)
        return int(x0 + (point[0] + 0.5) * k), int(y0 + (point[1] + 0.5) * k)

    def pixels(self, canvas="device"):
        width, height, data = self.js(
            "var c = document.getElementById(arguments[0]);"
            "var d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
            "var s = ''; for (var i = 0; i < d.length; i += 8192)"
            " s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));"
            "return [c.width, c.height, btoa(s)];", canvas)
        return width, height, base64.b64decode(data)

    def shot(self, *args):
        """lcdshot --window after the same input, as RGBA."""
        out = os.path.join(self.temp.name, "shot.png")
        subprocess.run([self.lcdshot, *args, "--window", "-o", out], check=True)
        with open(out, "rb") as f:
            return decode_png(f.read())

    def actions(self):
        return ActionChains(self.driver, duration=0)

    def emulate(self, width, height, ratio, touch):
        """The viewport of a screen of width x height CSS pixels at ratio device pixels each,
        with a touch screen or a mouse; None: the browser's own again."""
        if width is None:
            self.cdp("Emulation.clearDeviceMetricsOverride")
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
            return
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch,
            "screenOrientation": {"type": "portraitPrimary" if height > width else
                                  "landscapePrimary", "angle": 0 if height > width else 90}})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 1})

    def pointer(self, touch):
        """(perform, pointer actions) of a finger or of the mouse."""
        if touch:
            builder = touch_actions(self.driver)
            return builder.perform, builder.pointer_action
        chain = self.actions()
        return chain.perform, chain.w3c_actions.pointer_action

    def drag(self, start, by, touch=False, steps=4):
        """Presses at the viewport's CSS point start, moves by `by` in steps, lets go."""
        perform, pointer = self.pointer(touch)
        pointer.move_to_location(*start)
        pointer.pointer_down()
        for step in range(1, steps + 1):
            pointer.move_to_location(start[0] + by[0] * step // steps,
                                     start[1] + by[1] * step // steps)
        pointer.pointer_up()
        perform()
        self.settle()

    def screenshot(self, left, top, width, height):
        """RGBA of the viewport's CSS rectangle, in device pixels (left, top: whole CSS pixels,
        so that the picture starts on a device pixel)."""
        data = self.cdp("Page.captureScreenshot", {"format": "png", "clip": {
            "x": left, "y": top, "width": width, "height": height, "scale": 1}})["data"]
        return decode_png(base64.b64decode(data))

    def click(self, *points, pause=0.6, canvas="device"):
        """Presses at window points, each apart by more than a double click's time unless
        pause is 0."""
        chain = self.actions()
        for i, point in enumerate(points):
            if i and pause:
                chain.pause(pause)
            chain.w3c_actions.pointer_action.move_to_location(*self.at(point, canvas))
            chain.w3c_actions.pointer_action.pointer_down()
            chain.w3c_actions.pointer_action.pointer_up()
        chain.perform()
        self.settle()


def touch_actions(driver):
    """An action chain of one finger, as a phone's touch screen sends it."""
    from selenium.webdriver.common.actions import interaction
    from selenium.webdriver.common.actions.action_builder import ActionBuilder
    from selenium.webdriver.common.actions.pointer_input import PointerInput
    return ActionBuilder(driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"),
                         duration=0)
