#!/usr/bin/python3
"""The web cases: the converter's page in headless Chromium after real WebDriver input, its
canvas held pixel for pixel (RGBA, transparency included) against the native lcdshot after
the same input.

    browser_test.py BUILD_WEB_FOLDER LCDSHOT
"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.keys import Keys

from page import ROOT, Page, decode_png, first_difference
from viewport_cases import Viewports

UP, LEFT, RIGHT, DOWN = (103, 173), (77, 199), (130, 199), (103, 216)
SCREEN, OUTSIDE, BODY = (100, 100), (1, 1), (30, 120)
PAGE = None


def read(path):
    with open(path, "rb") as f:
        return f.read()


class WebCase(unittest.TestCase):
    def setUp(self):
        PAGE.load()

    def assertCanvasIs(self, *lcdshot_args):
        width, height, page = PAGE.pixels()
        w, h, shot = PAGE.shot(*lcdshot_args)
        self.assertEqual((width, height), (w, h))
        difference = first_difference(page, shot, width)
        self.assertIsNone(difference, "after %s the canvas differs at %s" % (lcdshot_args, difference))

    def key(self, key):
        PAGE.actions().send_keys(key).perform()
        PAGE.settle()

    def test_first_frame(self):
        self.assertEqual(PAGE.pixels()[:2], (575, 340))
        self.assertCanvasIs()

    def test_the_wasm_and_the_script_are_fetched_once_from_the_start(self):
        # Asked for by the page's head as it arrives, and that answer used: a second fetch
        # would mean the program waited for one that started late.
        fetched = PAGE.js("return performance.getEntriesByType('resource').map("
                          "function(e) { return [e.name.split('/').pop(), e.initiatorType]; });")
        for name in ("converter.wasm", "converter.js"):
            self.assertEqual([f for f in fetched if f[0] == name], [[name, "link"]], fetched)

    def test_the_marks_and_keys_the_device_ignores(self):
        PAGE.click(UP, UP, LEFT)
        self.assertCanvasIs("--click", "103,173", "--click", "103,173", "--click", "77,199")
        for key in (Keys.ARROW_UP, "a", Keys.TAB, Keys.SPACE):
            self.key(key)
        PAGE.click(RIGHT, DOWN)
        self.assertCanvasIs("--key", "up", "--key", "up", "--key", "left", "--key", "right",
                            "--key", "down")

    def test_a_double_click_counts_once(self):
        PAGE.click(UP, UP, pause=0)
        self.assertCanvasIs("--key", "up")
        PAGE.click(UP, pause=0)  # a third press starts a new pair
        self.assertCanvasIs("--key", "up", "--key", "up")

    def test_zoom_and_back(self):
        PAGE.click(SCREEN)
        self.assertCanvasIs("--click", "100,100")
        PAGE.click((5, 5))
        self.assertCanvasIs("--click", "100,100", "--click", "5,5")

    def test_a_press_outside_the_outline_goes_to_the_page(self):
        element = "return document.elementFromPoint(arguments[0], arguments[1]).id;"
        self.assertNotEqual(PAGE.js(element, *PAGE.at(OUTSIDE)), "device")
        self.assertEqual(PAGE.js(element, *PAGE.at(UP)), "device")
        PAGE.click(OUTSIDE)
        self.assertCanvasIs("--click", "1,1")

    def test_a_press_on_the_body_drags_the_window(self):
        (x0, y0), (x, y) = PAGE.place(), PAGE.at(BODY)
        chain = PAGE.actions()
        pointer = chain.w3c_actions.pointer_action
        pointer.move_to_location(x, y)
        pointer.pointer_down()
        for step in range(1, 6):
            pointer.move_to_location(x + 11 * step, y + 7 * step)
        pointer.pointer_up()
        pointer.move_to_location(x + 100, y + 100)
        chain.perform()
        PAGE.settle()
        self.assertEqual(PAGE.place(), (x0 + 55, y0 + 35))
        self.assertCanvasIs()
        PAGE.click(UP)  # the window's presses follow it
        self.assertCanvasIs("--key", "up")

    def test_the_box_drops_presses_and_enter_closes_it(self):
        self.key(Keys.F1)
        self.assertTrue(PAGE.js("var b = document.getElementById('box');"
                                "return !!b && b.style.display != 'none';"))
        self.assertEqual(PAGE.js("return document.getElementById('box-caption').textContent;"),
                         "converter\u00d7")
        for point in (LEFT, DOWN):  # marks the box leaves uncovered
            self.assertEqual(PAGE.js("return document.elementFromPoint(arguments[0], arguments[1]).id;",
                                     *PAGE.at(point)), "device")
        PAGE.click(LEFT, DOWN)
        self.key(Keys.ENTER)
        self.assertIsNone(PAGE.js("return document.getElementById('box');"))
        self.assertCanvasIs()
        PAGE.click(UP)
        self.assertCanvasIs("--key", "up")

    def test_escape_in_the_box_closes_only_the_box(self):
        self.key(Keys.F1)
        self.key(Keys.ESCAPE)
        self.assertIsNone(PAGE.js("return document.getElementById('box');"))
        self.assertIsNone(PAGE.js("return document.getElementById('ended');"))
        PAGE.click(UP)
        self.assertCanvasIs("--key", "up")

    def test_the_box_is_dragged_by_its_caption_and_closed_by_its_button(self):
        self.key(Keys.F1)
        x0, y0 = PAGE.place("box-caption")
        width = PAGE.js("return document.getElementById('box-caption').getBoundingClientRect().width;")
        chain = PAGE.actions()
        pointer = chain.w3c_actions.pointer_action
        pointer.move_to_location(int(x0) + 40, int(y0) + 10)
        pointer.pointer_down()
        pointer.move_to_location(int(x0) + 80, int(y0) + 40)
        pointer.pointer_up()
        chain.perform()
        PAGE.settle()
        self.assertEqual(PAGE.place("box-caption"), (x0 + 40, y0 + 30))
        x0, y0 = PAGE.place("box-caption")
        chain = PAGE.actions()
        chain.w3c_actions.pointer_action.move_to_location(int(x0 + width) - 6, int(y0) + 10)
        chain.w3c_actions.pointer_action.pointer_down()
        chain.w3c_actions.pointer_action.pointer_up()
        chain.perform()
        PAGE.settle()
        self.assertIsNone(PAGE.js("return document.getElementById('box');"))
        PAGE.click(UP)  # the device takes presses again
        self.assertCanvasIs("--key", "up")

    def test_the_address_serves_the_page_and_nothing_else(self):
        self.assertEqual(PAGE.js("return location.pathname;"), "/")
        self.assertCanvasIs()
        self.assertTrue(os.path.exists(os.path.join(PAGE.folder, "CMakeCache.txt")))
        for name in ("CMakeCache.txt", "build.log", "CMakeFiles/"):
            PAGE.driver.get(PAGE.url(name))
            self.assertEqual(PAGE.js("return document.body.textContent.trim();"), "404 Not Found")

    def test_back_and_forward(self):
        PAGE.click(UP)
        PAGE.driver.get(PAGE.url("stopwatch.html"))
        PAGE.settle()
        PAGE.driver.back()  # the page as it was left, taking presses
        PAGE.settle()
        self.assertCanvasIs("--key", "up")
        time.sleep(0.6)  # not the second press of a double click
        PAGE.click(UP)
        self.assertCanvasIs("--key", "up", "--key", "up")
        PAGE.driver.forward()
        PAGE.settle()
        self.assertEqual(PAGE.js("return location.pathname;"), "/stopwatch.html")

    def test_the_single_file_works_from_file_urls(self):
        out = os.path.join(PAGE.temp.name, "sent by mail.html")
        subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "web-single"), PAGE.folder,
                        "converter", out], check=True, stdout=subprocess.DEVNULL)
        PAGE.driver.get("file://" + out)
        PAGE.settle()
        self.assertEqual(PAGE.js("return document.title;"), "Wrist computer simulator")
        self.assertEqual(PAGE.js("return document.getElementById('title').textContent;"),
                         "converter, on a simulated wrist computer")
        PAGE.click(UP, SCREEN)
        self.assertCanvasIs("--key", "up", "--click", "100,100")

    def test_escape_ends_the_simulator(self):
        self.key(Keys.ESCAPE)
        self.assertIn("The simulator has ended", PAGE.js("return document.body.textContent;"))
        self.assertEqual(PAGE.js("return document.querySelectorAll('canvas').length;"), 0)
        PAGE.load()  # a reload starts it again
        self.assertCanvasIs()


class StopwatchPage(unittest.TestCase):
    """The kit's stopwatch, an application with a timer, made into a page by the same
    function: it starts as its native lcdshot shows it, ticks once started, stops when
    stopped."""

    def lcd(self):
        width, _, rgba = PAGE.pixels()
        rows = [rgba[(y * width + 54) * 4:(y * width + 156) * 4] for y in range(82, 146)]
        return b"".join(rows)

    def changes(self, seconds=1.0):
        before, end = self.lcd(), time.monotonic() + seconds
        while time.monotonic() < end:
            time.sleep(0.05)
            if self.lcd() != before:
                return True
        return False

    def test_the_stopwatch_ticks_on_the_page(self):
        PAGE.driver.get(PAGE.url("stopwatch.html"))
        PAGE.settle()
        native = os.path.join(os.path.dirname(PAGE.lcdshot), "stopwatch-lcdshot")
        width, height, page = PAGE.pixels()
        with tempfile.TemporaryDirectory() as temp:
            out = os.path.join(temp, "start.png")
            subprocess.run([native, "--window", "-o", out], check=True)
            w, h, shot = decode_png(read(out))
        self.assertEqual((width, height), (w, h))
        self.assertIsNone(first_difference(page, shot, width), "the start screen")
        self.assertFalse(self.changes(0.5), "nothing ticks on the screen before up")
        PAGE.click(UP)
        self.assertTrue(self.changes(), "running")
        time.sleep(0.6)  # not a double click
        PAGE.click(UP)
        time.sleep(0.3)
        self.assertFalse(self.changes(0.5), "stopped")


class KitPages(unittest.TestCase):
    """The kit's second interface on the page: the watch reads the clock and keeps its alarm
    in localStorage; an application's own help text in the box, captioned with its name."""

    def lcd_rows(self, top, bottom):
        width, _, rgba = PAGE.pixels()
        return b"".join(rgba[(y * width + 54) * 4:(y * width + 156) * 4] for y in range(82 + top, 82 + bottom))

    def test_the_watch_ticks_on_the_second_and_keeps_its_alarm(self):
        PAGE.driver.get(PAGE.url("watch.html"))
        PAGE.js("localStorage.clear();")
        PAGE.driver.get(PAGE.url("watch.html"))
        PAGE.settle()
        before, end = self.lcd_rows(14, 41), time.monotonic() + 1.5
        while self.lcd_rows(14, 41) == before and time.monotonic() < end:
            time.sleep(0.05)
        self.assertNotEqual(self.lcd_rows(14, 41), before, "the seconds do not change")
        off = self.lcd_rows(44, 64)
        self.key_side_upper()
        on = self.lcd_rows(44, 64)
        self.assertNotEqual(on, off, "the alarm is not set on")
        self.assertIsNotNone(PAGE.js("return localStorage.getItem('wristsim/Watch/alarm');"))
        PAGE.driver.get(PAGE.url("watch.html"))  # the next run
        PAGE.settle()
        self.assertEqual(self.lcd_rows(44, 64), on, "the alarm is not kept")

    def key_side_upper(self):
        PAGE.click((195, 80))

    def box(self, page):
        PAGE.driver.get(PAGE.url(page))
        PAGE.settle()
        PAGE.actions().send_keys(Keys.F1).perform()
        PAGE.settle()
        return PAGE.pixels("box")

    @staticmethod
    def text_lines(width, height, rgba):
        """The bands of rows with black in them, above the box's button."""
        bands, inside = 0, False
        for y in range(height - 40):
            row = rgba[y * width * 4:(y + 1) * width * 4]
            black = any(row[i:i + 3] == b"\0\0\0" for i in range(0, len(row), 4))
            bands += black and not inside
            inside = black
        return bands

    def test_the_applications_help_is_in_the_box(self):
        width, height, help_box = self.box("gallery.html")
        self.assertIn("LCD gallery", PAGE.js("return document.getElementById('box-caption').textContent;"))
        cw, ch, failed_box = self.box("converter.html")
        self.assertNotEqual((width, height), (cw, ch), "the gallery's box says what the converter's does")
        yellow = lambda rgba: any(rgba[i:i + 3] == bytes([0xFF, 0xCC, 0x00]) for i in range(0, len(rgba), 4))
        self.assertFalse(yellow(help_box), "the help text has no warning icon")
        self.assertTrue(yellow(failed_box), "the failure keeps its warning icon")
        # The caption's line and the help's two; the failure's caption and its one line.
        self.assertEqual(self.text_lines(width, height, help_box) - self.text_lines(cw, ch, failed_box), 1)


class LcdshotUnderNode(unittest.TestCase):
    """The web build's core, run by node as lcdshot.js, writes the native lcdshot's bytes."""

    def test_the_same_pictures_as_the_native_build(self):
        script = os.path.join(PAGE.folder, "lcdshot.js")
        with tempfile.TemporaryDirectory() as temp:
            for args in ([], ["--window"], ["--click", "100,100", "--window", "--scale", "2"],
                         ["--key", "up", "--key", "left", "--click", "103,173"]):
                files = [os.path.join(temp, name) for name in ("web.ppm", "native.ppm")]
                subprocess.run(["node", script, *args, "-o", files[0]], check=True)
                subprocess.run([PAGE.lcdshot, *args, "-o", files[1]], check=True)
                web, native = (read(f) for f in files)
                self.assertTrue(web == native, "%s: the web build's picture differs" % args)
            # PNG is the native build's only; the web build says so and writes nothing.
            png = os.path.join(temp, "x.png")
            run = subprocess.run(["node", script, "-o", png], capture_output=True, text=True)
            self.assertEqual(run.returncode, 2)
            self.assertIn("PPM only", run.stderr)
            self.assertFalse(os.path.exists(png))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    PAGE = Viewports.page = Page(sys.argv[1], sys.argv[2])
    try:
        result = unittest.main(argv=sys.argv[:1] + os.environ.get("WEB_CASES", "").split(),
                               exit=False, verbosity=2).result
    finally:
        PAGE.close()
    sys.exit(0 if result.wasSuccessful() else 1)
